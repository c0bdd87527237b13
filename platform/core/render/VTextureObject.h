#pragma once

#include <platform/base/VRefCounter.h>

#include <cstdint>
#include <string>
#include <vector>

// Texture formats (platform/FORMATS.md, "Bitmaps and textures"). Format 2: 4 bytes per pixel in the bitmap's
// byte order (R, G, B, A), rows top-down. Formats 1 and 3: 3 bytes per pixel (R, G, B), rows top-down. Format 8:
// 4 bytes per pixel, R, G, B, A, rows top-down (the ad kit's images).
enum VTextureFormat_e {
    VTextureLoader_Default = 0,
    VTextureLoader_RGB888 = 1,
    VTextureLoader_R8G8B8A8 = 2,
    VTextureLoader_R8G8B8 = 3,
    VTextureLoader_RGBA8 = 8,
};

// Resource flag bit: the texture's pixels were uploaded by the game and cannot be reloaded from a file.
constexpr unsigned int VRESOURCEFLAG_ISLOADED_FROM_MEMORY = 0x200u;

// A texture with its mip chain kept in memory: level l holds max(1, W >> l) x max(1, H >> l) pixels. The
// windowed renderer uploads the levels as they are.
class VTextureObject : public VRefCounter {
public:
    VTextureObject(const char* szName, int iWidth, int iHeight, int iMipLevels, int iFormat);
    ~VTextureObject() override = default;

    const char* GetFilename() const { return m_name.c_str(); }
    int GetTextureWidth() const { return m_iWidth; }
    int GetTextureHeight() const { return m_iHeight; }
    int GetMipMapLevelCount() const { return m_iMipLevels; }
    int GetTextureFormat() const { return m_iFormat; }
    // The format level 0 was last uploaded in (VisTextureManager_cl::UploadTexture2D).
    void SetTextureFormat(int iFormat) { m_iFormat = iFormat; }
    // Recorded; bit 0x200 has no other effect.
    unsigned int GetResourceFlags() const { return m_uiResourceFlags; }
    void SetResourceFlag(unsigned int uiFlags) { m_uiResourceFlags |= uiFlags; }
    void SetResourceFlags(unsigned int uiFlags) { m_uiResourceFlags = uiFlags; }
    // Bits per pixel of a format: 32 for formats 2 and 8, 24 for formats 1 and 3, 0 for a format this build does not
    // know.
    static int GetColorDepthFromTextureFormat(int iFormat);

    // Copies one whole level (its size in pixels times the format's bytes). The face -1 is a plain 2D upload.
    // A level at or beyond the mip count, another face or a format without a size is refused with a log line.
    bool UploadDataMipmap(int iLevel, const void* pData, int iFace = -1);
    int GetLevelWidth(int iLevel) const;
    int GetLevelHeight(int iLevel) const;
    // The level's bytes; empty for a level not uploaded or out of range.
    const std::vector<uint8_t>& GetLevelData(int iLevel) const;

    // Raised by every upload, so that a renderer keeping a copy knows when to take the pixels again.
    unsigned int GetUpdateCounter() const { return m_uiUpdateCounter; }
    // A render target: the windowed renderer draws into it, and its level 0 holds no pixels in memory.
    bool IsRenderable() const { return m_bRenderable; }
    void SetRenderable(bool bRenderable) { m_bRenderable = bRenderable; }

    bool IsLoaded() const { return m_bLoaded; }
    // Frees the levels and takes the texture out of the manager's name table when it is the entry there.
    void EnsureUnloaded();

private:
    std::string m_name;
    int m_iWidth;
    int m_iHeight;
    int m_iMipLevels;
    int m_iFormat;
    unsigned int m_uiResourceFlags = 0;
    std::vector<std::vector<uint8_t>> m_levels;
    bool m_bLoaded = true;
    unsigned int m_uiUpdateCounter = 0;
    bool m_bRenderable = false;
};
