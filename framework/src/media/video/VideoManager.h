#pragma once

#include "game/support/SingletonGuard.h"
#include "media/video/IVideo.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>

#include <vector>

class IVRender2DInterface;

namespace QL {

class VideoEntity;

// The factory of video players and owner of the one current full-screen video: it advances that video and
// the playing video entities once per scene update and, unless the video is embedded, draws it over the whole
// screen at the GUI render hook.
class VideoManager : public Singleton<VideoManager>, public IVisCallbackHandler_cl {
    friend class Singleton<VideoManager>;

public:
    // "ogg" after the first dot gives a Theora player, "avi" or "mpg" a DirectShow one; none when the name has
    // another extension or the clip does not open. The caller takes the first reference.
    IVideo* CreateVideo(const char* szFile, bool bLoop, bool bToTexture, bool bMuted, int iWidth, int iHeight,
                        bool bEmbedded);

    void PlayFullscreen(IVideo* pVideo, bool bFit);
    void StopFullscreen();
    void TogglePause();
    bool IsFullscreenVideoRunning();
    bool IsFullscreenVideoFinished();
    IVideo* GetFullscreenVideo() const { return m_spCurrent.GetPtr(); }
    bool IsFitToScreen() const { return m_bFit; }

    // Draws the current video, embedded or not, with the given 2D renderer; nothing when there is none.
    void DrawVideo(IVRender2DInterface* pRenderer);

    void AddVideoEntity(VideoEntity* pEntity);
    void RemoveVideoEntity(VideoEntity* pEntity);
    void ClearVideoEntities();
    void PauseVideoEntities();
    void StopVideoEntities();
    const std::vector<VSmartPtr<VideoEntity>>& GetVideoEntities() const { return m_entities; }

    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override;

private:
    VideoManager();
    ~VideoManager() override;

    VSmartPtr<IVideo> m_spCurrent;
    bool m_bFit = false;
    std::vector<VSmartPtr<VideoEntity>> m_entities;
};

} // namespace QL
