#pragma once

#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VColorRef.h>

// Immediate debug drawing of a render context (VisRenderContext_cl::GetRenderInterface). The headless
// renderer records each call in the current frame's draw list (VisNullRenderer_cl).
class IVRenderInterface {
public:
    virtual ~IVRenderInterface() = default;

    // Text at a world position; recorded as a 3D item of kind "text" with the text, position and colour.
    virtual void DrawText3D(const VisVector_cl& position, const char* szText, VColorRef color);
};
