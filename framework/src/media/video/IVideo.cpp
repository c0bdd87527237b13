/*
 * Creates and frees the engine texture of a video and the 24-bit pixel buffer that players fill
 * before uploading.
 */
#include "media/video/IVideo.h"

#include <platform/core/render/VisTextureManager_cl.h>

#include <cstdio>
#include <new>
#include <string>

namespace QL {

namespace {

int s_iTextureCounter = 0;

// 640 gives 1024 and 512 stays 512; zero or a negative size gives 1. The bound of 1 << 30 keeps
// the shift from overflowing.
int RoundUpToPowerOfTwo(int iSize) {
    int value = 1;
    while (value < iSize && value < (1 << 30))
        value <<= 1;
    return value;
}

} // namespace

IVideo::~IVideo() { FreeTexture(); }

int IVideo::GetNextTextureNumber() { return s_iTextureCounter; }

bool IVideo::CreateTexture(int iWidth, int iHeight) {
    if (iWidth == 0)
        iWidth = RoundUpToPowerOfTwo(m_iFrameWidth);
    if (iHeight == 0)
        iHeight = RoundUpToPowerOfTwo(m_iFrameHeight);
    const std::string name = "FX_VideoTexture" + std::to_string(s_iTextureCounter++);
    m_spTexture = Vision::TextureManager.CreateEmpty2DTextureObject(name.c_str(), iWidth, iHeight);
    // The size is read back from the texture, because the pixel buffer must match what was really
    // created.
    m_iTextureWidth = m_spTexture->GetTextureWidth();
    m_iTextureHeight = m_spTexture->GetTextureHeight();
    m_iBitsPerPixel = 24;
    try {
        m_pixels.assign(static_cast<size_t>(m_iTextureWidth) * static_cast<size_t>(m_iTextureHeight) * 3, 0);
    } catch (const std::bad_alloc&) {
        m_pixels.clear();
        std::printf("Out of memory while allocating texture bitmap !\n");
        std::fflush(stdout);
        return false;
    }
    return true;
}

void IVideo::FreeTexture() {
    m_pixels.clear();
    // clear alone would keep the memory allocated.
    m_pixels.shrink_to_fit();
    m_spTexture = nullptr;
}

} // namespace QL
