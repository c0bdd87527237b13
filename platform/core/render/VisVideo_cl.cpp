#include <platform/core/render/VisVideo_cl.h>

#include <platform/core/app/IVisApp_cl.h>
#include <platform/windows/Window.h>

HWND VisVideo_cl::GetWindowHandle() const {
    // The main window's record, made on first use and kept for the whole process.
    static const HWND s_window = CreateWindowRecord();
    return s_window;
}

void VisVideo_cl::SetResolution(int iXRes, int iYRes) {
    if (iXRes < 1 || iYRes < 1)
        return;
    m_iXRes = iXRes;
    m_iYRes = iYRes;
}

bool VisVideo_cl::ChangeScreenResolution(int iXRes, int iYRes, bool bFullscreen, int iRefreshRate) {
    if (iXRes < 1 || iYRes < 1)
        return false;
    m_iXRes = iXRes;
    m_iYRes = iYRes;
    m_bFullscreen = bFullscreen;
    m_iRefreshRate = iRefreshRate;
    m_modeChanges.push_back({iXRes, iYRes, bFullscreen, iRefreshRate});
    return true;
}

bool VisVideo_cl::IsInitialized() const {
    const IVisApp_cl* pApp = Vision::GetApplication();
    return pApp && pApp->IsInitialized();
}

int VisVideo_cl::GetXRes() const { return IsInitialized() ? m_iXRes : 0; }

int VisVideo_cl::GetYRes() const { return IsInitialized() ? m_iYRes : 0; }

VisVideo_cl& Vision::GetVideo() {
    static VisVideo_cl* pVideo = new VisVideo_cl();
    return *pVideo;
}

namespace Vision {
VisVideo_cl& Video = GetVideo();
} // namespace Vision
