#pragma once

#include <cstdint>
#include <vector>

class IVFileOutStream;

// A captured frame: width x height pixels of 24-bit R, G, B, top row first.
class Image_cl {
public:
    Image_cl() = default;
    // Copies width x height x 3 bytes; a null buffer gives a black image.
    Image_cl(int iWidth, int iHeight, const uint8_t* pRGB);

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    const uint8_t* GetPixels() const { return m_pixels.data(); }
    uint8_t* GetPixels() { return m_pixels.data(); }
    // The pixel at (x, y) from the top left; none outside the image.
    const uint8_t* GetPixel(int iX, int iY) const;

    // PNG through stb_image_write; false for an empty image or when a write fails.
    bool SavePNG(IVFileOutStream* pOut) const;

private:
    int m_iWidth = 0;
    int m_iHeight = 0;
    std::vector<uint8_t> m_pixels;
};
