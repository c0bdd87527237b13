#pragma once

#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>

class VisRenderContext_cl;

// The visibility test of a rendered frame, run once per frame by every renderer before it draws: it stores on each
// live entity whether it is visible from the main camera (VisBaseEntity_cl::WasVisibleLastFrame). An entity is
// visible when its visible bitmask shares a bit with the main context's, it has a mesh, its world bounding box
// lies at least partly inside the view volume (the context's field of view between its clip planes) and, when it
// has a far clip distance, its position is no farther than that from the camera.
class VisVisibilityPass_cl {
public:
    // The main camera's view through the main render context.
    static void Run();
    // The same from a given view: camera position and rotation (column 0 forward, 1 left, 2 up), the context's
    // field of view, clip planes and bitmask.
    static void Run(const VisVector_cl& cameraPosition, const VisMatrix3x3_cl& cameraRotation,
                    const VisRenderContext_cl& context);

    // Whether the box lies at least partly inside the view volume.
    static bool IsBoxInView(const VisBoundingBox_cl& box, const VisVector_cl& cameraPosition,
                            const VisMatrix3x3_cl& cameraRotation, const VisRenderContext_cl& context);
};
