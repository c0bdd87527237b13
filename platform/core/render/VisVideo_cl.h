#pragma once

#include <platform/windows/MessageBox.h>

#include <vector>

// The engine's video output: the main window's handle, which the window calls of platform/windows (title,
// icons, show state) take (headless it still names one window record, which keeps the title and icons set
// through it), and the screen resolution.
class VisVideo_cl {
public:
    VisVideo_cl() = default;
    VisVideo_cl(const VisVideo_cl&) = delete;
    VisVideo_cl& operator=(const VisVideo_cl&) = delete;

    // Non-null and the same for the whole process.
    HWND GetWindowHandle() const;

    static constexpr int kDefaultXRes = 1024;
    static constexpr int kDefaultYRes = 768;

    // The configured size, set before the engine starts; sizes below 1 are ignored.
    void SetResolution(int iXRes, int iYRes);
    // While the engine (Vision::GetApplication) is initialised, headless too.
    bool IsInitialized() const;
    // The configured size while initialised, 0 x 0 otherwise.
    int GetXRes() const;
    int GetYRes() const;

    // Switches the video mode: false for a size below 1 or a mode the window cannot take. It records the call and
    // what the getters report from then on (a window: the size it really got).
    struct ModeChange {
        int m_iXRes;
        int m_iYRes;
        bool m_bFullscreen;
        int m_iRefreshRate;
    };
    bool ChangeScreenResolution(int iXRes, int iYRes, bool bFullscreen, int iRefreshRate);
    bool IsFullscreen() const { return m_bFullscreen; }
    int GetRefreshRate() const { return m_iRefreshRate; }
    const std::vector<ModeChange>& GetModeChanges() const { return m_modeChanges; }
    void ClearModeChanges() { m_modeChanges.clear(); }
    // The window's real size while a windowed renderer runs (a resize, a mode change).
    void SetCurrentSize(int iXRes, int iYRes) { SetResolution(iXRes, iYRes); }

    // Writes the last finished frame at the current size as a PNG file (a host path). False when the frame
    // cannot be read or the file cannot be written.
    bool WriteScreenshotPNG(const char* szHostPath) const;

private:
    int m_iXRes = kDefaultXRes;
    int m_iYRes = kDefaultYRes;
    bool m_bFullscreen = false;
    int m_iRefreshRate = 0;
    std::vector<ModeChange> m_modeChanges;
};

namespace Vision {
VisVideo_cl& GetVideo();
extern VisVideo_cl& Video;
} // namespace Vision
