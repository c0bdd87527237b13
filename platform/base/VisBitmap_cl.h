#pragma once

#include <platform/base/VRefCounter.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An image in memory: width x height pixels of 4 bytes (R, G, B, A), top row first. Formats read and the
// TGA written are described in platform/FORMATS.md ("Bitmaps and textures").
class VisBitmap_cl : public VRefCounter {
public:
    // Zeroed, writable pixels.
    VisBitmap_cl(const char* szName, int iWidth, int iHeight);
    ~VisBitmap_cl() override = default;

    // Decodes the file into a new bitmap (no reference taken yet), or null and one engine log line. Relative
    // names are searched in the data directories, absolute names are host paths. Every call decodes; bitmaps
    // are not shared.
    static VisBitmap_cl* LoadBitmap(const char* szFileName, int iFlags = 0);
    // Decodes image bytes: TGA, PNG, JPEG and BMP through stb_image, DDS through our own reader. False (and
    // the reason) for data it refuses.
    static bool Decode(const void* pData, size_t iSize, int& iWidth, int& iHeight, std::vector<uint8_t>& pixels,
                       std::string& reason);
    // Decodes since the start of the process.
    static int GetDecodeCount();
    // False for a PNG with a chunk that runs past the end of the data. stb's PNG reader trusts each chunk's length
    // and grows its buffer to it before reading, so a short file declaring a 2 GB chunk would make it allocate that
    // much. Data that is no PNG passes.
    static bool PngChunksFit(const uint8_t* pData, size_t iSize);

    const char* GetFilename() const { return m_name.c_str(); }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    // Null when not loaded.
    uint8_t* GetDataPtr() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    const uint8_t* GetDataPtr() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    size_t GetDataSize() const { return m_pixels.size(); }
    bool IsLoaded() const { return !m_pixels.empty(); }
    // Decodes the bitmap's file again when it is not loaded; true when loaded afterwards.
    bool EnsureLoaded();
    // Both release the pixels.
    void FreeBitmap();
    void Unload() { FreeBitmap(); }

    void SetLastUseTime(float fTime) { m_fLastUseTime = fTime; }
    float GetLastUseTime() const { return m_fLastUseTime; }

    // Writes an uncompressed 32-bit TGA (BGRA rows, top-left origin) through the file layer; absolute host
    // paths are allowed. False and one engine log line on failure.
    bool SaveToFile(const char* szFileName) const;

private:
    std::string m_name;
    int m_iWidth = 0;
    int m_iHeight = 0;
    std::vector<uint8_t> m_pixels;
    float m_fLastUseTime = 0.0f;
};
