/*
 * Copies the generated construction kit into a temporary game folder, mounts it before the build's
 * data and runs the character code on it. One test follows a preset from loading through the think
 * and render frames to the draw list, the composed pixels and the cache files. The other loads the
 * same kit twice and compares the configs and pixels of both runs. The managers, caches, mounts
 * and working folder are process-wide, so the fixture builds them up in SetUp and takes them down
 * in TearDown.
 */
#include "game/animation/AnimationConfigManager.h"
#include "game/components/AnimationComponent.h"
#include "game/components/CharacterGraphicsComponent.h"
#include "game/support/LayeredTexture.h"
#include "game/support/ModelManager.h"
#include "settings/saves/SaveGameManager.h"

#include "framework/game/EntityTestSupport.h"
#include "framework/game/support/KitTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/base/VisBitmap_cl.h>
#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/animation/VisSkeleton_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace QL;

namespace {

namespace fs = std::filesystem;

// The kit folder relative to a data directory. The backslashes matter: layer paths built from it
// go into the text that is hashed for the cache file names.
const char* const kKit = "Models\\characters\\constructionkit\\";

// The game's working folder with the generated kit: its own "data" mounted first, the build's working folder's
// data after it for the animations and the sample character.
class CharacterKitTest : public gametest::EntityTest {
protected:
    // Works on a copy of the kit because loading and composing write into it: the table,
    // configs.bin and the _cache folder. The build's own kit stays as generated.
    void SetUp() override {
        gametest::EntityTest::SetUp();
        m_root = tltest::MakeTempDir("kitgame");
        m_previous = fs::current_path();
        const std::string kit = m_root + "/data/Models/characters/constructionkit";
        fs::create_directories(kit);
        fs::copy(std::string(TL_BINARY_DIR) + "/game/data/Models/characters/constructionkit", kit,
                 fs::copy_options::recursive);
        fs::create_directories(m_root + "/data/XMLData/models");
        for (const char* file : {"ModelConfigs.xml", "ModelPresets.xml"})
            fs::copy_file(std::string(TL_SOURCE_DIR) + "/data/XMLData/models/" + file,
                          m_root + "/data/XMLData/models/" + file);
        // Changes the working folder of the whole process, so the old one has to be stored before
        // this line for TearDown to restore.
        fs::current_path(m_root);
        m_mounts = {m_root + "/data", std::string(TL_BINARY_DIR) + "/game/data"};
        for (const std::string& mount : m_mounts)
            ASSERT_TRUE(VisFile_cl::AddDataDirectory(mount.c_str()));
        Vision::TextureManager.PurgeAll();
    }
    // Entities go first, while the managers, models and textures they use still exist. The base
    // TearDown comes last and unregisters the game modules.
    void TearDown() override {
        FreeAllEntities();
        ModelManager::DestroyInstance();
        SaveGameManager::DestroyInstance();
        LayeredTexture::SetCacheFolder("");
        Vision::TextureManager.PurgeAll();
        AnimationConfigManager::DestroyInstance();
        VisModelManager_cl::GlobalManager().UnloadAll();
        VisAnimManager_cl::g_SequenceSetManager.UnloadAll();
        // Runs from the last index down, so that a removal does not shift the entries still to be
        // visited. Directories mounted under other paths stay.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            for (const std::string& mount : m_mounts)
                if (VisFile_cl::GetDataDirectory(i) == mount) {
                    VisFile_cl::RemoveDataDirectory(i);
                    // After the removal index i no longer names the entry just compared, so the
                    // inner loop must stop here.
                    break;
                }
        fs::current_path(m_previous);
        gametest::EntityTest::TearDown();
    }

    std::string Kit() const { return m_root + "/data/Models/characters/constructionkit"; }

    // Returns a set because a directory iterator gives no fixed order. The iterator throws if
    // nothing has created the _cache folder yet.
    std::set<std::string> CacheFiles() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(Kit() + "/_cache"))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The file name is the decimal hash of the texture name and its layer list. Taking the hash
    // from LayeredTexture itself means the tests pin down which layers go into which texture, not
    // the hash function.
    static std::string CacheName(const std::string& texture, const std::vector<std::string>& layers) {
        return std::to_string(LayeredTexture::HashCacheText(LayeredTexture::MakeCacheText(texture, layers))) + ".tga";
    }

    // Expects four bytes per pixel and rows without padding, and does not check the range. In a
    // bitmap 128 wide, pixel (70, 60) starts at byte (60 * 128 + 70) * 4 = 31000.
    static std::vector<uint8_t> Pixel(const VisBitmap_cl& bitmap, int x, int y) {
        const uint8_t* p = bitmap.GetDataPtr() + (static_cast<size_t>(y) * bitmap.GetWidth() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // The expected result of laying pixel s over pixel d. The tests compare bytes exactly, so the
    // float factors and the truncating cast are part of the expectation. With alpha 128, a colour
    // of 100 over 200 gives 99.6 + 50.2 = 149.8, stored as 149; rounding would give 150.
    static std::vector<uint8_t> Blend(std::vector<uint8_t> d, const std::vector<uint8_t>& s) {
        const float keep = static_cast<float>(255 - s[3]) / 255.0f, take = static_cast<float>(s[3]) / 255.0f;
        for (int k = 0; k < 3; ++k)
            d[k] = static_cast<uint8_t>(static_cast<double>(d[k]) * keep + static_cast<double>(s[k]) * take);
        // Alpha is not mixed: the larger one stays, so a half-translucent layer over an opaque one
        // leaves 255.
        d[3] = std::max(d[3], s[3]);
        return d;
    }

    std::string m_root;
    fs::path m_previous;
    // The same strings that were passed to AddDataDirectory, since TearDown finds its entries by
    // comparing paths.
    std::vector<std::string> m_mounts;
};

TEST_F(CharacterKitTest, TheSampleCharacterIsAssembledComposedAndAnimated) {
    ModelManager* models = ModelManager::GetInstance();
    ASSERT_TRUE(models->Load());
    EXPECT_TRUE(fs::exists(Kit() + "/table_of_contents.xml"));
    EXPECT_TRUE(fs::exists(Kit() + "/configs.bin"));
    EXPECT_TRUE(kittest::TakeReports().empty());
    ASSERT_TRUE(models->HasPreset("sample"));
    EXPECT_EQ(models->GetPresetStyle("sample"), "casual");

    GameEntity* hero = CreateEntity("hero", tltest::FixturePath("models/CharacterBlueprint.xml").c_str());
    ASSERT_NE(hero, nullptr);
    auto* character = hero->GetComponentOfType<CharacterGraphicsComponent>();
    auto* animation = hero->GetComponentOfType<AnimationComponent>();
    ASSERT_NE(character, nullptr);
    ASSERT_NE(animation, nullptr);
    // Initialising the entity creates no parts yet; the loop below expects them from its first
    // frame on. The zero bitmask keeps the owner itself from being drawn.
    EXPECT_TRUE(character->GetParts().empty());
    EXPECT_EQ(hero->GetVisibleBitmask(), 0u);

    VisSkeleton_cl* skeleton = hero->GetMesh() ? hero->GetMesh()->GetSkeleton() : nullptr;
    ASSERT_NE(skeleton, nullptr);
    const int spine = skeleton->GetBoneIndexByName("Spine1");
    ASSERT_GE(spine, 0);
    VisVector_cl restTranslation;
    VisQuaternion_cl restRotation;
    // The pose before the first frame, against which the loop detects movement.
    ASSERT_TRUE(hero->GetBoneCurrentLocalSpaceTransformation(spine, restTranslation, restRotation));
    bool moved = false;
    // Thirty steps of 1/30 make one second of animation. Each frame thinks first, then advances
    // the animations, then renders, and only then are the poses compared.
    for (int frame = 0; frame < 30; ++frame) {
        hero->PreThinkFunction();
        hero->ThinkFunction();
        Vision::Animations.UpdateAnimations(1.0f / 30.0f);
        VisNullRenderer_cl::GetInstance().RenderFrame();
        ASSERT_EQ(character->GetParts().size(), 4u);
        VisVector_cl ownerTranslation;
        VisQuaternion_cl ownerRotation;
        hero->GetBoneCurrentLocalSpaceTransformation(spine, ownerTranslation, ownerRotation);
        // Stays true once any frame has turned the spine. Without this check the comparison of
        // parts and owner would also pass if everything stood still in the rest pose.
        moved = moved || !ownerRotation.IsEqual(restRotation, 1e-5f);
        for (const VSmartPtr<SkinnedEntity>& part : character->GetParts()) {
            VisVector_cl translation;
            VisQuaternion_cl rotation;
            // Uses the owner's bone index on the part, which works only while both number their
            // bones alike.
            ASSERT_TRUE(part->GetBoneCurrentLocalSpaceTransformation(spine, translation, rotation));
            EXPECT_TRUE(translation.IsEqual(ownerTranslation, 1e-4f)) << part->GetPartName() << " frame " << frame;
            EXPECT_TRUE(rotation.IsEqual(ownerRotation, 1e-5f)) << part->GetPartName() << " frame " << frame;
        }
    }
    EXPECT_TRUE(moved);
    ASSERT_FALSE(animation->GetRunningSequences().empty());
    EXPECT_EQ(animation->GetRunningSequences()[0]->GetName(), "anim_idle_01");

    // The draw list: the four parts, not the owner, each with its composed texture.
    std::set<std::string> regions;
    VTextureObject* dif0 = Vision::TextureManager.FindTexture("sample_dif_0");
    VTextureObject* dif1 = Vision::TextureManager.FindTexture("sample_dif_1");
    ASSERT_NE(dif0, nullptr);
    ASSERT_NE(dif1, nullptr);
    // Holds the last of the thirty frames. Entries of other kinds are skipped.
    for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D()) {
        if (item.m_kind != "entity")
            continue;
        EXPECT_NE(item.m_pEntity, hero);
        const auto* part = dynamic_cast<const SkinnedEntity*>(item.m_pEntity);
        ASSERT_NE(part, nullptr);
        regions.insert(part->GetPartName());
        ASSERT_EQ(item.m_submeshes.size(), 1u);
        // Hair has a texture set of its own, number 1; head, shirt and legs share set 0. Name and
        // pointer are both compared, so a part cannot pass with another texture of the right name.
        const bool hair = part->GetPartName() == "hair";
        EXPECT_EQ(item.m_submeshes[0].m_textureName, hair ? "sample_dif_1" : "sample_dif_0");
        EXPECT_EQ(item.m_submeshes[0].m_pTexture, hair ? dif1 : dif0);
        EXPECT_NE(item.m_submeshes[0].m_pTexture, Vision::TextureManager.GetPlainWhiteTexture());
    }
    EXPECT_EQ(regions, (std::set<std::string>{"head", "hair", "shirt", "legs"}));

    // Pixels of "sample_dif_0" are the blend of the generated layers: the half-translucent shirt over the body, and
    // the opaque head.
    VSmartPtr<VisBitmap_cl> body = VisBitmap_cl::LoadBitmap((Kit() + "/body_dif.tga").c_str());
    VSmartPtr<VisBitmap_cl> head = VisBitmap_cl::LoadBitmap((Kit() + "/body/head/head_01/head_01_dif.tga").c_str());
    VSmartPtr<VisBitmap_cl> shirt = VisBitmap_cl::LoadBitmap((Kit() + "/body/shirt/shirt_01/shirt_01_dif.tga").c_str());
    ASSERT_TRUE(body && head && shirt);
    const std::vector<uint8_t>& level0 = dif0->GetLevelData(0);
    auto composed = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * 128 + x) * 4;
        return std::vector<uint8_t>{level0[i], level0[i + 1], level0[i + 2], level0[i + 3]};
    };
    // Makes sure that the sampled shirt pixel really is half-translucent, so that the next check
    // exercises the mixing. That check blends body and shirt alone, so head and legs must add
    // nothing at this point.
    EXPECT_EQ(shirt->GetDataPtr()[(60 * 128 + 70) * 4 + 3], 128);
    EXPECT_EQ(composed(70, 60), Blend(Pixel(*body, 70, 60), Pixel(*shirt, 70, 60)));
    // An opaque layer replaces what lies below: with alpha 255 the factors are 0 and 1, and the
    // head pixel comes through unchanged.
    EXPECT_EQ(composed(40, 5), Pixel(*head, 40, 5));
    EXPECT_EQ(dif0->GetMipMapLevelCount(), 2);

    const std::string kit = kKit;
    // The comparison is exact, so a surplus file fails too: there is none for a normal map of set
    // 0 or a specular map of set 1. The layers are listed from the bottom up, body first.
    EXPECT_EQ(CacheFiles(),
              (std::set<std::string>{
                  CacheName("sample_dif_0", {kit + "body_dif.tga", kit + "body\\head\\head_01\\head_01_dif.tga",
                                             kit + "body\\shirt\\shirt_01\\shirt_01_dif.tga",
                                             kit + "body\\legs\\pants_01\\pants_01_dif.tga"}),
                  CacheName("sample_spec_0", {kit + "body\\shirt\\shirt_01\\shirt_01_spec.tga"}),
                  CacheName("sample_dif_1", {kit + "body\\hair\\hair_01\\hair_01_dif.tga"}),
                  CacheName("sample_nm_1", {kit + "body\\hair\\hair_01\\hair_01_nm.tga"}),
              }));
    EXPECT_TRUE(kittest::TakeReports().empty());
}

TEST_F(CharacterKitTest, ASecondRunComposesFromTheCacheAndPackedDataReadsTheTable) {
    ASSERT_TRUE(ModelManager::GetInstance()->Load());
    ModelManager::GetInstance()->BuildPresetTextures("sample");
    // A copy, not a reference, because the texture is purged before the second run.
    const std::vector<uint8_t> composed = Vision::TextureManager.FindTexture("sample_dif_0")->GetLevelData(0);
    std::vector<uint8_t> scanned;
    {
        VArchive ar("scanned", scanned);
        ModelManager::GetInstance()->SerializeConfigs(ar);
        ar.Close();
    }

    // Drops the manager and the textures, so that the second run has to load and build again
    // instead of finding the results of the first.
    ModelManager::DestroyInstance();
    Vision::TextureManager.PurgeAll();
    // The presence of data.zip in the working folder makes the next Load treat the data as packed.
    // The configs it then gets from the table must serialize to the same bytes as the scanned
    // ones.
    kittest::KitWorkdir::Write(m_root + "/data.zip", "");
    ASSERT_TRUE(ModelManager::GetInstance()->Load());
    std::vector<uint8_t> read;
    {
        VArchive ar("read", read);
        ModelManager::GetInstance()->SerializeConfigs(ar);
        ar.Close();
    }
    EXPECT_EQ(read, scanned);

    // Packed data caches in the user folder; this run reads the kit's cache again.
    LayeredTexture::SetCacheFolder(m_root + "\\data\\models\\characters\\constructionkit\\_cache\\");
    // The counter runs on through the whole process, so only the difference counts. Four decodes
    // match the four cache files; the layer lists of those textures name seven images.
    const int decodes = VisBitmap_cl::GetDecodeCount();
    ModelManager::GetInstance()->BuildPresetTextures("sample");
    EXPECT_EQ(VisBitmap_cl::GetDecodeCount(), decodes + 4);
    EXPECT_EQ(Vision::TextureManager.FindTexture("sample_dif_0")->GetLevelData(0), composed);
    EXPECT_TRUE(kittest::TakeReports().empty());
}

} // namespace
