#pragma once

#include <platform/core/render/VColorRef.h>

class IVRender2DInterface;

// What a render loop calls: clearing the current target and overlay (2D) drawing.
class VisRenderLoopHelper_cl {
public:
    // Clear flags: colour, depth and stencil; 0 clears all three.
    enum VClearTargetFlags { VIS_CLEAR_COLOR = 1, VIS_CLEAR_DEPTH = 2, VIS_CLEAR_STENCIL = 4 };

    // Recorded as a 2D "clear" item: the flags, colour, depth, stencil and the last argument.
    static void ClearScreen(int iFlags, VColorRef color, float fDepth = 1.0f, unsigned int uiStencil = 0,
                            int iArgument = 1);
    // The 2D interface of the current frame, without clipping; balanced by EndOverlayRendering.
    static IVRender2DInterface* BeginOverlayRendering();
    static void EndOverlayRendering();
};
