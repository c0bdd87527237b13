/*
 * Turns 2D drawing calls into items of the null renderer's current draw list and keeps a stack of
 * clip rectangles. Each item copies the top clip when it is recorded, so later scissor changes do
 * not affect it. A caller therefore sets the scissor before drawing and removes it afterwards.
 */
#include <platform/core/render/IVRender2DInterface.h>

#include <platform/core/render/VTextureObject.h>
#include <platform/core/render/VisDrawList_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>

#include <algorithm>
#include <utility>

namespace {
// Packs as 0xAARRGGBB: a 255, r 255, g 128, b 0 gives 0xFFFF8000. The casts to unsigned come first
// so that a large alpha is not shifted into the sign bit of an int.
unsigned int PackColor(VColorRef color) {
    return (unsigned(color.a) << 24) | (unsigned(color.r) << 16) | (unsigned(color.g) << 8) | unsigned(color.b);
}
} // namespace

// With no clip active, rect is left as it was.
bool IVRender2DInterface::GetScissorRect(VRectanglef& rect) const {
    if (m_scissors.empty())
        return false;
    rect = m_scissors.back();
    return true;
}

// A rectangle pushes a clip and null pops the latest, so each push needs its own null call to
// bring the parent back. Null on an empty stack does nothing.
void IVRender2DInterface::SetScissorRect(const VRectanglef* pRect) {
    if (!pRect) {
        if (!m_scissors.empty())
            m_scissors.pop_back();
        return;
    }
    // Sorting the corners lets the caller pass them in either order.
    VRectanglef rect(std::min(pRect->m_vMin.x, pRect->m_vMax.x), std::min(pRect->m_vMin.y, pRect->m_vMax.y),
                     std::max(pRect->m_vMin.x, pRect->m_vMax.x), std::max(pRect->m_vMin.y, pRect->m_vMax.y));
    // A nested clip never reaches outside its parent.
    if (!m_scissors.empty()) {
        const VRectanglef& parent = m_scissors.back();
        rect.m_vMin.x = std::max(rect.m_vMin.x, parent.m_vMin.x);
        rect.m_vMin.y = std::max(rect.m_vMin.y, parent.m_vMin.y);
        // The maximum is held against the minimum already raised above, so a clip beyond its
        // parent becomes empty, not inverted: parent x 0 to 100 and child 150 to 200 give 150 to
        // 150.
        rect.m_vMax.x = std::max(rect.m_vMin.x, std::min(rect.m_vMax.x, parent.m_vMax.x));
        rect.m_vMax.y = std::max(rect.m_vMin.y, std::min(rect.m_vMax.y, parent.m_vMax.y));
    }
    // The push may reallocate the stack, so the parent reference must not be used past this point.
    m_scissors.push_back(rect);
}

// A solid quad is a textured one with no texture and the full 0 to 1 coordinate range.
void IVRender2DInterface::DrawSolidQuad(const hkvVec2& corner1, const hkvVec2& corner2, VColorRef color,
                                        const VSimpleRenderState_t& state) {
    DrawTexturedQuad(corner1, corner2, nullptr, hkvVec2(0.0f, 0.0f), hkvVec2(1.0f, 1.0f), color, state);
}

void IVRender2DInterface::DrawTexturedQuad(const hkvVec2& corner1, const hkvVec2& corner2, VTextureObject* pTexture,
                                           const hkvVec2& texCoord1, const hkvVec2& texCoord2, VColorRef color,
                                           const VSimpleRenderState_t& state) {
    VisDrawList_cl::Item2D item;
    // Corners are stored in the order given, unlike scissor corners, so a flipped quad stays
    // flipped.
    item.m_kind = "quad";
    item.m_x1 = corner1.x;
    item.m_y1 = corner1.y;
    item.m_x2 = corner2.x;
    item.m_y2 = corner2.y;
    item.m_color = PackColor(color);
    item.m_spTexture = pTexture;
    item.m_texture = pTexture ? pTexture->GetFilename() : "";
    item.m_u1 = texCoord1.x;
    item.m_v1 = texCoord1.y;
    item.m_u2 = texCoord2.x;
    item.m_v2 = texCoord2.y;
    item.m_iTransparency = state.m_iTransparency;
    item.m_iFlags = state.m_iFlags;
    VRectanglef clip;
    // The assignment is intended: it records whether a clip is active and tests that in one go.
    if ((item.m_bClipped = GetScissorRect(clip))) {
        item.m_clip[0] = clip.m_vMin.x;
        item.m_clip[1] = clip.m_vMin.y;
        item.m_clip[2] = clip.m_vMax.x;
        item.m_clip[3] = clip.m_vMax.y;
    }
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add2D(std::move(item));
}

// Takes the clip as a quad does, but leaves the item's texture and render-state fields at their
// defaults.
void IVRender2DInterface::DrawLine(const hkvVec2& point1, const hkvVec2& point2, VColorRef color, float fWidth) {
    VisDrawList_cl::Item2D item;
    item.m_kind = "line";
    item.m_x1 = point1.x;
    item.m_y1 = point1.y;
    item.m_x2 = point2.x;
    item.m_y2 = point2.y;
    item.m_color = PackColor(color);
    item.m_fWidth = fWidth;
    VRectanglef clip;
    if ((item.m_bClipped = GetScissorRect(clip))) {
        item.m_clip[0] = clip.m_vMin.x;
        item.m_clip[1] = clip.m_vMin.y;
        item.m_clip[2] = clip.m_vMax.x;
        item.m_clip[3] = clip.m_vMax.y;
    }
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add2D(std::move(item));
}
