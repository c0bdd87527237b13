#pragma once

#include <cstdint>

// A renderer back-end: the null renderer (headless, the default) or the GL renderer of a window.
// VisionApp_cl::OnRenderScene renders each frame through the active one; game code never asks which it is.
class IVisRenderBackend_cl {
public:
    virtual ~IVisRenderBackend_cl() = default;

    virtual void RenderFrame() = 0;
    // The last finished frame's pixels inside (x, y, w, h) of the screen (y from the top), rows bottom-up, bytes
    // blue, green, red. False when the rectangle is not inside the screen or nothing can be read.
    virtual bool ReadFrame(int iX, int iY, int iWidth, int iHeight, uint8_t* pBGR) = 0;
    virtual bool IsWindowed() const = 0;

    // The back-end frames render with: the null renderer unless another one was set.
    static IVisRenderBackend_cl& GetActive();
    // Null makes the null renderer active again.
    static void SetActive(IVisRenderBackend_cl* pBackend);
};
