#pragma once

#include <platform/core/render/IVRender2DInterface.h>
#include <platform/core/render/VColorRef.h>

// Steps of a render loop: clearing the target and the 2D overlay pass.
class VisRenderLoopHelper_cl {
public:
    static constexpr unsigned int kClearColor = 1;
    static constexpr unsigned int kClearDepth = 2;
    static constexpr unsigned int kClearStencil = 4;
    static constexpr unsigned int kClearAll = kClearColor | kClearDepth | kClearStencil;

    VisRenderLoopHelper_cl() = default;
    VisRenderLoopHelper_cl(const VisRenderLoopHelper_cl&) = delete;
    VisRenderLoopHelper_cl& operator=(const VisRenderLoopHelper_cl&) = delete;

    // Recorded as a 2D item of kind "clear" with the flags, colour, depth and stencil.
    void ClearScreen(unsigned int iClearFlags, VColorRef color, float fDepth = 1.0f, unsigned int iStencil = 0,
                     int iLast = 0);
    IVRender2DInterface* BeginOverlayRendering();
    void EndOverlayRendering();

private:
    IVRender2DInterface m_overlay;
};

namespace Vision {
VisRenderLoopHelper_cl& GetRenderLoopHelper();
extern VisRenderLoopHelper_cl& RenderLoopHelper;
} // namespace Vision
