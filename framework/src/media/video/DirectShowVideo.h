/*
 * Keeps the COM interfaces of one clip's graph together with the state the player reports. Open
 * fills the pointers and the destructor releases them, so they may be null in between. The flags
 * change in Play, Pause, Stop and Update, all on the caller's side.
 */
#pragma once

#include "media/video/IVideo.h"

#include <platform/directshow/dshow.h>

#include <string>

namespace QL {

class TextureRenderer;

// The player of AVI and MPEG files: a DirectShow filter graph whose video ends in the texture renderer.
class DirectShowVideo : public IVideo {
public:
    DirectShowVideo();
    ~DirectShowVideo() override;

    bool Pause() override;
    bool Play(float fPosition) override;
    bool Stop() override;
    bool IsPaused() override { return m_bPaused; }
    float GetPosition() override;
    bool IsEmbedded() override { return m_bEmbedded; }
    bool IsFinished() override { return m_bFinished; }
    bool Open(const char* szFile, bool bLoop, bool bToTexture, bool bMuted, int iWidth, int iHeight,
              bool bEmbedded) override;
    void Update() override;

    // For tests.
    IGraphBuilder* GetGraph() const { return m_pGraph; }
    // The pointer is borrowed and is null until Open has created the renderer.
    TextureRenderer* GetRenderer() const { return m_pRenderer; }
    const std::string& GetWindowClassName() const { return m_windowClass; }
    HWND GetWindow() const { return m_window; }
    void UploadPendingFrame();

private:
    IGraphBuilder* m_pGraph = nullptr;
    IMediaControl* m_pControl = nullptr;
    IMediaPosition* m_pPosition = nullptr;
    IMediaEventEx* m_pEvent = nullptr;
    IVideoWindow* m_pVideoWindow = nullptr;
    IBaseFilter* m_pSource = nullptr;
    // The same object as m_pRendererFilter, which holds the reference.
    TextureRenderer* m_pRenderer = nullptr;
    IBaseFilter* m_pRendererFilter = nullptr;
    IPin* m_pRendererPin = nullptr;
    IPin* m_pSourcePin = nullptr;
    HWND m_window = nullptr;
    // Empty while no window class is registered.
    std::string m_windowClass;
    // True from the start, since nothing runs before Play.
    bool m_bPaused = true;
    bool m_bFinished = false;
};

} // namespace QL
