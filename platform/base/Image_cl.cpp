#include <platform/base/Image_cl.h>

#include <platform/base/VFileStream.h>

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace {
struct PngSink {
    IVFileOutStream* m_pOut;
    bool m_bFailed;
};

void WriteToStream(void* pContext, void* pData, int iSize) {
    auto* pSink = static_cast<PngSink*>(pContext);
    if (!pSink->m_bFailed && pSink->m_pOut->Write(pData, static_cast<size_t>(iSize)) != static_cast<size_t>(iSize))
        pSink->m_bFailed = true;
}
} // namespace

Image_cl::Image_cl(int iWidth, int iHeight, const uint8_t* pRGB)
    : m_iWidth(std::max(iWidth, 0)), m_iHeight(std::max(iHeight, 0)),
      m_pixels(static_cast<size_t>(m_iWidth) * static_cast<size_t>(m_iHeight) * 3, 0) {
    if (pRGB && !m_pixels.empty())
        std::memcpy(m_pixels.data(), pRGB, m_pixels.size());
}

const uint8_t* Image_cl::GetPixel(int iX, int iY) const {
    if (iX < 0 || iY < 0 || iX >= m_iWidth || iY >= m_iHeight)
        return nullptr;
    return &m_pixels[(static_cast<size_t>(iY) * static_cast<size_t>(m_iWidth) + static_cast<size_t>(iX)) * 3];
}

bool Image_cl::SavePNG(IVFileOutStream* pOut) const {
    if (!pOut || m_pixels.empty())
        return false;
    PngSink sink{pOut, false};
    const int iResult =
        stbi_write_png_to_func(&WriteToStream, &sink, m_iWidth, m_iHeight, 3, m_pixels.data(), m_iWidth * 3);
    return iResult != 0 && !sink.m_bFailed;
}
