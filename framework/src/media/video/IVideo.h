#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/render/VTextureObject.h>

#include <cstdint>
#include <vector>

namespace QL {

// A video player that plays a clip into an engine texture. Counted with the engine's reference counter: a new
// player starts at 0 references and the caller takes the first.
class IVideo : public VRefCounter {
public:
    IVideo() = default;
    IVideo(const IVideo&) = delete;
    IVideo& operator=(const IVideo&) = delete;
    ~IVideo() override;

    virtual bool Pause() = 0;
    // A position >= 0 seeks there first (seconds); a negative one keeps the position.
    virtual bool Play(float fPosition) = 0;
    virtual bool Stop() = 0;
    virtual bool IsPaused() = 0;
    virtual float GetPosition() = 0;
    virtual bool IsEmbedded() = 0;
    virtual bool IsFinished() = 0;
    virtual bool Open(const char* szFile, bool bLoop, bool bToTexture, bool bMuted, int iWidth, int iHeight,
                      bool bEmbedded) = 0;
    virtual void Update() = 0;

    VTextureObject* GetTexture() const { return m_spTexture.GetPtr(); }
    int GetTextureWidth() const { return m_iTextureWidth; }
    int GetTextureHeight() const { return m_iTextureHeight; }
    int GetFrameWidth() const { return m_iFrameWidth; }
    int GetFrameHeight() const { return m_iFrameHeight; }
    const std::vector<uint8_t>& GetPixelBuffer() const { return m_pixels; }

    // The number the next video texture gets ("FX_VideoTexture%d").
    static int GetNextTextureNumber();

protected:
    // A size of 0 becomes the smallest power of two not below the frame size.
    bool CreateTexture(int iWidth, int iHeight);
    void FreeTexture();

    VSmartPtr<VTextureObject> m_spTexture;
    int m_iTextureWidth = 0;
    int m_iTextureHeight = 0;
    int m_iBitsPerPixel = 24;
    std::vector<uint8_t> m_pixels;
    bool m_bLoop = false;
    bool m_bMuted = false;
    int m_iFrameWidth = -1;
    int m_iFrameHeight = -1;
    bool m_bEmbedded = false;
};

} // namespace QL
