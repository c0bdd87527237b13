#pragma once

#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VColorRef.h>

// How a drawn colour meets what is already there.
enum VIS_TransparencyType {
    VIS_TRANSP_NONE = 0,
    VIS_TRANSP_MULTIPLICATIVE = 1,
    VIS_TRANSP_ALPHA = 2,
    VIS_TRANSP_ADDITIVE = 3,
};

// The render state of immediate drawing: transparency mode and state flags, as the engine numbers them.
struct VSimpleRenderState_t {
    VSimpleRenderState_t(int iTransparency = 0, int iFlags = 0) : m_iTransparency(iTransparency), m_iFlags(iFlags) {}
    int m_iTransparency;
    int m_iFlags;
};

// Immediate debug drawing of a render context (VisRenderContext_cl::GetRenderInterface). The headless
// renderer records each call in the current frame's draw list (VisNullRenderer_cl).
class IVRenderInterface {
public:
    virtual ~IVRenderInterface() = default;

    // Text at a world position; recorded as a 3D item of kind "text" with the text, position and colour.
    virtual void DrawText3D(const VisVector_cl& position, const char* szText, VColorRef color);
    // A sphere of the given segment counts; recorded as a 3D item of kind "sphere" with every argument.
    virtual void RenderSphere(const VisVector_cl& centre, float fRadius, VColorRef color,
                              const VSimpleRenderState_t& state, int iFlags, int iSegmentsU, int iSegmentsV);
};
