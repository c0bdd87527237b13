/*
 * Creates video players by file extension, runs the single full-screen video and advances the
 * videos of listed entities. Two engine callbacks drive it: the scene update moves the players
 * forward, and the render hook draws the full-screen one. Entities enter the list from their own
 * Start and leave it from their own Stop, so loops that call into them work on a copy. The list
 * and the current video both hold counted references.
 */
#include "media/video/VideoManager.h"

#include "media/video/DirectShowVideo.h"
#include "media/video/TheoraVideo.h"
#include "media/video/VideoEntity.h"

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/render/IVRender2DInterface.h>
#include <platform/core/render/VisRenderLoopHelper_cl.h>
#include <platform/core/render/VisVideo_cl.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace QL {

VideoManager::VideoManager() {
    Vision::Callbacks.OnUpdateSceneBegin.RegisterCallback(this);
    Vision::Callbacks.OnRenderHook.RegisterCallback(this);
}

VideoManager::~VideoManager() {
    // Deregistering comes first, so neither callback can reach the manager while its members are
    // being released.
    Vision::Callbacks.OnUpdateSceneBegin.DeregisterCallback(this);
    Vision::Callbacks.OnRenderHook.DeregisterCallback(this);
    m_spCurrent = nullptr;
}

IVideo* VideoManager::CreateVideo(const char* szFile, bool bLoop, bool bToTexture, bool bMuted, int iWidth, int iHeight,
                                  bool bEmbedded) {
    if (!szFile)
        return nullptr;
    // The whole rest of the name after the first dot is compared, with case: "intro.ogg" gives
    // "ogg" and a Theora player, while "intro.v2.ogg" gives "v2.ogg" and no player.
    const char* dot = std::strchr(szFile, '.');
    const std::string extension = dot ? dot + 1 : "";
    IVideo* pVideo = nullptr;
    if (extension == "ogg")
        pVideo = new TheoraVideo();
    else if (extension == "avi" || extension == "mpg")
        pVideo = new DirectShowVideo();
    else
        return nullptr;
    // No smart pointer has taken the player yet, so a failed one is deleted directly.
    if (!pVideo->Open(szFile, bLoop, bToTexture, bMuted, iWidth, iHeight, bEmbedded)) {
        delete pVideo;
        return nullptr;
    }
    return pVideo;
}

// Null is allowed: it stops the current video and leaves none.
void VideoManager::PlayFullscreen(IVideo* pVideo, bool bFit) {
    // The new reference is taken first, so handing in the current video never frees it.
    VSmartPtr<IVideo> spNew = pVideo;
    if (m_spCurrent)
        m_spCurrent->Stop();
    m_spCurrent = spNew;
    if (m_spCurrent)
        m_spCurrent->Play(-1.0f);
    m_bFit = bFit;
}

void VideoManager::StopFullscreen() {
    if (!m_spCurrent)
        return;
    m_spCurrent->Stop();
    m_spCurrent = nullptr;
}

void VideoManager::TogglePause() {
    if (!m_spCurrent)
        return;
    if (m_spCurrent->IsPaused())
        m_spCurrent->Play(-1.0f);
    else
        m_spCurrent->Pause();
}

bool VideoManager::IsFullscreenVideoRunning() { return m_spCurrent && !m_spCurrent->IsPaused(); }

// Once StopFullscreen has dropped the video this is false, so a caller that waits for the end has
// to ask before stopping.
bool VideoManager::IsFullscreenVideoFinished() { return m_spCurrent && m_spCurrent->IsFinished(); }

void VideoManager::DrawVideo(IVRender2DInterface* pRenderer) {
    if (!m_spCurrent || !pRenderer)
        return;
    IVideo& video = *m_spCurrent;
    const float w = static_cast<float>(video.GetFrameWidth());
    const float h = static_cast<float>(video.GetFrameHeight());
    const float tw = static_cast<float>(video.GetTextureWidth());
    const float th = static_cast<float>(video.GetTextureHeight());
    const float W = static_cast<float>(Vision::Video.GetXRes());
    const float H = static_cast<float>(Vision::Video.GetYRes());
    const hkvVec2 t1(0.0f, 0.0f);
    // The frame may fill just part of its texture. A 640x360 frame in a 1024x512 texture ends at
    // (0.625, 0.703125). A texture size of zero gives 0 instead of a division by zero.
    const hkvVec2 t2(tw > 0.0f ? w / tw : 0.0f, th > 0.0f ? h / th : 0.0f);
    hkvVec2 p1;
    hkvVec2 p2;
    if (m_bFit) {
        // Fitting goes by width and keeps the aspect ratio. On a 1920x1200 screen a 1280x720 frame
        // becomes 1080 high with top at 60, leaving bars. On 1920x1080 a 640x480 frame becomes
        // 1440 high with top at -180, so it runs over the top and bottom edges.
        const float scaled = w > 0.0f ? h * (W / w) : 0.0f;
        const float top = (H - scaled) / 2.0f;
        p1 = hkvVec2(0.0f, top);
        p2 = hkvVec2(W, H - top);
    } else {
        // Without fitting, the frame is centred at its own size: 640x480 on 1920x1080 covers (640,
        // 300) to (1280, 780).
        p1 = hkvVec2((W - w) / 2.0f, (H - h) / 2.0f);
        p2 = hkvVec2(W - (W - w) / 2.0f, H - (H - h) / 2.0f);
    }
    pRenderer->DrawTexturedQuad(p1, p2, video.GetTexture(), t1, t2, VColorRef(255, 255, 255, 255),
                                VSimpleRenderState_t(0, 0));
}

// Duplicates are not checked here; VideoEntity::Start looks through the list before it adds
// itself.
void VideoManager::AddVideoEntity(VideoEntity* pEntity) {
    if (pEntity)
        m_entities.push_back(pEntity);
}

void VideoManager::RemoveVideoEntity(VideoEntity* pEntity) {
    auto it = std::find_if(m_entities.begin(), m_entities.end(),
                           [pEntity](const VSmartPtr<VideoEntity>& sp) { return sp.GetPtr() == pEntity; });
    if (it != m_entities.end())
        m_entities.erase(it);
}

// Drops the references without pausing or stopping the entities.
void VideoManager::ClearVideoEntities() { m_entities.clear(); }

void VideoManager::PauseVideoEntities() {
    // A copy: the entities' own calls may change the list.
    const std::vector<VSmartPtr<VideoEntity>> entities = m_entities;
    for (const VSmartPtr<VideoEntity>& spEntity : entities)
        spEntity->Pause();
    // An entity's Pause does not take it off the list, so that happens here. Start enters it
    // again.
    m_entities.clear();
}

void VideoManager::StopVideoEntities() {
    // Each Stop erases its entity from m_entities, which would invalidate an iterator over the
    // list itself. The copy also keeps the entities alive through the loop.
    const std::vector<VSmartPtr<VideoEntity>> entities = m_entities;
    for (const VSmartPtr<VideoEntity>& spEntity : entities)
        spEntity->Stop();
    m_entities.clear();
}

void VideoManager::OnHandleCallback(IVisCallbackDataObject_cl* pData) {
    if (pData->m_pSender == &Vision::Callbacks.OnUpdateSceneBegin) {
        if (m_spCurrent && !m_spCurrent->IsPaused())
            m_spCurrent->Update();
        const std::vector<VSmartPtr<VideoEntity>> entities = m_entities;
        for (const VSmartPtr<VideoEntity>& spEntity : entities) {
            IVideo* pVideo = spEntity->GetVideo();
            // Paused entities stay listed, so they are skipped here.
            if (!spEntity->IsPaused() && pVideo)
                pVideo->Update();
        }
        return;
    }
    if (pData->m_pSender == &Vision::Callbacks.OnRenderHook) {
        auto* pHook = static_cast<VisRenderHookDataObject_cl*>(pData);
        // An embedded video is left to whoever calls DrawVideo. Pausing is not tested, so a paused
        // video stays on screen.
        if (pHook->m_iEntryConst != kRenderHookGui || !m_spCurrent || m_spCurrent->IsEmbedded())
            return;
        // The quad may leave borders uncovered, and the clear turns them black instead of showing
        // the scene.
        VisRenderLoopHelper_cl::ClearScreen(VisRenderLoopHelper_cl::VIS_CLEAR_COLOR |
                                                VisRenderLoopHelper_cl::VIS_CLEAR_DEPTH |
                                                VisRenderLoopHelper_cl::VIS_CLEAR_STENCIL,
                                            VColorRef(0, 0, 0, 0), 1.0f, 0);
        IVRender2DInterface* pRenderer = VisRenderLoopHelper_cl::BeginOverlayRendering();
        DrawVideo(pRenderer);
        VisRenderLoopHelper_cl::EndOverlayRendering();
    }
}

} // namespace QL
