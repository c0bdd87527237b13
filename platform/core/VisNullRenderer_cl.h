#pragma once

#include <platform/core/VisDrawList_cl.h>

// The headless renderer. Rendering a frame triggers the render-hook callback once with kRenderHookGui
// on the main context; whatever is drawn meanwhile goes into the frame's draw list, which is kept
// until the next frame is complete.
class VisNullRenderer_cl {
public:
    VisNullRenderer_cl() = default;
    VisNullRenderer_cl(const VisNullRenderer_cl &) = delete;
    VisNullRenderer_cl &operator=(const VisNullRenderer_cl &) = delete;

    static VisNullRenderer_cl &GetInstance();

    // Re-entrant: a frame rendered from inside a render-hook handler is complete on its own, and the
    // outer frame then goes on drawing into its own list.
    void RenderFrame();

    // Where drawing goes now: the list of the frame being rendered, or, between frames, a list whose
    // items open the next frame.
    VisDrawList_cl &GetCurrentDrawList();
    // The draw list of the last complete frame.
    const VisDrawList_cl &GetLastFrameDrawList() const { return m_lastFrame; }
    unsigned int GetRenderedFrameCount() const { return m_uiRenderedFrames; }

private:
    VisDrawList_cl *m_pCurrent = nullptr;
    VisDrawList_cl m_betweenFrames;
    VisDrawList_cl m_lastFrame;
    unsigned int m_uiRenderedFrames = 0;
};
