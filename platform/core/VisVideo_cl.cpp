#include <platform/core/VisVideo_cl.h>

#include <platform/windows/Window.h>

HWND VisVideo_cl::GetWindowHandle() const {
    // The main window's record, made on first use and kept for the whole process.
    static const HWND s_window = CreateWindowRecord();
    return s_window;
}

VisVideo_cl& Vision::GetVideo() {
    static VisVideo_cl* pVideo = new VisVideo_cl();
    return *pVideo;
}

namespace Vision {
VisVideo_cl& Video = GetVideo();
} // namespace Vision
