#pragma once

#include <platform/core/math/hkvVec2.h>
#include <platform/core/render/IVRenderInterface.h>
#include <platform/core/render/VColorRef.h>

#include <vector>

class VTextureObject;

// Overlay drawing in screen pixels (VisRenderLoopHelper_cl::BeginOverlayRendering hands it out). Every call goes
// into the current frame's 2D draw list, which both renderers draw from.
class IVRender2DInterface {
public:
    IVRender2DInterface() = default;
    IVRender2DInterface(const IVRender2DInterface&) = delete;
    IVRender2DInterface& operator=(const IVRender2DInterface&) = delete;
    virtual ~IVRender2DInterface() = default;

    // "quad" with the texture name "".
    virtual void DrawSolidQuad(const hkvVec2& corner1, const hkvVec2& corner2, VColorRef color,
                               const VSimpleRenderState_t& state);
    // "quad" with the texture, its coordinates at the two corners and the colour it is multiplied with.
    virtual void DrawTexturedQuad(const hkvVec2& corner1, const hkvVec2& corner2, VTextureObject* pTexture,
                                  const hkvVec2& texCoord1, const hkvVec2& texCoord2, VColorRef color,
                                  const VSimpleRenderState_t& state);
    // "line".
    virtual void DrawLine(const hkvVec2& point1, const hkvVec2& point2, VColorRef color, float fWidth = 1.0f);
    // Clips everything drawn from now on; null takes the rectangle set last off again (a stack, so that nested
    // areas restore their parent's clip).
    virtual void SetScissorRect(const VRectanglef* pRect);

    // The clip in force: false when nothing clips.
    bool GetScissorRect(VRectanglef& rect) const;
    // For VisRenderLoopHelper_cl: a new overlay pass starts without clipping.
    void ResetScissor() { m_scissors.clear(); }

private:
    std::vector<VRectanglef> m_scissors;
};
