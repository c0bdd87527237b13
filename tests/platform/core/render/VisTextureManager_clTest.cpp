/*
 * Covers how the texture manager stores uploads, resolves names and falls back when a file can't
 * be loaded. Textures are registered by name in one global manager, while the smart pointers held
 * by a test keep the objects usable after their entry has been replaced. Several checks compare
 * the number of engine log lines before and after a call, so nothing else may log in between.
 */
#include <platform/core/render/VisTextureManager_cl.h>

#include <platform/base/VisBitmap_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Purges before and after a test, because a name left over from another one would be found instead
// of giving the miss or the new entry a test expects.
class VisTextureManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Vision::TextureManager.PurgeAll(); }
    void TearDown() override { Vision::TextureManager.PurgeAll(); }
};

TEST_F(VisTextureManagerTest, LevelsHoldTheirUploadsAndAFifthLevelIsRefused) {
    VSmartPtr<VTextureObject> texture =
        Vision::TextureManager.Create2DTextureObject("t", 512, 256, 4, VTextureLoader_R8G8B8A8, 0);
    EXPECT_EQ(VTextureObject::GetColorDepthFromTextureFormat(VTextureLoader_R8G8B8A8), 32);
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        // Four bytes per pixel, with both sides halved per level: level 3 is 64 by 32 pixels, or
        // 8192 bytes.
        const size_t size = static_cast<size_t>(texture->GetLevelWidth(level)) * texture->GetLevelHeight(level) * 4;
        EXPECT_EQ(size, static_cast<size_t>(512 >> level) * (256 >> level) * 4);
        // A different fill value per level makes the comparison fail if an upload ends up in the
        // wrong level.
        std::vector<uint8_t> pixels(size, static_cast<uint8_t>(level + 1));
        ASSERT_TRUE(texture->UploadDataMipmap(level, pixels.data(), -1));
        EXPECT_EQ(texture->GetLevelData(level), pixels);
    }
    const size_t lines = Vision::GetEngineLog().GetLines().size();
    // This is the size a fifth level would have, 512 >> 4 by 256 >> 4, so the refusal is due to
    // the level index and not to the amount of data.
    std::vector<uint8_t> tiny(32 * 16 * 4);
    EXPECT_FALSE(texture->UploadDataMipmap(4, tiny.data(), -1));
    EXPECT_EQ(Vision::GetEngineLog().GetLines().size(), lines + 1);
    EXPECT_TRUE(texture->GetLevelData(4).empty());
}

// The two names differ only in case and so share one entry, which passes to the second texture.
// The first object stays intact, as its unchanged width shows.
TEST_F(VisTextureManagerTest, ALaterTextureOfTheSameNameReplacesTheEntry) {
    VSmartPtr<VTextureObject> first = Vision::TextureManager.Create2DTextureObject("Hero_Dif_0", 4, 4, 1, 2, 0);
    VSmartPtr<VTextureObject> second = Vision::TextureManager.Create2DTextureObject("hero_dif_0", 8, 8, 1, 2, 0);
    EXPECT_EQ(Vision::TextureManager.FindTexture("hero_dif_0"), second.GetPtr());
    EXPECT_EQ(Vision::TextureManager.Load2DTexture("HERO_DIF_0"), second.GetPtr());
    EXPECT_EQ(first->GetTextureWidth(), 4);

    // Unloading the older one leaves the newer entry; unloading the entry removes it.
    first->EnsureUnloaded();
    EXPECT_EQ(Vision::TextureManager.FindTexture("hero_dif_0"), second.GetPtr());
    second->EnsureUnloaded();
    EXPECT_FALSE(second->IsLoaded());
    EXPECT_EQ(Vision::TextureManager.FindTexture("hero_dif_0"), nullptr);
}

TEST_F(VisTextureManagerTest, LoadDecodesFilesAndFallsBackToWhiteWithOneLogLinePerName) {
    const std::string dir = tltest::MakeTempDir("textures");
    VSmartPtr<VisBitmap_cl> bitmap = new VisBitmap_cl("x", 2, 1);
    // A single marked byte must come back at the same index after saving and decoding.
    bitmap->GetDataPtr()[4] = 77;
    const std::string path = dir + "/img.tga";
    ASSERT_TRUE(bitmap->SaveToFile(path.c_str()));

    VTextureObject* loaded = Vision::TextureManager.Load2DTexture(path.c_str());
    // Failed loads return the white texture, so a different pointer shows that the file was really
    // decoded.
    ASSERT_NE(loaded, Vision::TextureManager.GetPlainWhiteTexture());
    EXPECT_EQ(loaded->GetTextureWidth(), 2);
    EXPECT_EQ(loaded->GetLevelData(0)[4], 77);
    EXPECT_EQ(Vision::TextureManager.FindTexture(path.c_str()), loaded);

    // Two failed loads of the same name follow, but just the first one may add a log line.
    const size_t lines = Vision::GetEngineLog().GetLines().size();
    VTextureObject* white = Vision::TextureManager.GetPlainWhiteTexture();
    EXPECT_EQ(white->GetLevelData(0), (std::vector<uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(Vision::TextureManager.Load2DTexture("missing_dif_0"), white);
    EXPECT_EQ(Vision::TextureManager.Load2DTexture("missing_dif_0"), white);
    EXPECT_EQ(Vision::GetEngineLog().GetLines().size(), lines + 1);

    // A texture registered under that name later is the one found.
    VSmartPtr<VTextureObject> composed = Vision::TextureManager.Create2DTextureObject("missing_dif_0", 1, 1, 1, 2);
    // The earlier failures must not stick to the name, or this would still return white.
    EXPECT_EQ(Vision::TextureManager.Load2DTexture("missing_dif_0"), composed.GetPtr());
}

} // namespace

namespace {

TEST_F(VisTextureManagerTest, EmptyTexturesAreNewEachTimeAndKeepTheirLastTwentyFourBitUpload) {
    VSmartPtr<VTextureObject> spFirst = Vision::TextureManager.CreateEmpty2DTextureObject("frame", 2, 1);
    VSmartPtr<VTextureObject> spSecond = Vision::TextureManager.CreateEmpty2DTextureObject("frame", 2, 1);
    EXPECT_NE(spFirst.GetPtr(), spSecond.GetPtr());
    // Both textures exist side by side, but the name leads to the one created last.
    EXPECT_EQ(spSecond.GetPtr(), Vision::TextureManager.FindTexture("frame"));
    EXPECT_EQ(1, spFirst->GetMipMapLevelCount());
    // Both codes stand for 24 bits, so two pixels take six bytes. The code is also used as the
    // last byte, which makes the second upload differ from the first.
    for (int code : {1, 3}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(24, VTextureObject::GetColorDepthFromTextureFormat(code));
        const unsigned int before = spFirst->GetUpdateCounter();
        std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, static_cast<uint8_t>(code)};
        ASSERT_TRUE(Vision::TextureManager.UploadTexture2D(spFirst, pixels.data(), code));
        // Changing the source after the upload must not reach the texture, which keeps its own
        // copy.
        pixels[0] = 9;
        EXPECT_EQ(code, spFirst->GetTextureFormat());
        EXPECT_EQ(before + 1, spFirst->GetUpdateCounter());
        EXPECT_EQ(std::vector<uint8_t>({1, 2, 3, 4, 5, static_cast<uint8_t>(code)}), spFirst->GetLevelData(0));
    }
    EXPECT_FALSE(Vision::TextureManager.UploadTexture2D(nullptr, nullptr, 1));
}

} // namespace
