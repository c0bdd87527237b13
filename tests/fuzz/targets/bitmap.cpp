// Bitmaps (TGA, PNG, JPEG, BMP, DDS) decoded by VisBitmap_cl::LoadBitmap from a data folder, as textures are.
#include "fuzz/GameFuzzSupport.h"

#include <platform/base/VisBitmap_cl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

TL_FUZZ_TARGET(bitmap) {
    static const std::string folder = tlfuzz::MakeTempDir("bitmap");
    tlfuzz::MountedFile file(folder, "Textures/fuzz.tga", data, size);
    VSmartPtr<VisBitmap_cl> bitmap = VisBitmap_cl::LoadBitmap("Textures\\fuzz.tga");
    if (bitmap && (bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0 ||
                   bitmap->GetDataSize() != static_cast<size_t>(bitmap->GetWidth()) * bitmap->GetHeight() * 4))
        std::abort();
    return 0;
}

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::string*>(context);
    bytes->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

void Put32(std::string& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

// A DDS header of a 4 x 4 top level with the pixel format's flags, four-character code, bit count and masks.
std::string DdsHeader(uint32_t pfFlags, const char* fourCC, uint32_t bits, uint32_t r, uint32_t g, uint32_t b,
                      uint32_t a) {
    std::string bytes(128, '\0');
    std::memcpy(bytes.data(), "DDS ", 4);
    Put32(bytes, 4, 124);
    Put32(bytes, 8, 0x1007);
    Put32(bytes, 12, 4);
    Put32(bytes, 16, 4);
    Put32(bytes, 76, 32);
    Put32(bytes, 80, pfFlags);
    if (fourCC)
        std::memcpy(bytes.data() + 84, fourCC, 4);
    Put32(bytes, 88, bits);
    Put32(bytes, 92, r);
    Put32(bytes, 96, g);
    Put32(bytes, 100, b);
    Put32(bytes, 104, a);
    return bytes;
}

} // namespace

// A small gradient in the formats the decoder reads: the game's own TGA, stb's PNG, BMP and RLE TGA, and DDS as
// DXT1, DXT3, DXT5 and 32-bit RGBA. The JPEG seeds are committed (stb's JPEG writer shifts signed values).
TL_FUZZ_SEEDS(bitmap) {
    constexpr int kSide = 4;
    std::vector<uint8_t> pixels(kSide * kSide * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 17);
    std::vector<std::string> seeds;

    const std::string path = tlfuzz::MakeTempDir("bitmap-seeds") + "/seed.tga";
    VSmartPtr<VisBitmap_cl> bitmap = new VisBitmap_cl(path.c_str(), kSide, kSide);
    std::memcpy(bitmap->GetDataPtr(), pixels.data(), pixels.size());
    if (bitmap->SaveToFile(path.c_str())) {
        std::ifstream in(path, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string bytes;
    stbi_write_png_to_func(AppendBytes, &bytes, kSide, kSide, 4, pixels.data(), kSide * 4);
    seeds.push_back(std::move(bytes));
    bytes.clear();
    stbi_write_bmp_to_func(AppendBytes, &bytes, kSide, kSide, 4, pixels.data());
    seeds.push_back(std::move(bytes));
    bytes.clear();
    stbi_write_tga_to_func(AppendBytes, &bytes, kSide, kSide, 3, pixels.data());
    seeds.push_back(std::move(bytes));

    for (const char* code : {"DXT1", "DXT3", "DXT5"}) {
        std::string dds = DdsHeader(0x4, code, 0, 0, 0, 0, 0);
        const size_t blockSize = std::strcmp(code, "DXT1") == 0 ? 8 : 16;
        for (size_t i = 0; i < blockSize; ++i)
            dds.push_back(static_cast<char>(i * 31));
        seeds.push_back(std::move(dds));
    }
    std::string rgba = DdsHeader(0x41, nullptr, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    rgba.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    seeds.push_back(std::move(rgba));
    return seeds;
}
