/*
 * Turns image files into RGBA pixels of four bytes each and writes them back as uncompressed TGA.
 * Decode picks the path by the leading bytes: DDS is unpacked here, the rest goes to stb_image
 * once TGA and PNG data have passed a length check. LoadBitmap and EnsureLoaded read the whole
 * file through the stream manager, decode into local buffers and take over size and pixels only on
 * success. FreeBitmap drops the pixels but keeps the name that EnsureLoaded reads from.
 */
#include <platform/base/VisBitmap_cl.h>

#include <platform/base/IVFileStreamManager.h>
#include <platform/base/VFileHelper.h>
#include <platform/base/VisionBase.h>

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Counts the Decode calls that received data, failed ones included; one counter serves all
// bitmaps.
int g_iDecodeCount = 0;

// Built byte by byte, so the result is little-endian on any host and p needs no alignment.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// ---- TGA: checked here, because stb_image fills a cut file with zeros ----

bool LooksLikeTga(const uint8_t* data, size_t size) {
    // TGA has no signature at its start, so the 18-byte header is judged by whether its fields
    // hold plausible values.
    if (size < 18)
        return false;
    const uint8_t colorMapType = data[1], imageType = data[2], bits = data[16];
    const bool knownType =
        imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 || imageType == 10 || imageType == 11;
    return colorMapType <= 1 && knownType && (bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32);
}

// Needs the 18 header bytes that LooksLikeTga has checked. It adds up the sizes the header
// promises and compares them with the file, decoding no pixel.
bool CheckTga(const uint8_t* data, size_t size, std::string& reason) {
    const size_t idLength = data[0];
    const bool hasColorMap = data[1] == 1;
    const size_t colorMapLength = ReadU16(data + 5);
    const size_t colorMapBits = data[7];
    const size_t width = ReadU16(data + 12), height = ReadU16(data + 14);
    // Rounds up to whole bytes: 15 bits give (15 + 7) / 8 = 2.
    const size_t bytesPerPixel = (data[16] + 7) / 8;
    size_t offset = 18 + idLength;
    if (hasColorMap)
        offset += colorMapLength * ((colorMapBits + 7) / 8);
    // Has to come before the subtractions below: size - offset is unsigned and would wrap to a
    // huge value.
    if (offset > size) {
        reason = "the TGA header runs past the end of the file";
        return false;
    }
    const size_t pixelCount = width * height;
    if (pixelCount == 0) {
        reason = "the TGA image is empty";
        return false;
    }
    // Types 9, 10 and 11 are the run-length forms of 1, 2 and 3.
    const bool rle = data[2] >= 9;
    if (!rle) {
        if (size - offset < pixelCount * bytesPerPixel) {
            reason = "the TGA pixel data is shorter than its header says";
            return false;
        }
        return true;
    }
    size_t done = 0;
    while (done < pixelCount) {
        if (offset >= size) {
            reason = "the TGA run-length data ends early";
            return false;
        }
        const uint8_t packet = data[offset++];
        const size_t count = (packet & 0x7F) + 1u;
        // With the top bit set, one pixel value follows and is repeated; otherwise count separate
        // pixels follow. At 24 bits, packet 0x83 covers 4 pixels with 3 bytes, while 0x03 covers 4
        // pixels with 12.
        const size_t bytes = (packet & 0x80) ? bytesPerPixel : count * bytesPerPixel;
        if (size - offset < bytes) {
            reason = "a TGA run-length packet runs past the end of the file";
            return false;
        }
        offset += bytes;
        // The last packet may overshoot pixelCount; that is accepted, since only missing data
        // counts as an error.
        done += count;
    }
    return true;
}

// ---- DDS: the top level of DXT1, DXT3, DXT5 and uncompressed 24- and 32-bit images ----

constexpr uint32_t kDdsMagic = 0x20534444; // "DDS "
constexpr uint32_t kDdsHeaderSize = 124;
constexpr uint32_t kDdsdDepth = 0x800000;
constexpr uint32_t kDdsCaps2Cubemap = 0x200;
constexpr uint32_t kDdsCaps2Volume = 0x200000;
constexpr uint32_t kDdpfAlphaPixels = 0x1;
constexpr uint32_t kDdpfFourCC = 0x4;
constexpr uint32_t kDdpfRgb = 0x40;

// Puts the first character in the lowest byte, matching what ReadU32 yields for the same four
// bytes in a file.
constexpr uint32_t FourCC(char a, char b, char c, char d) {
    return static_cast<uint32_t>(a) | static_cast<uint32_t>(b) << 8 | static_cast<uint32_t>(c) << 16 |
           static_cast<uint32_t>(d) << 24;
}

// Copies the top bits of each channel into the freed low bits so that the full range is reached:
// 31 becomes 248 | 7 = 255, where a bare shift would stop at 248.
void Expand565(uint16_t c, uint8_t out[4]) {
    const uint8_t r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
    out[0] = static_cast<uint8_t>(r << 3 | r >> 2);
    out[1] = static_cast<uint8_t>(g << 2 | g >> 4);
    out[2] = static_cast<uint8_t>(b << 3 | b >> 2);
    out[3] = 255;
}

// A colour block; without four-colour mode forced, c0 <= c1 selects three colours and transparent black.
void DecodeColorBlock(const uint8_t* block, bool forceFourColors, uint8_t colors[16][4]) {
    const uint16_t c0 = ReadU16(block), c1 = ReadU16(block + 2);
    uint8_t palette[4][4];
    Expand565(c0, palette[0]);
    Expand565(c1, palette[1]);
    if (c0 > c1 || forceFourColors) {
        for (int k = 0; k < 3; ++k) {
            // The two extra colours lie at one and two thirds between the endpoints: 255 and 0
            // give 170 and 85.
            palette[2][k] = static_cast<uint8_t>((2 * palette[0][k] + palette[1][k]) / 3);
            palette[3][k] = static_cast<uint8_t>((palette[0][k] + 2 * palette[1][k]) / 3);
        }
        palette[2][3] = palette[3][3] = 255;
    } else {
        for (int k = 0; k < 3; ++k)
            palette[2][k] = static_cast<uint8_t>((palette[0][k] + palette[1][k]) / 2);
        palette[2][3] = 255;
        palette[3][0] = palette[3][1] = palette[3][2] = palette[3][3] = 0;
    }
    // Two bits per pixel, lowest bits first, row by row from the top left; pixel 5 uses bits 10
    // and 11.
    const uint32_t indices = ReadU32(block + 4);
    for (int i = 0; i < 16; ++i)
        std::memcpy(colors[i], palette[(indices >> (2 * i)) & 3], 4);
}

// The order of the two endpoint bytes selects the mode: first greater than second gives six steps
// between them, otherwise four steps plus fixed 0 and 255.
void DecodeDxt5Alpha(const uint8_t* block, uint8_t alpha[16]) {
    uint8_t values[8];
    values[0] = block[0];
    values[1] = block[1];
    if (values[0] > values[1]) {
        // Endpoints 255 and 0 fill slots 2 to 7 with values falling from 6 * 255 / 7 = 218 to 255
        // / 7 = 36.
        for (int i = 1; i < 7; ++i)
            values[i + 1] = static_cast<uint8_t>(((7 - i) * values[0] + i * values[1]) / 7);
    } else {
        // Endpoints 0 and 255 fill slots 2 to 5 with 51, 102, 153 and 204.
        for (int i = 1; i < 5; ++i)
            values[i + 1] = static_cast<uint8_t>(((5 - i) * values[0] + i * values[1]) / 5);
        values[6] = 0;
        values[7] = 255;
    }
    // Sixteen indices of three bits fill 48 bits and cross byte borders, so they are gathered in
    // one 64-bit value first.
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        alpha[i] = values[(bits >> (3 * i)) & 7];
}

// Number of zero bits below the mask, 8 for 0xFF00. The test on mask itself keeps a zero mask from
// looping forever.
int MaskShift(uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Moves the masked field down and scales it to 0..255, rounding down: a field of 16 under mask
// 0xF800 has max 31 and gives 16 * 255 / 31 = 131. A zero mask returns early, as max would
// otherwise be a zero divisor.
uint8_t ExtractChannel(uint32_t value, uint32_t mask) {
    if (!mask)
        return 0;
    const int shift = MaskShift(mask);
    const uint32_t max = mask >> shift;
    return static_cast<uint8_t>(((value & mask) >> shift) * 255u / max);
}

bool DecodeDds(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& pixels,
               std::string& reason) {
    // The size test stands first so that the read at data + 4 stays inside the buffer. Past this
    // point all fixed header fields read below are in range.
    if (size < 4 + kDdsHeaderSize || ReadU32(data + 4) != kDdsHeaderSize) {
        reason = "the DDS header is incomplete";
        return false;
    }
    const uint8_t* header = data + 4;
    const uint32_t flags = ReadU32(header + 4);
    const uint32_t h = ReadU32(header + 8), w = ReadU32(header + 12);
    const uint32_t depth = ReadU32(header + 20);
    const uint8_t* pf = header + 72;
    const uint32_t pfFlags = ReadU32(pf + 4), fourCC = ReadU32(pf + 8), bitCount = ReadU32(pf + 12);
    const uint32_t rMask = ReadU32(pf + 16), gMask = ReadU32(pf + 20), bMask = ReadU32(pf + 24),
                   aMask = ReadU32(pf + 28);
    const uint32_t caps2 = ReadU32(header + 108);
    // A depth flag with a depth of 0 or 1 still counts as a flat image.
    if ((caps2 & kDdsCaps2Cubemap) || (caps2 & kDdsCaps2Volume) || ((flags & kDdsdDepth) && depth > 1)) {
        reason = "cube maps and volume textures are not read";
        return false;
    }
    // The upper bound keeps the decoded image within 16384 * 16384 * 4 bytes, which is 1 GiB, and
    // the casts to int exact.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        reason = "the DDS image size is out of range";
        return false;
    }
    const uint8_t* body = data + 4 + kDdsHeaderSize;
    const size_t bodySize = size - 4 - kDdsHeaderSize;
    width = static_cast<int>(w);
    height = static_cast<int>(h);

    if (pfFlags & kDdpfFourCC) {
        const bool dxt1 = fourCC == FourCC('D', 'X', 'T', '1');
        const bool dxt3 = fourCC == FourCC('D', 'X', 'T', '3');
        const bool dxt5 = fourCC == FourCC('D', 'X', 'T', '5');
        if (!dxt1 && !dxt3 && !dxt5) {
            reason = "the DDS pixel format is not read";
            return false;
        }
        // Partly used blocks at the right and bottom edges are stored whole, so the counts round
        // up: a width of 5 takes 2 blocks.
        const size_t blocksX = (w + 3) / 4, blocksY = (h + 3) / 4;
        const size_t blockSize = dxt1 ? 8 : 16;
        // Only the top level has to be present; bytes after it, such as smaller mip levels, are
        // ignored.
        if (bodySize < blocksX * blocksY * blockSize) {
            reason = "the DDS pixel data is shorter than its header says";
            return false;
        }
        pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        for (size_t by = 0; by < blocksY; ++by) {
            for (size_t bx = 0; bx < blocksX; ++bx) {
                const uint8_t* block = body + (by * blocksX + bx) * blockSize;
                uint8_t colors[16][4];
                uint8_t alpha[16];
                if (dxt1) {
                    DecodeColorBlock(block, false, colors);
                } else {
                    // In 16-byte blocks the alpha half comes first and the colours second. Alpha
                    // is stored apart, so the transparent-black mode must not apply, whatever the
                    // order of the endpoints.
                    DecodeColorBlock(block + 8, true, colors);
                    if (dxt3) {
                        // Four bits per pixel, low half of each byte first; the factor 17 spreads
                        // 0..15 over 0..255, so 8 gives 136.
                        for (int i = 0; i < 16; ++i)
                            alpha[i] = static_cast<uint8_t>(((block[i / 2] >> (4 * (i % 2))) & 0xF) * 17);
                    } else {
                        DecodeDxt5Alpha(block, alpha);
                    }
                    for (int i = 0; i < 16; ++i)
                        colors[i][3] = alpha[i];
                }
                for (int i = 0; i < 16; ++i) {
                    const size_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                    // Drops the padding pixels of edge blocks. In an image 5 wide, the second
                    // block keeps only its first column; without the test the others would spill
                    // into the next row or past the buffer.
                    if (x < w && y < h)
                        std::memcpy(&pixels[(y * w + x) * 4], colors[i], 4);
                }
            }
        }
        return true;
    }

    if (!(pfFlags & kDdpfRgb) || (bitCount != 32 && bitCount != 24)) {
        reason = "the DDS pixel format is not read";
        return false;
    }
    const size_t bytesPerPixel = bitCount / 8;
    const size_t rowBytes = static_cast<size_t>(w) * bytesPerPixel;
    if (bodySize < rowBytes * h) {
        reason = "the DDS pixel data is shorter than its header says";
        return false;
    }
    // Both the flag and a mask are needed; otherwise the pixel is made opaque and the spare byte
    // of a 32-bit pixel is not taken for transparency.
    const bool hasAlpha = (pfFlags & kDdpfAlphaPixels) && aMask;
    pixels.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        const uint8_t* p = body + i * bytesPerPixel;
        const uint32_t value = bytesPerPixel == 4 ? ReadU32(p) : (p[0] | p[1] << 8 | p[2] << 16);
        uint8_t* out = &pixels[i * 4];
        out[0] = ExtractChannel(value, rMask);
        out[1] = ExtractChannel(value, gMask);
        out[2] = ExtractChannel(value, bMask);
        out[3] = hasAlpha ? ExtractChannel(value, aMask) : 255;
    }
    return true;
}

bool ReadFile(const char* szFileName, std::vector<char>& data) {
    IVFileInStream* stream = Vision::GetFileStreamManager().Open(szFileName);
    if (!stream)
        return false;
    const bool ok = VFileHelper::ReadAll(stream, data);
    // Reached whether or not ReadAll succeeded, so a failed read does not leave the stream open.
    stream->Close();
    return ok;
}

} // namespace

// Negative sizes become 0 before the pixel count is formed. The buffer size is computed from
// m_iWidth and m_iHeight, so the class must declare both ahead of m_pixels.
VisBitmap_cl::VisBitmap_cl(const char* szName, int iWidth, int iHeight)
    : m_name(szName ? szName : ""), m_iWidth(std::max(iWidth, 0)), m_iHeight(std::max(iHeight, 0)),
      m_pixels(static_cast<size_t>(m_iWidth) * m_iHeight * 4, 0) {}

// Follows the chunk lengths without decoding or verifying checksums. Data without the PNG
// signature passes, and so does a file that ends between chunks without IEND; the decoder has the
// last word on those.
bool VisBitmap_cl::PngChunksFit(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < sizeof(kSignature) || std::memcmp(data, kSignature, sizeof(kSignature)) != 0)
        return true;
    size_t at = sizeof(kSignature);
    // The length check in the loop keeps at from passing size, so this unsigned difference cannot
    // wrap.
    while (size - at >= 8) {
        // PNG stores lengths with the highest byte first, so ReadU32 would give the wrong value
        // here.
        const uint32_t length = (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) |
                                (uint32_t(data[at + 2]) << 8) | uint32_t(data[at + 3]);
        // Length, type, the data and the checksum.
        if (size - at < 12 || length > size - at - 12)
            return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            return true;
        // Each chunk has 12 bytes around its data: one with 13 data bytes moves at forward by 25.
        at += 12 + size_t(length);
    }
    return true;
}

int VisBitmap_cl::GetDecodeCount() { return g_iDecodeCount; }

bool VisBitmap_cl::Decode(const void* pData, size_t iSize, int& iWidth, int& iHeight, std::vector<uint8_t>& pixels,
                          std::string& reason) {
    const auto* data = static_cast<const uint8_t*>(pData);
    pixels.clear();
    iWidth = iHeight = 0;
    if (!data || iSize == 0) {
        reason = "the file is empty";
        return false;
    }
    ++g_iDecodeCount;
    // Handled before the others because stb_image has no DDS reader.
    if (iSize >= 4 && ReadU32(data) == kDdsMagic)
        return DecodeDds(data, iSize, iWidth, iHeight, pixels, reason);
    // stb_image takes the length as an int; the DDS path above works with size_t and needs no such
    // limit.
    if (iSize > static_cast<size_t>(std::numeric_limits<int>::max())) {
        reason = "the file is too large";
        return false;
    }
    // stb_image accepts a TGA by its header alone; a cut one must be refused before it gets there.
    const bool png = iSize >= 8 && std::memcmp(data, "\x89PNG", 4) == 0;
    const bool jpeg = iSize >= 3 && data[0] == 0xFF && data[1] == 0xD8;
    const bool bmp = iSize >= 2 && data[0] == 'B' && data[1] == 'M';
    // The header guess is weak, so it is tried only when no real signature matched. CheckTga has
    // filled in reason when this returns.
    if (!png && !jpeg && !bmp && LooksLikeTga(data, iSize) && !CheckTga(data, iSize, reason))
        return false;
    if (png && !PngChunksFit(data, iSize)) {
        reason = "a chunk of the PNG runs past the end of the file";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the copy of w * h * 4 bytes below
    // relies on; channels receives the file's own count and is not used.
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(iSize), &w, &h, &channels, 4);
    if (!decoded) {
        const char* why = stbi_failure_reason();
        reason = why ? why : "the file is no image";
        iWidth = iHeight = 0;
        return false;
    }
    iWidth = w;
    iHeight = h;
    pixels.assign(decoded, decoded + static_cast<size_t>(w) * h * 4);
    stbi_image_free(decoded);
    return true;
}

// Returns a new bitmap that the caller owns, or null after logging why. The second argument has no
// effect.
VisBitmap_cl* VisBitmap_cl::LoadBitmap(const char* szFileName, int) {
    const std::string name = szFileName ? szFileName : "";
    std::vector<char> data;
    if (name.empty() || !ReadFile(name.c_str(), data)) {
        Vision::LogLine("Bitmap '" + name + "' could not be opened");
        return nullptr;
    }
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::string reason;
    if (!Decode(data.data(), data.size(), width, height, pixels, reason) || pixels.empty()) {
        Vision::LogLine("Bitmap '" + name + "' could not be read: " + reason);
        return nullptr;
    }
    // Created with size 0 by 0 so the constructor does not fill a buffer that the move below would
    // replace at once.
    auto* bitmap = new VisBitmap_cl(name.c_str(), 0, 0);
    bitmap->m_iWidth = width;
    bitmap->m_iHeight = height;
    bitmap->m_pixels = std::move(pixels);
    return bitmap;
}

// Unlike LoadBitmap it reports failure only through the result, without logging, and leaves the
// members as they were.
bool VisBitmap_cl::EnsureLoaded() {
    if (IsLoaded())
        return true;
    std::vector<char> data;
    if (m_name.empty() || !ReadFile(m_name.c_str(), data))
        return false;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::string reason;
    if (!Decode(data.data(), data.size(), width, height, pixels, reason))
        return false;
    m_iWidth = width;
    m_iHeight = height;
    m_pixels = std::move(pixels);
    return true;
}

// clear alone would keep the capacity, so shrink_to_fit asks for the memory back. Width and height
// keep their values.
void VisBitmap_cl::FreeBitmap() {
    m_pixels.clear();
    m_pixels.shrink_to_fit();
}

bool VisBitmap_cl::SaveToFile(const char* szFileName) const {
    const std::string name = szFileName ? szFileName : "";
    // The TGA header has 16 bits for each side, hence the limit of 0xFFFF.
    if (m_iWidth <= 0 || m_iHeight <= 0 || m_iWidth > 0xFFFF || m_iHeight > 0xFFFF || !IsLoaded()) {
        Vision::LogLine("Bitmap '" + name + "' could not be saved: no pixels to write");
        return false;
    }
    std::vector<uint8_t> bytes(18, 0);
    // Type 2 is uncompressed true colour. The sizes that follow go low byte first: a width of 300
    // is written as 0x2C, 0x01.
    bytes[2] = 2;
    bytes[12] = static_cast<uint8_t>(m_iWidth & 0xFF);
    bytes[13] = static_cast<uint8_t>(m_iWidth >> 8);
    bytes[14] = static_cast<uint8_t>(m_iHeight & 0xFF);
    bytes[15] = static_cast<uint8_t>(m_iHeight >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28; // 8 alpha bits, top-left origin
    bytes.reserve(18 + m_pixels.size());
    // TGA stores blue, green, red, alpha, so red and blue trade places; the step of 4 relies on
    // whole RGBA pixels.
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        bytes.push_back(m_pixels[i + 2]);
        bytes.push_back(m_pixels[i + 1]);
        bytes.push_back(m_pixels[i]);
        bytes.push_back(m_pixels[i + 3]);
    }
    // A host path is written only into an existing folder; the file layer would create missing ones.
    const bool folderMissing = VFileHelper::IsAbsolute(name) &&
                               !VFileHelper::ExistsDir(VFileHelper::GetParent(VFileHelper::ResolvePath(name)).c_str());
    // An empty name and a missing folder yield a null stream too, so all three causes share the
    // one failure path below.
    IVFileOutStream* stream =
        name.empty() || folderMissing ? nullptr : Vision::GetFileStreamManager().Create(name.c_str());
    if (!stream) {
        Vision::LogLine("Bitmap '" + name + "' could not be saved: the file cannot be created");
        return false;
    }
    // A short write counts as failure. The stream is closed before the result is looked at, so
    // both outcomes release it.
    const bool written = stream->Write(bytes.data(), bytes.size()) == bytes.size();
    stream->Close();
    if (!written)
        Vision::LogLine("Bitmap '" + name + "' could not be saved: the file cannot be written");
    return written;
}
