#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VisDrawList_cl.h>

class VisContextCamera_cl;
class VisRenderContext_cl;

// The headless renderer. Rendering a frame first brings an attached main camera up to date and records the
// view (the main camera's position and rotation, the main context's field of view), records the entities it
// would draw (their textures resolved through the texture manager at draw time), then triggers the
// render-hook callback once with kRenderHookGui on the main context; whatever is drawn meanwhile goes into
// the frame's draw list, which is kept until the next frame is complete.
class VisNullRenderer_cl {
public:
    // What a frame was drawn from.
    struct View {
        VisVector_cl m_position;
        VisMatrix3x3_cl m_rotation;
        float m_fFovX = 0.0f;
        float m_fFovY = 0.0f;
    };

    VisNullRenderer_cl() = default;
    VisNullRenderer_cl(const VisNullRenderer_cl&) = delete;
    VisNullRenderer_cl& operator=(const VisNullRenderer_cl&) = delete;

    static VisNullRenderer_cl& GetInstance();

    // Re-entrant: a frame rendered from inside a render-hook handler is complete on its own, and the
    // outer frame then goes on drawing into its own list.
    void RenderFrame();

    // Where drawing goes now: the list of the frame being rendered, or, between frames, a list whose
    // items open the next frame.
    VisDrawList_cl& GetCurrentDrawList();
    // The draw list of the last complete frame.
    const VisDrawList_cl& GetLastFrameDrawList() const { return m_lastFrame; }
    unsigned int GetRenderedFrameCount() const { return m_uiRenderedFrames; }
    // The view of the last frame rendered (of the innermost one, for nested frames).
    const View& GetLastFrameView() const { return m_lastView; }

private:
    // One "entity" item per drawn entity: a visible bitmask other than 0, a mesh, and within the far-clip
    // distance from the camera when the entity has one.
    void DrawEntities(VisDrawList_cl& list, const VisVector_cl& cameraPosition);
    void RunVisibilityPass(const VisRenderContext_cl& context, const VisContextCamera_cl& camera);

    VisDrawList_cl* m_pCurrent = nullptr;
    VisDrawList_cl m_betweenFrames;
    VisDrawList_cl m_lastFrame;
    unsigned int m_uiRenderedFrames = 0;
    View m_lastView;
};
