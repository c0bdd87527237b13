#pragma once

#include "game/entities/BaseEntity.h"
#include "media/video/IVideo.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/VisSurface_cl.h>
#include <platform/core/render/VTextureObject.h>

#include <vector>

class VArchive;

namespace QL {

// Shows a video on every surface of the loaded static meshes whose name is its surface name, while the video
// plays; the surfaces get their own textures back when it stops.
class VideoEntity : public BaseEntity {
    V_DECLARE_DYNCREATE(VideoEntity)
    V_DECLARE_VARTABLE(VideoEntity)

public:
    static constexpr int kArchiveVersion = 1;
    // The text fields, terminator included.
    static constexpr int kTextSize = 64;

    VideoEntity();
    ~VideoEntity() override;

    void InitFunction() override;
    void DeInitFunction() override;
    void ThinkFunction() override;
    // The engine entity first, then version 1, the two texts, the flags, position, texture size, end marker.
    void Serialize(VArchive& ar) override;

    bool Start();
    bool Pause();
    bool Stop();

    IVideo* GetVideo() const { return m_spVideo.GetPtr(); }
    bool IsPaused() const { return m_bPaused; }
    bool IsFailed() const { return m_bFailed; }
    bool IsLooping() const { return m_bLooping; }
    void SetLooping(bool bLooping) { m_bLooping = bLooping; }
    bool IsStartImmediately() const { return m_bStartImmediately; }
    void SetStartImmediately(bool bStart) { m_bStartImmediately = bStart; }
    bool IsMuted() const { return m_bMuted; }
    void SetMuted(bool bMuted) { m_bMuted = bMuted; }
    void SetPaused(bool bPaused) { m_bPaused = bPaused; }
    bool IsStayPaused() const { return m_bStayPaused; }
    void SetStayPaused(bool bStayPaused) { m_bStayPaused = bStayPaused; }
    const char* GetSurfaceName() const { return m_csSurfaceName; }
    const char* GetVideoFilename() const { return m_csVideoFilename; }
    float GetCurrentPosition() const { return m_fCurrentPos; }
    int GetTextureWidth() const { return m_iTexWidth; }
    int GetTextureHeight() const { return m_iTexHeight; }
    int GetReplacedSurfaceCount() const { return static_cast<int>(m_surfaces.size()); }

private:
    struct ReplacedSurface {
        VSmartPtr<VisSurface_cl> m_spSurface;
        VSmartPtr<VTextureObject> m_spOriginal;
        // Whether the surface had a texture of its own set, or drew the one its name resolves to.
        bool m_bOriginalSet = false;
    };

    char m_csSurfaceName[kTextSize] = {};
    char m_csVideoFilename[kTextSize] = {};
    int m_iTexWidth = 512;
    int m_iTexHeight = 512;
    bool m_bLooping = true;
    bool m_bStartImmediately = false;
    bool m_bMuted = false;
    bool m_bStayPaused = false;
    float m_fCurrentPos = 0.0f;

    VSmartPtr<IVideo> m_spVideo;
    std::vector<ReplacedSurface> m_surfaces;
    bool m_bPaused = false;
    bool m_bFailed = false;
};

} // namespace QL
