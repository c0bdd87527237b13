/*
 * Turns overlay quads and screen clears into draw list records; no pixel is touched here. Both
 * kinds of call fill an Item2D and move it into the null renderer's current draw list, told apart
 * by m_kind.
 */
#include <platform/core/render/VisRenderLoopHelper_cl.h>

#include <platform/core/render/VTextureObject.h>
#include <platform/core/render/VisNullRenderer_cl.h>

#include <utility>

namespace {

// Packs alpha into the top byte, then red, green and blue: a=255, r=255, g=128, b=0 gives
// 0xFFFF8000. The casts come before the shifts so that a high alpha is not shifted into the sign
// bit of an int.
unsigned int PackColor(VColorRef color) {
    return (static_cast<unsigned int>(color.a) << 24) | (static_cast<unsigned int>(color.r) << 16) |
           (static_cast<unsigned int>(color.g) << 8) | color.b;
}

} // namespace

// A null texture is accepted: the quad is still recorded, with a null m_pTexture.
void IVRender2DInterface::DrawTexturedQuad(const hkvVec2& p1, const hkvVec2& p2, VTextureObject* pTexture,
                                           const hkvVec2& t1, const hkvVec2& t2, VColorRef color,
                                           const VSimpleRenderState_t& state) {
    VisDrawList_cl::Item2D item;
    item.m_kind = "quad";
    item.m_x1 = p1.x;
    item.m_y1 = p1.y;
    item.m_x2 = p2.x;
    item.m_y2 = p2.y;
    item.m_color = PackColor(color);
    item.m_texture = pTexture ? pTexture->GetFilename() : "";
    item.m_pTexture = pTexture;
    item.m_u1 = t1.x;
    item.m_v1 = t1.y;
    item.m_u2 = t2.x;
    item.m_v2 = t2.y;
    item.m_iTransparency = state.m_iTransparency;
    item.m_iFlags = state.m_iFlags;
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add2D(std::move(item));
}

// Depth, stencil and colour are stored whatever the flags say, so a reader of the item must
// consult m_iFlags (3 means colour and depth). The unnamed last argument is ignored.
void VisRenderLoopHelper_cl::ClearScreen(unsigned int iClearFlags, VColorRef color, float fDepth, unsigned int iStencil,
                                         int) {
    VisDrawList_cl::Item2D item;
    item.m_kind = "clear";
    item.m_color = PackColor(color);
    item.m_iFlags = static_cast<int>(iClearFlags);
    item.m_fDepth = fDepth;
    item.m_iStencil = iStencil;
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add2D(std::move(item));
}

// The overlay is a member of the helper: callers get the same pointer each time and must not
// delete it.
IVRender2DInterface* VisRenderLoopHelper_cl::BeginOverlayRendering() { return &m_overlay; }

void VisRenderLoopHelper_cl::EndOverlayRendering() {}

namespace Vision {
// Built on the first call, so static initialisers elsewhere can use this getter before the
// reference below is bound.
VisRenderLoopHelper_cl& GetRenderLoopHelper() {
    static VisRenderLoopHelper_cl helper;
    return helper;
}
VisRenderLoopHelper_cl& RenderLoopHelper = GetRenderLoopHelper();
} // namespace Vision
