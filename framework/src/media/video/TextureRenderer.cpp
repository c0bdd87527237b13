/*
 * Accepts RGB24 video and passes single frames from the streaming thread to the main thread.
 * CheckMediaType filters the formats, SetMediaType derives the sizes, and DoRenderSample copies a
 * sample only while the mailbox is empty.
 */
#include "media/video/TextureRenderer.h"

#include <cstdlib>
#include <cstring>

namespace QL {

// {71771540-2017-11CF-AE26-0020AFD79767}
const CLSID TextureRenderer::kClassId = {0x71771540, 0x2017, 0x11cf, {0xae, 0x26, 0x00, 0x20, 0xaf, 0xd7, 0x97, 0x67}};

TextureRenderer::TextureRenderer(IUnknown* outer, HRESULT* phr)
    : CBaseVideoRenderer(kClassId, "Texture Renderer", outer, phr) {}

HRESULT TextureRenderer::CheckMediaType(const CMediaType* pmt) {
    if (*pmt->FormatType() != FORMAT_VideoInfo || !pmt->Format() || pmt->FormatLength() < sizeof(VIDEOINFOHEADER))
        return E_INVALIDARG;
    std::memcpy(&m_format, pmt->Format(), sizeof(VIDEOINFOHEADER));
    if (*pmt->Type() != MEDIATYPE_Video)
        return E_FAIL;
    return *pmt->Subtype() == MEDIASUBTYPE_RGB24 ? S_OK : E_FAIL;
}

HRESULT TextureRenderer::SetMediaType(const CMediaType* pmt) {
    VIDEOINFOHEADER info;
    // The copy relies on CheckMediaType having checked the format's length.
    std::memcpy(&info, pmt->Format(), sizeof(info));
    m_iFrameWidth = info.bmiHeader.biWidth;
    // The sign of biHeight only tells the row order; the size needs the magnitude.
    m_iFrameHeight = std::abs(info.bmiHeader.biHeight);
    // Rows are padded to four bytes: 638 pixels need 1914 bytes and take 1916.
    m_iRowPitch = (m_iFrameWidth * 3 + 3) & ~3;
    return S_OK;
}

HRESULT TextureRenderer::DoRenderSample(IMediaSample* pSample) {
    BYTE* pData = nullptr;
    // Dropped samples return S_OK too, so the stream keeps running.
    if (!pSample || FAILED(pSample->GetPointer(&pData)) || !pData)
        return S_OK;
    if (m_bFramePending.load(std::memory_order_acquire))
        return S_OK;
    const size_t size = static_cast<size_t>(m_iRowPitch) * static_cast<size_t>(m_iFrameHeight);
    if (m_iRowPitch <= 0 || static_cast<size_t>(pSample->GetActualDataLength()) < size)
        return S_OK;
    // The buffer follows the agreed size; no frame is pending, so the main thread does not read it now.
    m_frame.resize(size);
    std::memcpy(m_frame.data(), pData, size);
    m_iPendingWidth = m_iFrameWidth;
    m_iPendingHeight = m_iFrameHeight;
    m_iPendingPitch = m_iRowPitch;
    // The release store comes last, so a reader that sees the flag also sees the pixels and sizes.
    m_bFramePending.store(true, std::memory_order_release);
    return S_OK;
}

} // namespace QL
