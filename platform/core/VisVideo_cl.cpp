#include <platform/core/VisVideo_cl.h>

HWND VisVideo_cl::GetWindowHandle() const { return const_cast<char *>(&m_windowRecord); }

VisVideo_cl &Vision::GetVideo() {
    static VisVideo_cl *pVideo = new VisVideo_cl();
    return *pVideo;
}

namespace Vision {
VisVideo_cl &Video = GetVideo();
} // namespace Vision
