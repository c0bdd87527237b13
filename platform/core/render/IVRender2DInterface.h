#pragma once

#include <platform/core/render/IVRenderInterface.h>
#include <platform/core/render/VColorRef.h>

class VTextureObject;

// A point on the screen or in a texture.
struct hkvVec2 {
    float x = 0.0f;
    float y = 0.0f;
    hkvVec2() = default;
    hkvVec2(float fX, float fY) : x(fX), y(fY) {}
};

// The engine's 2D overlay drawing, handed out by VisRenderLoopHelper_cl::BeginOverlayRendering. The headless
// renderer records each call in the current frame's 2D draw list.
class IVRender2DInterface {
public:
    virtual ~IVRender2DInterface() = default;

    // A textured quad from corner p1 to corner p2 in pixels, showing the texture from t1 to t2; recorded as a
    // 2D item of kind "quad" with the texture's name and every argument.
    virtual void DrawTexturedQuad(const hkvVec2& p1, const hkvVec2& p2, VTextureObject* pTexture, const hkvVec2& t1,
                                  const hkvVec2& t2, VColorRef color, const VSimpleRenderState_t& state);
};
