#pragma once

#include <platform/core/render/VVideo.h>

#include <cstdint>
#include <vector>

// A renderer back-end: the null renderer (headless, the default) or the GL renderer of a window.
// VisionApp_cl::OnRenderScene renders each frame through the active one; game code never asks which it is.
class IVisRenderBackend_cl {
public:
    virtual ~IVisRenderBackend_cl() = default;

    virtual void RenderFrame() = 0;
    // The last finished frame's pixels inside (x, y, w, h) of the screen (y from the top), rows bottom-up, bytes
    // blue, green, red. False, the buffer untouched, when nothing can be read (the GL renderer: a rectangle that is
    // not inside the window).
    virtual bool ReadScreen(int iX, int iY, int iWidth, int iHeight, uint8_t* pBGR) const = 0;
    virtual bool IsWindowed() const = 0;
    // Switches a window to the size and mode (VisVideo_cl::ChangeScreenResolution); nothing to do headless.
    virtual bool ChangeVideoMode(int, int, bool) { return true; }
    // The display modes of the window's display; false headless, where VVideo keeps its own list.
    virtual bool GetDisplayModes(std::vector<VVideoMode>&) const { return false; }

    // The back-end frames render with: the null renderer unless another one was set.
    static IVisRenderBackend_cl& GetActive();
    // Null makes the null renderer active again.
    static void SetActive(IVisRenderBackend_cl* pBackend);
};
