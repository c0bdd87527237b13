/*
 * Composes small generated TGA images through LayeredTexture and checks the resulting pixels, mip
 * levels, cache files and problem reports. A typical test writes its layers into a temporary
 * folder, passes their paths to SetLayers and reads the texture back. The cache folder setting,
 * the texture manager and the report collection are shared across tests, so the fixture resets
 * them on both sides of each one. Composed images are stored under a hash of the texture name and
 * layer paths, which lets a later composition skip the layers.
 */
#include "game/support/LayeredTexture.h"

#include "framework/game/support/KitTestSupport.h"
#include "support/TestEnvironment.h"

#include <platform/base/VFileHelper.h>
#include <platform/core/render/VisTextureManager_cl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

using kittest::WriteImage;
using kittest::WriteSolid;
using QL::LayeredTexture;

// Reads four bytes per pixel from rows stored without padding: (1, 1) in a level 2 pixels wide
// starts at byte (1 * 2 + 1) * 4 = 12. The texture must not be null and the position must lie
// inside the level.
std::vector<uint8_t> PixelOf(const VTextureObject* texture, int level, int x, int y) {
    const std::vector<uint8_t>& data = texture->GetLevelData(level);
    const size_t index = (static_cast<size_t>(y) * texture->GetLevelWidth(level) + x) * 4;
    return {data[index], data[index + 1], data[index + 2], data[index + 3]};
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<VFileEntry> entries;
    VFileHelper::ListDirectory(folder.c_str(), "", entries);
    std::vector<std::string> names;
    for (const VFileEntry& entry : entries)
        names.push_back(entry.m_name);
    return names;
}

class LayeredTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = tltest::MakeTempDir("layers");
        m_cache = tltest::MakeTempDir("cache");
        // The file name is appended directly to the folder, so the separator at the end is needed.
        LayeredTexture::SetCacheFolder(m_cache + "\\");
        Vision::TextureManager.PurgeAll();
        // Discards reports left from earlier work, so that a test counts only its own.
        kittest::TakeReports();
    }
    void TearDown() override {
        LayeredTexture::SetCacheFolder("");
        Vision::TextureManager.PurgeAll();
        kittest::TakeReports();
    }

    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
    std::string m_cache;
};

TEST_F(LayeredTextureTest, BlendsEachPixelByTheLayersAlpha) {
    // In the first row (200 * 127 + 100 * 128) / 255 is about 149.8, and the expected 149 shows
    // that the fraction is cut off, not rounded. Alpha is not blended but takes the larger of the
    // two values, as 100 against 50 shows in the last row.
    const struct {
        const char* name;
        std::vector<uint8_t> work, layer, result;
    } cases[] = {
        {"half alpha truncates", {200, 200, 200, 255}, {100, 100, 100, 128}, {149, 149, 149, 255}},
        {"opaque takes the layer", {200, 10, 30, 255}, {1, 2, 3, 255}, {1, 2, 3, 255}},
        {"transparent keeps the work", {200, 10, 30, 255}, {1, 2, 3, 0}, {200, 10, 30, 255}},
        {"alpha is the larger", {0, 0, 0, 100}, {0, 0, 0, 50}, {0, 0, 0, 100}},
    };
    int index = 0;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each case needs its own names: the cache key is built from names and paths, not from
        // pixels, so a reused set would bring back the previous case's image.
        const std::string base = Path("base" + std::to_string(index) + ".tga");
        const std::string top = Path("top" + std::to_string(index) + ".tga");
        ASSERT_TRUE(WriteSolid(base, 2, 2, entry.work));
        ASSERT_TRUE(WriteSolid(top, 2, 2, entry.layer));
        VSmartPtr<LayeredTexture> texture = new LayeredTexture("blend" + std::to_string(index++));
        texture->SetLayers({base, top});
        ASSERT_NE(texture->GetTexture(), nullptr);
        EXPECT_EQ(PixelOf(texture->GetTexture(), 0, 1, 1), entry.result);
    }
}

TEST_F(LayeredTextureTest, ATransparentLayerAndPixelsOutsideTheRectangleChangeNothing) {
    const std::string base = Path("base.tga"), clear = Path("clear.tga"), dot = Path("dot.tga");
    ASSERT_TRUE(WriteImage(base, 4, 4, [](int x, int y) {
        // Red and green carry the pixel's position, so a shifted or swapped pixel would show up in
        // the comparison.
        return std::vector<uint8_t>{static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 5, 255};
    }));
    ASSERT_TRUE(WriteSolid(clear, 4, 4, {255, 255, 255, 0}));
    // One visible pixel at (2, 1); its rectangle is that pixel alone.
    ASSERT_TRUE(WriteImage(dot, 4, 4, [](int x, int y) {
        // The 77s sit behind zero alpha and must not reach the result.
        return x == 2 && y == 1 ? std::vector<uint8_t>{9, 9, 9, 255} : std::vector<uint8_t>{77, 77, 77, 0};
    }));
    VSmartPtr<LayeredTexture> plain = new LayeredTexture("plain");
    plain->SetLayers({base});
    VSmartPtr<LayeredTexture> overClear = new LayeredTexture("overclear");
    overClear->SetLayers({base, clear});
    EXPECT_EQ(plain->GetTexture()->GetLevelData(0), overClear->GetTexture()->GetLevelData(0));

    VSmartPtr<LayeredTexture> overDot = new LayeredTexture("overdot");
    overDot->SetLayers({base, dot});
    std::vector<uint8_t> expected = plain->GetTexture()->GetLevelData(0);
    // Row 1 of a 4 pixel wide image, column 2, is pixel 6, so the four bytes at offset 24 are
    // replaced.
    std::memcpy(&expected[(1 * 4 + 2) * 4], "\x09\x09\x09\xFF", 4);
    EXPECT_EQ(overDot->GetTexture()->GetLevelData(0), expected);
}

TEST_F(LayeredTextureTest, MipChainStopsAtA64PixelSide) {
    // A further level follows only while both sides are larger than 64. 128x64 therefore ends its
    // chain, while 125x65 still yields 62x32. Odd sides are halved downwards.
    const struct {
        int width, height;
        std::vector<std::pair<int, int>> levels;
    } cases[] = {
        {512, 512, {{512, 512}, {256, 256}, {128, 128}, {64, 64}}},
        {256, 128, {{256, 128}, {128, 64}}},
        {64, 64, {{64, 64}}},
        {250, 130, {{250, 130}, {125, 65}, {62, 32}}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::to_string(entry.width) + "x" + std::to_string(entry.height));
        // The texture name is the same in all cases, so the size in the file name is what keeps
        // their cache entries apart.
        const std::string file =
            Path("mip" + std::to_string(entry.width) + "x" + std::to_string(entry.height) + ".tga");
        ASSERT_TRUE(WriteSolid(file, entry.width, entry.height, {40, 80, 120, 255}));
        VSmartPtr<LayeredTexture> texture = new LayeredTexture("mip");
        texture->SetLayers({file});
        VTextureObject* result = texture->GetTexture();
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->GetMipMapLevelCount(), static_cast<int>(entry.levels.size()));
        EXPECT_EQ(texture->GetMipLevelCount(), static_cast<int>(entry.levels.size()));
        for (size_t level = 0; level < entry.levels.size(); ++level) {
            EXPECT_EQ(result->GetLevelWidth(static_cast<int>(level)), entry.levels[level].first);
            EXPECT_EQ(result->GetLevelHeight(static_cast<int>(level)), entry.levels[level].second);
            EXPECT_EQ(result->GetLevelData(static_cast<int>(level)).size(),
                      static_cast<size_t>(entry.levels[level].first) * entry.levels[level].second * 4);
            // Averaging equal pixels must give the same colour back, so the solid fill is expected
            // unchanged on every level.
            EXPECT_EQ(PixelOf(result, static_cast<int>(level), 0, 0), (std::vector<uint8_t>{40, 80, 120, 255}));
        }
    }
}

TEST_F(LayeredTextureTest, MipLevelsAreTruncatingAveragesOfWhole2x2Blocks) {
    const std::string file = Path("checker.tga");
    // 130 x 130, then 65 x 65 and 32 x 32; columns alternate 0 and 3, so each block averages (0+3+0+3) >> 2 = 1.
    ASSERT_TRUE(WriteImage(file, 130, 130, [](int x, int) {
        const uint8_t v = x % 2 ? 3 : 0;
        return std::vector<uint8_t>{v, v, v, 255};
    }));
    VSmartPtr<LayeredTexture> texture = new LayeredTexture("checker");
    texture->SetLayers({file});
    ASSERT_EQ(texture->GetTexture()->GetMipMapLevelCount(), 3);
    // Both probes read the last pixel of their level. Pixel (31, 31) of the 32 wide level covers
    // columns 62 and 63 of the 65 wide one, so the odd column 64 enters no block.
    EXPECT_EQ(PixelOf(texture->GetTexture(), 1, 64, 64), (std::vector<uint8_t>{1, 1, 1, 255}));
    EXPECT_EQ(PixelOf(texture->GetTexture(), 2, 31, 31), (std::vector<uint8_t>{1, 1, 1, 255}));
}

TEST_F(LayeredTextureTest, CacheNamesHashTheNameAndTheLayersInOrder) {
    // The texture name and the layer paths are joined with underscores, and slashes, backslashes,
    // colons and dots inside them become dashes.
    EXPECT_EQ(LayeredTexture::MakeCacheText("hero_dif_0", {"Models\\characters\\constructionkit\\body_dif.tga"}),
              "hero_dif_0_Models-characters-constructionkit-body_dif-tga");
    EXPECT_EQ(LayeredTexture::MakeCacheText("x", {"a/b:c.d", "e"}), "x_a-b-c-d_e");
    // The numbers are pinned because a cached image is found only through this hash; a different
    // hash function would no longer find files saved earlier.
    EXPECT_EQ(LayeredTexture::HashCacheText("hero_dif_0_Models-characters-constructionkit-body_dif-tga"), 660710706u);
    EXPECT_EQ(LayeredTexture::HashCacheText("hero_dif_1_Models-characters-constructionkit-body_dif-tga"), 648573033u);
    // The last byte is above 127, where signed and unsigned char differ, so this pins how such
    // bytes enter the hash.
    EXPECT_EQ(LayeredTexture::HashCacheText("caf\xE9"), 1256764237u);
    EXPECT_EQ(LayeredTexture::HashCacheText(""), 0u);

    LayeredTexture::SetCacheFolder("C:\\cache\\");
    // The name follows from the texture name and the layer list alone, so the paths need not lead
    // to real files. The number is the hash checked above for the same text.
    LayeredTexture hero("hero_dif_0");
    hero.AddLayer("Models\\characters\\constructionkit\\body_dif.tga");
    EXPECT_EQ(hero.GetCacheFileName(), "C:\\cache\\660710706.tga");

    // The first two hold the same layers in opposite order, which is a different picture because
    // later layers cover earlier ones. The third differs from the first only in its texture name.
    LayeredTexture ab("t"), ba("t"), other("u");
    for (const char* file : {"a.tga", "b.tga"}) {
        ab.AddLayer(file);
        other.AddLayer(file);
    }
    ba.AddLayer("b.tga");
    ba.AddLayer("a.tga");
    EXPECT_NE(ab.GetCacheFileName(), ba.GetCacheFileName());
    EXPECT_NE(ab.GetCacheFileName(), other.GetCacheFileName());
}

TEST_F(LayeredTextureTest, ASecondCompositionLoadsOnlyTheCachedImage) {
    const std::string base = Path("base.tga"), top = Path("top.tga");
    ASSERT_TRUE(WriteSolid(base, 8, 8, {200, 200, 200, 255}));
    ASSERT_TRUE(WriteSolid(top, 8, 8, {100, 100, 100, 128}));
    kittest::ProgressCounter progress;
    VSmartPtr<LayeredTexture> first = new LayeredTexture("cached");
    // The decode counter keeps running across tests, so only differences from this starting value
    // mean anything.
    const int decodes = VisBitmap_cl::GetDecodeCount();
    first->SetLayers({base, top});
    // Both layers are decoded, with one progress callback for each.
    EXPECT_EQ(VisBitmap_cl::GetDecodeCount(), decodes + 2);
    EXPECT_EQ(progress.m_count, 2);
    EXPECT_EQ(progress.m_statuses, (std::vector<int>{0, 0}));
    ASSERT_EQ(ListFiles(m_cache).size(), 1u);
    const std::vector<uint8_t> composed = first->GetTexture()->GetLevelData(0);
    // The list of layers is emptied once they have been composed.
    EXPECT_TRUE(first->GetLayerFiles().empty());

    VSmartPtr<LayeredTexture> second = new LayeredTexture("cached");
    second->SetLayers({base, top});
    // Only one more decode, that of the cached image, where composing again would have taken two.
    EXPECT_EQ(VisBitmap_cl::GetDecodeCount(), decodes + 3);
    EXPECT_EQ(progress.m_count, 3);
    EXPECT_EQ(second->GetTexture()->GetLevelData(0), composed);
    // Both textures carry the same name, and the table entry belongs to the newer one.
    EXPECT_EQ(Vision::TextureManager.FindTexture("cached"), second->GetTexture());
}

TEST_F(LayeredTextureTest, AnEmptyCacheFolderWritesNothing) {
    const std::string base = Path("base.tga");
    ASSERT_TRUE(WriteSolid(base, 4, 4, {1, 2, 3, 255}));
    LayeredTexture::SetCacheFolder("");
    VSmartPtr<LayeredTexture> texture = new LayeredTexture("nocache");
    texture->SetLayers({base});
    ASSERT_NE(texture->GetTexture(), nullptr);
    EXPECT_TRUE(ListFiles(m_cache).empty());
    // The single file is the layer itself, so the composed image was not written next to it
    // either.
    EXPECT_EQ(ListFiles(m_dir).size(), 1u);
}

TEST_F(LayeredTextureTest, ADamagedCacheFileIsComposedAnewAndRewritten) {
    const std::string base = Path("base.tga");
    ASSERT_TRUE(WriteSolid(base, 4, 4, {1, 2, 3, 255}));
    // Never composed; it only works out the cache file name that the texture below, with the same
    // name and layer, will look up.
    LayeredTexture probe("damaged");
    probe.AddLayer(base);
    const std::string cacheFile = VFileHelper::NormalizeSeparators(probe.GetCacheFileName());
    {
        std::ofstream out(cacheFile, std::ios::binary);
        // The length is given explicitly because the data contains zero bytes, at which a plain
        // string write would stop.
        out.write("\0\0\x02\0\0\0\0\0\0\0\0\0\x04\0\x04\0\x20\x28", 18); // header, then no pixels
    }
    VSmartPtr<LayeredTexture> texture = new LayeredTexture("damaged");
    texture->SetLayers({base});
    ASSERT_NE(texture->GetTexture(), nullptr);
    EXPECT_EQ(PixelOf(texture->GetTexture(), 0, 3, 3), (std::vector<uint8_t>{1, 2, 3, 255}));
    // Loading the file from disk again shows that the truncated one was replaced, not merely
    // passed over.
    VSmartPtr<VisBitmap_cl> rewritten = VisBitmap_cl::LoadBitmap(cacheFile.c_str());
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->GetWidth(), 4);
}

TEST_F(LayeredTextureTest, LayersThatDoNotLoadOrDoNotFitAreLeftOutAndReported) {
    const std::string missing = Path("missing.tga"), base = Path("base.tga"), small = Path("small.tga");
    ASSERT_TRUE(WriteSolid(base, 128, 128, {10, 20, 30, 255}));
    ASSERT_TRUE(WriteSolid(small, 64, 64, {250, 250, 250, 255}));
    VSmartPtr<LayeredTexture> texture = new LayeredTexture("faulty");
    // The first layer that loads sets the size. The missing one is passed over, the base makes the
    // texture 128x128, and the 64x64 layer is then the one that does not match.
    texture->SetLayers({missing, base, small});
    ASSERT_NE(texture->GetTexture(), nullptr);
    EXPECT_EQ(texture->GetWidth(), 128);
    EXPECT_EQ(PixelOf(texture->GetTexture(), 0, 10, 10), (std::vector<uint8_t>{10, 20, 30, 255}));

    const std::vector<kittest::Report> reports = kittest::TakeReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].type, QL::REPORT_CHARACTER_SYSTEM);
    EXPECT_TRUE(kittest::Matches(reports[0], "Layer '" + missing + "' of texture 'faulty' could not be loaded",
                                 "bitmap != nullptr", "QL::LayeredTexture::Compose"))
        << reports[0].text;
    EXPECT_TRUE(kittest::Matches(reports[1], "Layer '" + small + "' is 64x64, but texture 'faulty' is 128x128",
                                 "sameSize", "QL::LayeredTexture::Compose"))
        << reports[1].text;
    // Not cached, so a later fix of the files is seen.
    EXPECT_TRUE(ListFiles(m_cache).empty());
}

TEST_F(LayeredTextureTest, NoLoadableLayerGivesNoTexture) {
    VSmartPtr<LayeredTexture> texture = new LayeredTexture("none");
    texture->SetLayers({Path("a.tga"), Path("b.tga")});
    EXPECT_EQ(texture->GetTexture(), nullptr);
    // The layer list is emptied even when nothing could be composed.
    EXPECT_TRUE(texture->GetLayerFiles().empty());
    EXPECT_EQ(Vision::TextureManager.FindTexture("none"), nullptr);
    // One report for each of the two layers that could not be loaded.
    EXPECT_EQ(kittest::TakeReports().size(), 2u);
}

TEST_F(LayeredTextureTest, SetLayersReplacesTheTextureAndItsNameTableEntry) {
    const std::string a = Path("a.tga"), b = Path("b.tga");
    ASSERT_TRUE(WriteSolid(a, 4, 4, {1, 1, 1, 255}));
    ASSERT_TRUE(WriteSolid(b, 8, 8, {2, 2, 2, 255}));
    VSmartPtr<LayeredTexture> texture = new LayeredTexture("swap");
    texture->SetLayers({a});
    // Holding a reference keeps the first texture object alive after it is replaced, so its state
    // can still be queried and its address cannot be reused by the new one.
    VSmartPtr<VTextureObject> old = texture->GetTexture();
    texture->SetLayers({b});
    // The replaced texture is unloaded even though a reference to it remains.
    EXPECT_FALSE(old->IsLoaded());
    EXPECT_NE(texture->GetTexture(), old.GetPtr());
    EXPECT_EQ(texture->GetWidth(), 8);
    EXPECT_EQ(Vision::TextureManager.FindTexture("swap"), texture->GetTexture());
}

} // namespace
