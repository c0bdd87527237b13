/*
 * Holds an image as packed rows of 3-byte RGB pixels, resamples it, and writes it as JPEG or PNG
 * to an engine stream. Both writers hand their encoder a callback that forwards its output to the
 * stream. On the JPEG side a failed write becomes a libjpeg error that jumps back into Compress;
 * on the PNG side it sets a flag that is read at the end. Neither writer closes the stream.
 */
#include <platform/base/Image_cl.h>

#include <platform/base/VFileStream.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include <jerror.h>
#include <stb_image_write.h>

namespace {

// libjpeg's default handler ends the process; ours jumps back to the call.
struct ErrorManager {
    // Must stay the first member: libjpeg hands back a pointer to this part, and ErrorExit casts
    // it to the whole struct.
    jpeg_error_mgr m_base;
    std::jmp_buf m_jump;
};

// libjpeg requires that this handler does not return. The jump is valid only while Compress, which
// called setjmp, is still running.
void ErrorExit(j_common_ptr pInfo) { std::longjmp(reinterpret_cast<ErrorManager*>(pInfo->err)->m_jump, 1); }

void SilentMessage(j_common_ptr) {}

constexpr size_t kOutputBufferSize = 4096;

// Writes the encoder's output into our stream. A failed write is raised as an error: returning FALSE would
// be taken as suspension, which a baseline compressor does not allow.
struct StreamDestination {
    // Must stay first as well, for the casts from pInfo->dest.
    jpeg_destination_mgr m_base;
    IVFileOutStream* m_pStream;
    JOCTET m_buffer[kOutputBufferSize];
};

void InitDestination(j_compress_ptr pInfo) {
    auto* pDest = reinterpret_cast<StreamDestination*>(pInfo->dest);
    pDest->m_base.next_output_byte = pDest->m_buffer;
    pDest->m_base.free_in_buffer = kOutputBufferSize;
}

// libjpeg calls this when the buffer is full and expects all of it to be written, whatever
// free_in_buffer says at that moment.
boolean EmptyOutputBuffer(j_compress_ptr pInfo) {
    auto* pDest = reinterpret_cast<StreamDestination*>(pInfo->dest);
    if (pDest->m_pStream->Write(pDest->m_buffer, kOutputBufferSize) != kOutputBufferSize)
        ERREXIT(pInfo, JERR_FILE_WRITE);
    pDest->m_base.next_output_byte = pDest->m_buffer;
    pDest->m_base.free_in_buffer = kOutputBufferSize;
    return TRUE;
}

// Writes the part of the buffer still in use: with 4000 bytes free, that is the first 96.
void TermDestination(j_compress_ptr pInfo) {
    auto* pDest = reinterpret_cast<StreamDestination*>(pInfo->dest);
    const size_t size = kOutputBufferSize - pDest->m_base.free_in_buffer;
    if (size > 0 && pDest->m_pStream->Write(pDest->m_buffer, size) != size)
        ERREXIT(pInfo, JERR_FILE_WRITE);
    pDest->m_pStream->Flush();
}

// The state a longjmp may leave behind lives outside the function that calls setjmp.
bool Compress(jpeg_compress_struct& info, ErrorManager& errors, StreamDestination& dest, const Image_cl& image,
              int iQuality) {
    // setjmp gives 0 on the direct call and 1 when ErrorExit jumps back. The caller zeroes info,
    // so destroying it is valid even if creation failed.
    if (setjmp(errors.m_jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // jpeg_create_compress clears the struct, so the destination is set after it. The input colour
    // space must be set before jpeg_set_defaults, which derives its settings from it.
    info.dest = &dest.m_base;
    info.image_width = static_cast<JDIMENSION>(image.GetWidth());
    info.image_height = static_cast<JDIMENSION>(image.GetHeight());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(iQuality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = static_cast<size_t>(image.GetWidth()) * 3;
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter. The cast is there
    // because the interface takes non-const rows.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.GetPixels() + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

struct PngSink {
    IVFileOutStream* m_pOut;
    bool m_bFailed;
};

// The encoder's callback cannot return an error, so the first failed write is remembered and later
// chunks are dropped.
void WriteToStream(void* pContext, void* pData, int iSize) {
    auto* pSink = static_cast<PngSink*>(pContext);
    if (!pSink->m_bFailed && pSink->m_pOut->Write(pData, static_cast<size_t>(iSize)) != static_cast<size_t>(iSize))
        pSink->m_bFailed = true;
}
} // namespace

// Negative sizes become 0, and without source pixels the image is black. The pixel count uses the
// clamped members, which therefore have to be declared before m_pixels.
Image_cl::Image_cl(int iWidth, int iHeight, const uint8_t* pRGB)
    : m_iWidth(std::max(iWidth, 0)), m_iHeight(std::max(iHeight, 0)),
      m_pixels(static_cast<size_t>(m_iWidth) * m_iHeight * 3, 0) {
    if (pRGB && !m_pixels.empty())
        std::memcpy(m_pixels.data(), pRGB, m_pixels.size());
}

// Averages the source pixels under each target pixel, weighted by the overlap. Shrinking a row
// from 3 to 2 pixels, the first target spans 0 to 1.5: source values 90 and 30 give (90 * 1 + 30 *
// 0.5) / 1.5 = 70. An empty source scales to black.
void Image_cl::Scale(int iWidth, int iHeight) {
    iWidth = std::max(iWidth, 0);
    iHeight = std::max(iHeight, 0);
    if (iWidth == m_iWidth && iHeight == m_iHeight)
        return;
    std::vector<uint8_t> scaled(static_cast<size_t>(iWidth) * iHeight * 3, 0);
    if (m_iWidth > 0 && m_iHeight > 0) {
        const double fx = static_cast<double>(m_iWidth) / iWidth;
        const double fy = static_cast<double>(m_iHeight) / iHeight;
        for (int y = 0; y < iHeight; ++y) {
            // The source span of this row: at least one source row, so enlarging samples the nearest ones.
            const double y0 = y * fy, y1 = std::max((y + 1) * fy, y0 + 1.0);
            for (int x = 0; x < iWidth; ++x) {
                const double x0 = x * fx, x1 = std::max((x + 1) * fx, x0 + 1.0);
                double sum[3] = {0.0, 0.0, 0.0};
                double weightSum = 0.0;
                for (int sy = static_cast<int>(y0); sy < std::min(static_cast<int>(std::ceil(y1)), m_iHeight); ++sy) {
                    const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                    if (wy <= 0.0)
                        continue;
                    for (int sx = static_cast<int>(x0); sx < std::min(static_cast<int>(std::ceil(x1)), m_iWidth);
                         ++sx) {
                        const double wx = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
                        if (wx <= 0.0)
                            continue;
                        const uint8_t* p = &m_pixels[(static_cast<size_t>(sy) * m_iWidth + sx) * 3];
                        for (int c = 0; c < 3; ++c)
                            sum[c] += p[c] * wx * wy;
                        // Dividing by the weight actually collected keeps edges from darkening.
                        // When 2 pixels become 4, the last target spans 1.5 to 2.5, but only 0.5
                        // of that lies inside the source.
                        weightSum += wx * wy;
                    }
                }
                uint8_t* q = &scaled[(static_cast<size_t>(y) * iWidth + x) * 3];
                for (int c = 0; c < 3; ++c)
                    q[c] = weightSum > 0.0
                               ? static_cast<uint8_t>(std::lround(std::clamp(sum[c] / weightSum, 0.0, 255.0)))
                               : 0;
            }
        }
    }
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    m_pixels = std::move(scaled);
}

bool Image_cl::SaveJPEG(IVFileOutStream* pStream, int iQuality) const {
    if (!pStream || m_iWidth <= 0 || m_iHeight <= 0)
        return false;
    jpeg_compress_struct info;
    std::memset(&info, 0, sizeof(info));
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.m_base);
    errors.m_base.error_exit = ErrorExit;
    errors.m_base.output_message = SilentMessage;
    StreamDestination dest;
    dest.m_base.init_destination = InitDestination;
    dest.m_base.empty_output_buffer = EmptyOutputBuffer;
    dest.m_base.term_destination = TermDestination;
    dest.m_pStream = pStream;
    return Compress(info, errors, dest, *this, iQuality);
}

// Points to the pixel's three bytes inside the image, so the pointer is no longer valid after
// Scale changes the size.
const uint8_t* Image_cl::GetPixel(int iX, int iY) const {
    if (iX < 0 || iY < 0 || iX >= m_iWidth || iY >= m_iHeight)
        return nullptr;
    return &m_pixels[(static_cast<size_t>(iY) * static_cast<size_t>(m_iWidth) + static_cast<size_t>(iX)) * 3];
}

bool Image_cl::SavePNG(IVFileOutStream* pOut) const {
    if (!pOut || m_pixels.empty())
        return false;
    PngSink sink{pOut, false};
    // The encoder can report success although a write failed, so the sink's flag is checked too.
    const int iResult =
        stbi_write_png_to_func(&WriteToStream, &sink, m_iWidth, m_iHeight, 3, m_pixels.data(), m_iWidth * 3);
    return iResult != 0 && !sink.m_bFailed;
}
