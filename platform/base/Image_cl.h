#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class IVFileOutStream;

// A captured or composed picture: 24-bit R, G, B pixels, top row first. The one JPEG writer of the platform.
class Image_cl {
public:
    Image_cl() = default;
    // Copies w x h x 3 bytes; a null buffer gives black pixels. Sizes below 0 count as 0.
    Image_cl(int iWidth, int iHeight, const uint8_t* pRGB);

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    const uint8_t* GetPixels() const { return m_pixels.data(); }
    uint8_t* GetPixels() { return m_pixels.data(); }
    size_t GetByteCount() const { return m_pixels.size(); }

    // Resamples to w x h with a box filter (bilinear when enlarging). An empty source gives a black picture of
    // the new size.
    void Scale(int iWidth, int iHeight);

    // A baseline JPEG of the picture, written through the stream (which the caller closes). False for an empty
    // picture or when a write fails; the stream may then hold part of the file.
    bool SaveJPEG(IVFileOutStream* pStream, int iQuality) const;
    // The pixel at (x, y) from the top left; none outside the image.
    const uint8_t* GetPixel(int iX, int iY) const;

    // PNG through stb_image_write; false for an empty image or when a write fails.
    bool SavePNG(IVFileOutStream* pOut) const;

private:
    int m_iWidth = 0;
    int m_iHeight = 0;
    std::vector<uint8_t> m_pixels;
};
