#include <platform/base/VisBitmap_cl.h>

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace {

using tltest::MakeTempDir;

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A DDS header for a top level of width x height.
std::vector<uint8_t> DdsHeader(uint32_t width, uint32_t height, uint32_t pfFlags, uint32_t fourCC, uint32_t bits,
                               uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    std::vector<uint8_t> bytes(128, 0);
    std::memcpy(bytes.data(), "DDS ", 4);
    Put32(bytes, 4, 124);
    Put32(bytes, 8, 0x1007);
    Put32(bytes, 12, height);
    Put32(bytes, 16, width);
    Put32(bytes, 76, 32);
    Put32(bytes, 80, pfFlags);
    Put32(bytes, 84, fourCC);
    Put32(bytes, 88, bits);
    Put32(bytes, 92, r);
    Put32(bytes, 96, g);
    Put32(bytes, 100, b);
    Put32(bytes, 104, a);
    return bytes;
}

constexpr uint32_t FourCC(const char* code) {
    return static_cast<uint32_t>(code[0]) | static_cast<uint32_t>(code[1]) << 8 | static_cast<uint32_t>(code[2]) << 16 |
           static_cast<uint32_t>(code[3]) << 24;
}

std::vector<uint8_t> Pixel(const VisBitmap_cl& bitmap, int x, int y) {
    const uint8_t* p = bitmap.GetDataPtr() + (static_cast<size_t>(y) * bitmap.GetWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

class VisBitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vision::File.RemoveAllDataDirectories();
        m_dir = MakeTempDir("bitmap");
    }
    void TearDown() override { Vision::File.RemoveAllDataDirectories(); }

    std::string m_dir;
};

TEST_F(VisBitmapTest, NewBitmapHasZeroedPixels) {
    VSmartPtr<VisBitmap_cl> bitmap = new VisBitmap_cl("x", 3, 2);
    ASSERT_TRUE(bitmap->IsLoaded());
    EXPECT_EQ(bitmap->GetDataSize(), 3u * 2u * 4u);
    for (size_t i = 0; i < bitmap->GetDataSize(); ++i)
        EXPECT_EQ(bitmap->GetDataPtr()[i], 0);
}

TEST_F(VisBitmapTest, SavedTgaReadsBackTopRowFirstAndReloadsAfterFree) {
    VSmartPtr<VisBitmap_cl> bitmap = new VisBitmap_cl("x", 3, 2);
    for (size_t i = 0; i < bitmap->GetDataSize(); ++i)
        bitmap->GetDataPtr()[i] = static_cast<uint8_t>(i * 7 + 1);
    const std::string path = m_dir + "/out.tga";
    ASSERT_TRUE(bitmap->SaveToFile(path.c_str()));

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), 18u + 24u);
    EXPECT_EQ(file[2], 2);
    EXPECT_EQ(file[16], 32);
    EXPECT_EQ(file[17], 0x28);
    EXPECT_EQ(file[18], bitmap->GetDataPtr()[2]); // B first

    VSmartPtr<VisBitmap_cl> loaded = VisBitmap_cl::LoadBitmap(path.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetWidth(), 3);
    EXPECT_EQ(loaded->GetHeight(), 2);
    ASSERT_EQ(loaded->GetDataSize(), bitmap->GetDataSize());
    EXPECT_EQ(std::memcmp(loaded->GetDataPtr(), bitmap->GetDataPtr(), bitmap->GetDataSize()), 0);

    const int decodes = VisBitmap_cl::GetDecodeCount();
    loaded->FreeBitmap();
    EXPECT_FALSE(loaded->IsLoaded());
    EXPECT_EQ(loaded->GetDataPtr(), nullptr);
    ASSERT_TRUE(loaded->EnsureLoaded());
    EXPECT_EQ(VisBitmap_cl::GetDecodeCount(), decodes + 1);
    EXPECT_EQ(std::memcmp(loaded->GetDataPtr(), bitmap->GetDataPtr(), bitmap->GetDataSize()), 0);
}

TEST_F(VisBitmapTest, RelativeNamesResolveThroughTheDataDirectories) {
    VSmartPtr<VisBitmap_cl> bitmap = new VisBitmap_cl("x", 1, 1);
    bitmap->GetDataPtr()[0] = 9;
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.c_str()));
    ASSERT_TRUE(bitmap->SaveToFile("Textures\\A.tga"));
    VSmartPtr<VisBitmap_cl> loaded = VisBitmap_cl::LoadBitmap("textures/a.TGA");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetDataPtr()[0], 9);
}

TEST_F(VisBitmapTest, SaveIntoMissingFolderFailsWithOneLogLine) {
    VSmartPtr<VisBitmap_cl> bitmap = new VisBitmap_cl("x", 1, 1);
    const size_t lines = Vision::GetEngineLog().GetLines().size();
    EXPECT_FALSE(bitmap->SaveToFile((m_dir + "/missing/out.tga").c_str()));
    EXPECT_EQ(Vision::GetEngineLog().GetLines().size(), lines + 1);
}

TEST_F(VisBitmapTest, DecodesUncompressedDdsByChannelMasks) {
    // 32-bit with alpha (A8R8G8B8), then 24-bit (R8G8B8) without.
    std::vector<uint8_t> dds32 = DdsHeader(2, 1, 0x41, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    for (uint8_t byte : {0x30, 0x20, 0x10, 0x80, 0x03, 0x02, 0x01, 0xFF})
        dds32.push_back(byte); // B, G, R, A
    WriteBytes(m_dir + "/a.dds", dds32);
    VSmartPtr<VisBitmap_cl> a = VisBitmap_cl::LoadBitmap((m_dir + "/a.dds").c_str());
    ASSERT_TRUE(a);
    EXPECT_EQ(Pixel(*a, 0, 0), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x80}));
    EXPECT_EQ(Pixel(*a, 1, 0), (std::vector<uint8_t>{0x01, 0x02, 0x03, 0xFF}));

    std::vector<uint8_t> dds24 = DdsHeader(1, 2, 0x40, 0, 24, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    for (uint8_t byte : {0x30, 0x20, 0x10, 0x06, 0x05, 0x04})
        dds24.push_back(byte);
    WriteBytes(m_dir + "/b.dds", dds24);
    VSmartPtr<VisBitmap_cl> b = VisBitmap_cl::LoadBitmap((m_dir + "/b.dds").c_str());
    ASSERT_TRUE(b);
    EXPECT_EQ(Pixel(*b, 0, 0), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0xFF}));
    EXPECT_EQ(Pixel(*b, 0, 1), (std::vector<uint8_t>{0x04, 0x05, 0x06, 0xFF}));
}

TEST_F(VisBitmapTest, DecodesDxt1WithOneBitAlphaAndDxt5) {
    // DXT1 block in three-colour mode (c0 <= c1): index 0 red, 1 blue, 2 their average, 3 transparent.
    std::vector<uint8_t> dxt1 = DdsHeader(4, 4, 0x4, FourCC("DXT1"), 0, 0, 0, 0, 0);
    // c0 blue (0x001F), c1 red (0xF800).
    for (uint8_t byte : {0x1F, 0x00, 0x00, 0xF8})
        dxt1.push_back(byte);
    // Row 0: indices 0, 1, 2, 3; other rows all 0.
    for (uint8_t byte : {0xE4, 0x00, 0x00, 0x00})
        dxt1.push_back(byte);
    WriteBytes(m_dir + "/c.dds", dxt1);
    VSmartPtr<VisBitmap_cl> c = VisBitmap_cl::LoadBitmap((m_dir + "/c.dds").c_str());
    ASSERT_TRUE(c);
    EXPECT_EQ(Pixel(*c, 0, 0), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(*c, 1, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(*c, 2, 0), (std::vector<uint8_t>{127, 0, 127, 255}));
    EXPECT_EQ(Pixel(*c, 3, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Pixel(*c, 3, 3), (std::vector<uint8_t>{0, 0, 255, 255}));

    // DXT5: alpha 255 / 0 in eight-value mode, index 1 gives 0, index 7 gives (1 * 255 + 6 * 0) / 7 = 36.
    std::vector<uint8_t> dxt5 = DdsHeader(4, 4, 0x4, FourCC("DXT5"), 0, 0, 0, 0, 0);
    for (uint8_t byte : {0xFF, 0x00, 0x39, 0x00, 0x00, 0x00, 0x00, 0x00}) // pixel 0: index 1, pixel 1: index 7
        dxt5.push_back(byte);
    // Colours white (0xFFFF) and black; pixel 1 takes index 1.
    for (uint8_t byte : {0xFF, 0xFF, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00})
        dxt5.push_back(byte);
    WriteBytes(m_dir + "/d.dds", dxt5);
    VSmartPtr<VisBitmap_cl> d = VisBitmap_cl::LoadBitmap((m_dir + "/d.dds").c_str());
    ASSERT_TRUE(d);
    EXPECT_EQ(Pixel(*d, 0, 0), (std::vector<uint8_t>{255, 255, 255, 0}));
    EXPECT_EQ(Pixel(*d, 1, 0), (std::vector<uint8_t>{0, 0, 0, 36}));
    EXPECT_EQ(Pixel(*d, 2, 0), (std::vector<uint8_t>{255, 255, 255, 255}));
}

TEST_F(VisBitmapTest, DamagedFilesGiveNullAndOneLogLine) {
    VSmartPtr<VisBitmap_cl> source = new VisBitmap_cl("x", 8, 8);
    const std::string good = m_dir + "/good.tga";
    ASSERT_TRUE(source->SaveToFile(good.c_str()));
    std::ifstream in(good, std::ios::binary);
    std::vector<uint8_t> tga((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> cutTga(tga.begin(), tga.begin() + 18 + 100);

    // RLE: one run packet of 128 pixels claimed, image of 8 x 8 = 64 pixels needs more packets than given.
    std::vector<uint8_t> cutRle(tga.begin(), tga.begin() + 18);
    cutRle[2] = 10;
    cutRle.push_back(0xBF); // run of 64 pixels... then the value is missing
    cutRle.push_back(0x01);

    std::vector<uint8_t> shortDds = DdsHeader(64, 64, 0x4, FourCC("DXT1"), 0, 0, 0, 0, 0);
    shortDds.resize(shortDds.size() + 100);
    std::vector<uint8_t> cubeDds = DdsHeader(4, 4, 0x4, FourCC("DXT1"), 0, 0, 0, 0, 0);
    Put32(cubeDds, 112, 0x200);
    cubeDds.resize(cubeDds.size() + 8);
    std::vector<uint8_t> otherDds = DdsHeader(4, 4, 0x4, FourCC("ATI2"), 0, 0, 0, 0, 0);
    otherDds.resize(otherDds.size() + 16);
    const std::string text = "this is no image at all";
    // A small PNG whose data chunk declares almost 2 GB: refused before the decoder would allocate that much.
    const std::string hugeChunk =
        tltest::ReadTextFile(std::string(TL_SOURCE_DIR) + "/tests/fuzz/corpus/bitmap/huge-idat.png");
    ASSERT_FALSE(hugeChunk.empty());

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut.tga", cutTga},     {"cut_rle.tga", cutRle},
        {"short.dds", shortDds}, {"cube.dds", cubeDds},
        {"other.dds", otherDds}, {"text.tga", std::vector<uint8_t>(text.begin(), text.end())},
        {"empty.png", {}},       {"huge_chunk.png", std::vector<uint8_t>(hugeChunk.begin(), hugeChunk.end())},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::string path = m_dir + "/" + entry.name;
        WriteBytes(path, entry.bytes);
        const size_t lines = Vision::GetEngineLog().GetLines().size();
        EXPECT_EQ(VisBitmap_cl::LoadBitmap(path.c_str()), nullptr);
        EXPECT_EQ(Vision::GetEngineLog().GetLines().size(), lines + 1);
    }
    const size_t lines = Vision::GetEngineLog().GetLines().size();
    EXPECT_EQ(VisBitmap_cl::LoadBitmap((m_dir + "/missing.tga").c_str()), nullptr);
    EXPECT_EQ(Vision::GetEngineLog().GetLines().size(), lines + 1);
}

TEST_F(VisBitmapTest, EveryLoadDecodesAgain) {
    VSmartPtr<VisBitmap_cl> source = new VisBitmap_cl("x", 2, 2);
    const std::string path = m_dir + "/x.tga";
    ASSERT_TRUE(source->SaveToFile(path.c_str()));
    const int before = VisBitmap_cl::GetDecodeCount();
    VSmartPtr<VisBitmap_cl> a = VisBitmap_cl::LoadBitmap(path.c_str());
    VSmartPtr<VisBitmap_cl> b = VisBitmap_cl::LoadBitmap(path.c_str());
    EXPECT_NE(a.GetPtr(), b.GetPtr());
    EXPECT_EQ(VisBitmap_cl::GetDecodeCount(), before + 2);
}

} // namespace
