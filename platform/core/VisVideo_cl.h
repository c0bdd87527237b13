#pragma once

#include <platform/windows/MessageBox.h>

// The engine's video output. For now it only gives the main window's handle, which the window calls
// of platform/windows (title, icons, show state) take; headless it still names one window record, which
// keeps the title and icons set through it.
class VisVideo_cl {
public:
    VisVideo_cl() = default;
    VisVideo_cl(const VisVideo_cl&) = delete;
    VisVideo_cl& operator=(const VisVideo_cl&) = delete;

    // Non-null and the same for the whole process.
    HWND GetWindowHandle() const;
};

namespace Vision {
VisVideo_cl& GetVideo();
extern VisVideo_cl& Video;
} // namespace Vision
