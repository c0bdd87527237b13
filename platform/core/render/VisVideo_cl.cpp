/*
 * Holds the window handle, the video mode and a log of mode changes, and saves the screen as a
 * PNG. Sizes are stored at any time but reported only while the application is initialised. Mode
 * switches and screen reads go through the active render backend.
 */
#include <platform/core/render/VisVideo_cl.h>

#include <platform/base/Image_cl.h>
#include <platform/base/VDiskFileOutStream.h>
#include <platform/core/app/IVisApp_cl.h>
#include <platform/core/render/IVisRenderBackend_cl.h>
#include <platform/windows/Window.h>

#include <vector>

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

// A size below 1 returns before anything is stored. Otherwise the request is stored and logged
// before the backend is called, so a real size reported during that call replaces the requested
// one instead of being overwritten by it.
bool VisVideo_cl::ChangeScreenResolution(int iXRes, int iYRes, bool bFullscreen, int iRefreshRate) {
    if (iXRes < 1 || iYRes < 1)
        return false;
    m_iXRes = iXRes;
    m_iYRes = iYRes;
    m_bFullscreen = bFullscreen;
    m_iRefreshRate = iRefreshRate;
    m_modeChanges.push_back({iXRes, iYRes, bFullscreen, iRefreshRate});
    // A window reports the size it really got (SetCurrentSize).
    return IVisRenderBackend_cl::GetActive().ChangeVideoMode(iXRes, iYRes, bFullscreen);
}

// Having no application counts as not initialised.
bool VisVideo_cl::IsInitialized() const {
    const IVisApp_cl* pApp = Vision::GetApplication();
    return pApp && pApp->IsInitialized();
}

int VisVideo_cl::GetXRes() const { return IsInitialized() ? m_iXRes : 0; }

int VisVideo_cl::GetYRes() const { return IsInitialized() ? m_iYRes : 0; }

bool VisVideo_cl::WriteScreenshotPNG(const char* szHostPath) const {
    const int iWidth = GetXRes();
    const int iHeight = GetYRes();
    // Before initialisation both getters give 0, so the method ends here without creating a file.
    if (!szHostPath || iWidth < 1 || iHeight < 1)
        return false;
    // Rows are tightly packed at 3 bytes per pixel: a width of 1024 gives 3072 bytes, and 768 such
    // rows 2359296.
    const size_t rowBytes = static_cast<size_t>(iWidth) * 3;
    std::vector<uint8_t> bgr(rowBytes * static_cast<size_t>(iHeight));
    if (!IVisRenderBackend_cl::GetActive().ReadScreen(0, 0, iWidth, iHeight, bgr.data()))
        return false;
    Image_cl image(iWidth, iHeight, nullptr);
    for (int y = 0; y < iHeight; ++y) {
        // The screen data starts with the bottom row, the image with the top one: at height 768,
        // target row 0 takes source row 767.
        const uint8_t* pSource = &bgr[static_cast<size_t>(iHeight - 1 - y) * rowBytes];
        uint8_t* pTarget = image.GetPixels() + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < iWidth; ++x) {
            // Swaps blue and red, turning BGR into RGB.
            pTarget[x * 3 + 0] = pSource[x * 3 + 2];
            pTarget[x * 3 + 1] = pSource[x * 3 + 1];
            pTarget[x * 3 + 2] = pSource[x * 3 + 0];
        }
    }
    VDiskFileOutStream* pOut = VDiskFileOutStream::Create(szHostPath);
    if (!pOut)
        return false;
    // The result is kept so that the stream is closed after a failed save too.
    const bool bWritten = image.SavePNG(pOut);
    pOut->Close();
    return bWritten;
}

VisVideo_cl& Vision::GetVideo() {
    static VisVideo_cl* pVideo = new VisVideo_cl();
    return *pVideo;
}

namespace Vision {
VisVideo_cl& Video = GetVideo();
} // namespace Vision
