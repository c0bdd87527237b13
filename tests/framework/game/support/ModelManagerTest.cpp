#include "game/support/ModelManager.h"
#include "settings/saves/SaveGameManager.h"

#include "framework/game/support/KitTestSupport.h"
#include "support/TestEnvironment.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisArchiveVersion.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisProfiling_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <fstream>

namespace {

using kittest::KitWorkdir;
using QL::ModelManager;

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ModelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_work = std::make_unique<KitWorkdir>();
        kittest::TakeReports();
        Vision::GetError().ClearRecords();
    }
    void TearDown() override {
        ModelManager::DestroyInstance();
        QL::SaveGameManager::DestroyInstance();
        QL::LayeredTexture::SetCacheFolder("");
        Vision::TextureManager.PurgeAll();
        kittest::TakeReports();
        m_work.reset();
    }

    ModelManager& Manager() { return *ModelManager::GetInstance(); }

    std::unique_ptr<KitWorkdir> m_work;
};

TEST_F(ModelManagerTest, ConstructionPicksTheCacheFolderAndRegistersTheProfilingGroup) {
    const size_t groups = Vision::GetProfiling().GetGroups().size();
    const size_t elements = Vision::GetProfiling().GetElements().size();
    Manager();
    EXPECT_EQ(QL::LayeredTexture::GetCacheFolder(),
              m_work->Root() + "\\data\\models\\characters\\constructionkit\\_cache\\");
    ASSERT_EQ(Vision::GetProfiling().GetGroups().size(), groups + 1);
    const VisProfiling_cl::Group& group = Vision::GetProfiling().GetGroups().back();
    EXPECT_EQ(group.m_name, "ModelManager");
    const std::vector<VisProfiling_cl::Element>& all = Vision::GetProfiling().GetElements();
    ASSERT_EQ(all.size(), elements + 9);
    std::vector<std::string> names;
    for (size_t i = elements; i < all.size(); ++i) {
        names.push_back(all[i].m_name);
        EXPECT_EQ(all[i].m_iGroup, group.m_iId);
        if (i > elements) {
            EXPECT_EQ(all[i].m_iId, all[i - 1].m_iId + 1);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"preset region forth", "preset region forth A", "preset region forth B",
                                               "preset region forth C", "layered texture merge",
                                               "layered texture merge A", "layered texture merge B",
                                               "layered texture merge C", "layered texture merge D"}));
    EXPECT_EQ(all[elements].m_iParent, -1);
    EXPECT_EQ(all[elements + 1].m_iParent, all[elements].m_iId);
    EXPECT_EQ(all[elements + 8].m_iParent, all[elements + 4].m_iId);
    EXPECT_TRUE(Manager().GetConfigs().empty());
}

TEST_F(ModelManagerTest, PackedDataCachesInTheUserCacheFolder) {
    KitWorkdir::Write(m_work->Root() + "/data.v", "");
    QL::SaveGameManager::GetInstance()->SetCacheFolder("cache");
    const std::string expected = QL::SaveGameManager::GetInstance()->GetCacheFolder();
    Manager();
    EXPECT_EQ(QL::LayeredTexture::GetCacheFolder(), expected);
    QL::SaveGameManager::DestroyInstance();
}

TEST_F(ModelManagerTest, TheScanFollowsTheKitFolders) {
    m_work->Model("noskin.MODEL"); // a config without its _dif.tga
    m_work->File("noskin/r/s.MODEL");
    m_work->Model("body.MODEL");
    m_work->File("body_dif.tga");
    m_work->File("body/empty/.keep");
    std::filesystem::remove(m_work->Kit() + "/body/empty/.keep");
    m_work->Model("body/r1/s1.MODEL");
    for (const char* file : {"X_dif.tga", "X_spec.tga", "X_nm.tga", "Y_nm_dif.dds", "readme.txt", "Z.tga"})
        m_work->File(std::string("body/r1/s1/") + file);
    std::filesystem::create_directories(m_work->Kit() + "/body/r1/s1/W_dif.tga");
    m_work->Model("body/r1/s2.MODEL");
    m_work->File("body/r1/s2/notes.txt");
    m_work->File("body/r1/s3/s3_dif.tga"); // no s3.MODEL beside it

    Manager().LoadConfigs();
    ASSERT_EQ(Manager().GetConfigs().size(), 1u);
    const QL::ModelConfig& body = Manager().GetConfig("body");
    EXPECT_FALSE(Manager().HasConfig("noskin"));
    EXPECT_EQ(body.m_modelFile, "Models\\characters\\constructionkit\\body.MODEL");
    EXPECT_EQ(body.m_baseDiffuseFile, "Models\\characters\\constructionkit\\body_dif.tga");
    ASSERT_EQ(body.m_regions.size(), 2u);
    EXPECT_EQ(body.m_regions[0].m_name, "empty");
    EXPECT_TRUE(body.m_regions[0].m_shapes.empty());
    const QL::ModelRegion& r1 = body.m_regions[1];
    ASSERT_EQ(r1.m_shapes.size(), 2u);
    const QL::ModelShape& s1 = r1.m_shapes[0];
    EXPECT_EQ(s1.m_modelFile, "Models\\characters\\constructionkit\\body\\r1\\s1.MODEL");
    ASSERT_EQ(s1.m_skins.size(), 2u);
    EXPECT_EQ(s1.m_skins[0].m_name, "X");
    EXPECT_EQ(s1.m_skins[0].m_diffuseFile, "Models\\characters\\constructionkit\\body\\r1\\s1\\X_dif.tga");
    EXPECT_EQ(s1.m_skins[0].m_specularFile, "Models\\characters\\constructionkit\\body\\r1\\s1\\X_spec.tga");
    EXPECT_EQ(s1.m_skins[0].m_normalMapFile, "Models\\characters\\constructionkit\\body\\r1\\s1\\X_nm.tga");
    EXPECT_EQ(s1.m_skins[1].m_name, "Y_nm");
    EXPECT_EQ(s1.m_skins[1].m_diffuseFile, "Models\\characters\\constructionkit\\body\\r1\\s1\\Y_nm_dif.dds");
    EXPECT_EQ(s1.m_skins[1].m_normalMapFile, "");
    EXPECT_TRUE(r1.m_shapes[1].m_skins.empty());

    const std::vector<kittest::Report> reports = kittest::TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, QL::REPORT_CHARACTER_SYSTEM);
    EXPECT_TRUE(kittest::Matches(reports[0], "No textures were found for shape 'body/r1/s2'",
                                 "shapeStruct.skins.size() > 0", "QL::ModelManager::LoadConfigsFromDirectoryStructure"))
        << reports[0].text;
}

TEST_F(ModelManagerTest, SettingsTakeTheMostSpecificLevel) {
    m_work->Xml("XMLData/models/ModelConfigs.xml", tltest::FixturePath("models/ModelConfigsLevels.xml"));
    m_work->Model("body.MODEL");
    m_work->File("body_dif.tga");
    m_work->Model("other.MODEL");
    m_work->File("other_dif.tga");
    for (const char* shape : {"body/hair/cut", "body/hair/bad", "body/hair/blank", "body/legs/long", "other/x/y"}) {
        m_work->Model(std::string(shape) + ".MODEL");
        m_work->File(std::string(shape) + "/t_dif.tga");
    }
    Manager().LoadConfigs();
    const struct {
        const char *region, *shape, *config;
        int texIndex;
        const char* style;
    } cases[] = {
        {"hair", "cut", "body", 1, "region"}, {"legs", "long", "body", 2, "config"},  {"x", "y", "other", 3, "global"},
        {"hair", "bad", "body", 0, "region"}, {"hair", "blank", "body", 0, "region"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.shape);
        const QL::ModelShape& shape = Manager().GetShape(entry.config, entry.region, entry.shape);
        EXPECT_EQ(shape.m_textureIndex, entry.texIndex);
        EXPECT_EQ(shape.m_style, entry.style);
        EXPECT_TRUE(shape.m_suppress.empty());
    }
    EXPECT_EQ(Manager().GetKitFolder(), "Models\\characters\\constructionkit");
    EXPECT_EQ(Manager().GetSettings().at("suppress"), "");
    EXPECT_EQ(Manager().GetConfigSetting("none", "no", "nothing", "missing"), "");
}

TEST_F(ModelManagerTest, AMissingRootAttributeEndsTheSettingsWithWhatWasRead) {
    const struct {
        const char* fixture;
        std::map<std::string, std::string> settings;
    } cases[] = {
        {"models/ModelConfigsNoStyle.xml", {}},
        {"models/ModelConfigsNoTexIndex.xml", {{"style", "plain"}}},
        {"models/ModelConfigsNoKitDir.xml", {{"style", "plain"}, {"texIndex", "1"}}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.fixture);
        ModelManager::DestroyInstance();
        EXPECT_FALSE(Manager().LoadModelConfigSettings(tltest::FixturePath(entry.fixture)));
        EXPECT_EQ(Manager().GetSettings(), entry.settings);
    }
    EXPECT_FALSE(Manager().LoadModelConfigSettings("XMLdata\\models\\missing.xml"));
    // LoadConfigs carries on without the file.
    EXPECT_TRUE(Manager().LoadConfigs());
}

TEST_F(ModelManagerTest, LoadingTwiceListsEveryConfigTwice) {
    m_work->SampleKit();
    Manager().LoadConfigs();
    Manager().LoadConfigs();
    ASSERT_EQ(Manager().GetConfigs().size(), 2u);
    QL::ModelConfig& first = const_cast<QL::ModelConfig&>(Manager().GetConfigs()[0]);
    // Only the second copy keeps the region: HasRegion sees it, GetRegion looks only at the first.
    first.m_regions.erase(first.m_regions.begin());
    const std::string region = Manager().GetConfigs()[1].m_regions[0].m_name;
    EXPECT_TRUE(Manager().HasRegion("body", region));
    EXPECT_EQ(Manager().GetRegion("body", region).m_name, "");
    EXPECT_EQ(Manager().FindSkinByKey("body", "").m_name,
              Manager().GetConfigs()[0].m_regions[0].m_shapes[0].m_skins[0].m_name);

    Manager().Clear();
    EXPECT_TRUE(Manager().GetConfigs().empty());
    EXPECT_EQ(Manager().GetModelPath(), "");
    EXPECT_FALSE(Manager().GetSettings().empty());
}

TEST_F(ModelManagerTest, QueriesOfTheSampleKit) {
    m_work->SampleKit();
    ASSERT_TRUE(Manager().LoadConfigs());
    EXPECT_EQ(Manager().GetModelPath(), "Models\\characters\\constructionkit");
    EXPECT_EQ(Manager().GetTexturePath(), "Models\\characters\\constructionkit");
    EXPECT_EQ(Manager().GetRegionCount("body"), 5);
    EXPECT_EQ(Manager().GetRegionCount("nobody"), 0);
    EXPECT_EQ(Manager().GetShapeCount("body", "hair"), 2);
    EXPECT_EQ(Manager().GetShapeCount("body", "tail"), 0);
    EXPECT_EQ(Manager().GetRegionByIndex(0, "body").m_name, "hair");
    EXPECT_EQ(Manager().GetRegionByIndex(9, "body").m_name, "");
    EXPECT_EQ(Manager().GetShapeByIndex(1, "body", "hair").m_name, "hair_02");
    EXPECT_EQ(Manager().GetShapeByIndex(-1, "body", "hair").m_name, "");
    EXPECT_EQ(Manager().GetShapeTexIndex("body", "hair", "hair_02"), 1);
    EXPECT_EQ(Manager().GetShapeTexIndex("body", "hair", "none"), 0);
    EXPECT_EQ(Manager().GetShapeModel("body", "legs", "pants_01"),
              "Models\\characters\\constructionkit\\body\\legs\\pants_01.MODEL");
    EXPECT_EQ(Manager().GetShape("body", "jacket", "jacket_01").m_suppress, (std::vector<std::string>{"shirt"}));
    EXPECT_EQ(Manager().GetShape("body", "jacket", "jacket_01").m_style, "sport");
    EXPECT_TRUE(Manager().HasTexture("body", "hair", "hair_01", "hair_01b"));
    EXPECT_FALSE(Manager().HasTexture("body", "hair", "hair_01", "Hair_01b"));
    EXPECT_FALSE(Manager().HasShape("Body", "hair", "hair_01"));
    EXPECT_EQ(Manager().GetSkin("body", "hair", "hair_01", "hair_01").m_normalMapFile,
              "Models\\characters\\constructionkit\\body\\hair\\hair_01\\hair_01_nm.tga");
    EXPECT_EQ(Manager().GetSkinKey("body", "hair", "hair_01", "hair_01"), "");
    EXPECT_EQ(Manager().FindRegionBySkinKey("body", "").m_name, "hair");
    EXPECT_EQ(Manager().FindShapeBySkinKey("body", "").m_name, "hair_01");
    EXPECT_EQ(Manager().FindSkinByKey("body", "").m_name, "hair_01");
    EXPECT_EQ(Manager().FindSkinByKey("body", "nokey").m_name, "");
    EXPECT_TRUE(kittest::TakeReports().empty());
}

TEST_F(ModelManagerTest, TheTableOfContentsListsEverySkinInOrder) {
    m_work->SampleKit();
    Manager().LoadConfigs();
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile((m_work->Kit() + "/table_of_contents.xml").c_str()));
    const TiXmlDeclaration* declaration = document.FirstChild()->ToDeclaration();
    ASSERT_NE(declaration, nullptr);
    EXPECT_STREQ(declaration->Version(), "1.0");
    EXPECT_STREQ(declaration->Encoding(), "utf-8");
    EXPECT_STREQ(declaration->Standalone(), "yes");
    ASSERT_STREQ(document.RootElement()->Value(), "modelDBContents");
    std::vector<std::string> ids;
    for (const TiXmlElement* item = document.RootElement()->FirstChildElement("item"); item;
         item = item->NextSiblingElement("item"))
        ids.push_back(item->Attribute("id"));
    EXPECT_EQ(ids, (std::vector<std::string>{"body/hair/hair_01/hair_01", "body/hair/hair_01/hair_01b",
                                             "body/hair/hair_02/hair_02", "body/head/head_01/head_01",
                                             "body/jacket/jacket_01/jacket_01", "body/legs/pants_01/pants_01",
                                             "body/shirt/shirt_01/shirt_01"}));
}

TEST_F(ModelManagerTest, ConfigsBinReadsBackTheScannedTableAndRewritesIdentically) {
    m_work->SampleKit();
    ASSERT_TRUE(Manager().LoadConfigs());
    const std::string file = m_work->Kit() + "/configs.bin";
    const std::vector<uint8_t> first = ReadBytes(file);
    ASSERT_GE(first.size(), 8u);
    EXPECT_EQ(first[0], Vision::GetArchiveVersion());
    const std::vector<QL::ModelConfig> scanned = Manager().GetConfigs();

    ModelManager::DestroyInstance();
    ASSERT_TRUE(Manager().LoadConfigs());
    EXPECT_EQ(ReadBytes(file), first);

    // Packed: the table comes from configs.bin alone, over whatever was there.
    KitWorkdir::Write(m_work->Root() + "/data.zip", "");
    ModelManager::DestroyInstance();
    Manager().CreatePreset("p", "body");
    ASSERT_TRUE(Manager().LoadConfigs());
    const std::vector<QL::ModelConfig>& read = Manager().GetConfigs();
    ASSERT_EQ(read.size(), scanned.size());
    std::vector<uint8_t> a, b;
    {
        VArchive archiveA("a", a), archiveB("b", b);
        archiveA << scanned;
        archiveB << read;
        archiveA.Close();
        archiveB.Close();
    }
    EXPECT_EQ(a, b);
    EXPECT_EQ(read[0].m_regions[1].m_shapes[0].m_skins[0].m_diffuseFile,
              "Models\\characters\\constructionkit\\body\\head\\head_01\\head_01_dif.tga");
    EXPECT_TRUE(kittest::TakeReports().empty());
}

TEST_F(ModelManagerTest, MissingKitFilesAreFatalErrorsThatReturn) {
    KitWorkdir::Write(m_work->Root() + "/data.zip", "");
    EXPECT_FALSE(Manager().LoadConfigs());
    ASSERT_FALSE(Vision::GetError().GetFatalErrors().empty());
    EXPECT_EQ(Vision::GetError().GetFatalErrors().back(), "Couldn't open file!");

    std::filesystem::remove(m_work->Root() + "/data.zip");
    Vision::GetError().ClearRecords();
    // The only data directory is not a folder: nowhere to write configs.bin.
    VisFile_cl::RemoveAllDataDirectories();
    EXPECT_FALSE(Manager().LoadConfigs());
    ASSERT_FALSE(Vision::GetError().GetFatalErrors().empty());
    EXPECT_EQ(Vision::GetError().GetFatalErrors().back(), "Couldn't create file!");
}

TEST_F(ModelManagerTest, ACutConfigsBinLeavesTheTableAsItWas) {
    m_work->SampleKit();
    ASSERT_TRUE(Manager().LoadConfigs());
    const std::string file = m_work->Kit() + "/configs.bin";
    std::vector<uint8_t> bytes = ReadBytes(file);
    bytes.resize(bytes.size() / 2);
    KitWorkdir::Write(file, std::string(bytes.begin(), bytes.end()));
    KitWorkdir::Write(m_work->Root() + "/data.zip", "");
    const std::vector<QL::ModelConfig> before = Manager().GetConfigs();
    kittest::TakeReports();
    ASSERT_TRUE(Manager().LoadConfigs());
    EXPECT_EQ(Manager().GetConfigs().size(), before.size());
    EXPECT_EQ(Manager().GetConfigs()[0].m_regions.size(), before[0].m_regions.size());
    const std::vector<kittest::Report> reports = kittest::TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, QL::REPORT_CHARACTER_SYSTEM);
    EXPECT_NE(reports[0].text.find("The model table 'configs.bin' could not be read"), std::string::npos)
        << reports[0].text;
}

TEST_F(ModelManagerTest, TheSaveSectionRoundTripsPresetsAndRefusesWhatItCannotRead) {
    m_work->SampleKit();
    Manager().LoadConfigs();
    Manager().CreatePreset("a", "body");
    Manager().SetPresetRegion("a", "head", "head_01", "head_01");
    Manager().SetPresetScale("a", 1.25f);
    Manager().CreatePreset("b", "body");
    std::vector<uint8_t> bytes;
    {
        VArchive ar("save", bytes);
        ar << Manager();
        ar.Close();
    }
    const std::vector<QL::ModelPreset> saved = Manager().GetPresets();
    Manager().RemovePreset("a");
    {
        VArchive ar("save", bytes.data(), bytes.size());
        ar >> Manager();
        EXPECT_FALSE(ar.IsError());
    }
    ASSERT_EQ(Manager().GetPresets().size(), 2u);
    const QL::ModelPreset& a = Manager().GetPreset("a");
    EXPECT_EQ(a.m_regions, saved[0].m_regions);
    EXPECT_EQ(a.m_textureKeys, (std::vector<std::string>{"body/head/head_01/head_01"}));
    EXPECT_EQ(a.m_models, saved[0].m_models);
    EXPECT_EQ(a.m_scale, 1.25f);
    EXPECT_FALSE(a.m_texturesBuilt);

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool error;
    } cases[] = {
        {"version 0", {0, 0, 0, 0}, false},
        {"a count of 2^31", {1, 0, 0, 0, 0, 0, 0, 0x80}, true},
        {"cut in a record", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40), true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        kittest::TakeReports();
        VArchive ar("save", entry.bytes.data(), entry.bytes.size());
        Manager().Serialize(ar);
        EXPECT_EQ(ar.IsError(), entry.error);
        EXPECT_EQ(Manager().GetPresets().size(), 2u);
        EXPECT_EQ(Manager().GetPreset("a").m_scale, 1.25f);
        EXPECT_EQ(kittest::TakeReports().size(), entry.error ? 1u : 0u);
    }
}

TEST_F(ModelManagerTest, ThePresetTableDoesNotTakeRecordsWhoseEntriesDisagree) {
    QL::ModelPreset broken;
    broken.m_name = "x";
    broken.m_regions = {"head", "hair"};
    broken.m_shapes = {"head_01"};
    std::vector<uint8_t> bytes;
    {
        VArchive ar("save", bytes);
        ar << static_cast<int32_t>(1) << std::vector<QL::ModelPreset>{broken};
        ar.Close();
    }
    VArchive ar("save", bytes.data(), bytes.size());
    Manager().Serialize(ar);
    EXPECT_TRUE(ar.IsError());
    EXPECT_TRUE(Manager().GetPresets().empty());
}

TEST_F(ModelManagerTest, TheLegacyReaderBuildsConfigsLodLevelsAndAliases) {
    m_work->Xml("XMLData/models/Legacy.xml", tltest::FixturePath("models/LegacyModelDB.xml"));
    // Of the LOD files only level 1 of h1 from the region, and the explicit far head, exist.
    KitWorkdir::Write(m_work->Root() + "/data/Models/legacy/man_head_h1_lod1.MODEL", "x");
    KitWorkdir::Write(m_work->Root() + "/data/Models/legacy/far_head.MODEL", "x");
    Manager().CreatePreset("p", "man");
    ASSERT_TRUE(Manager().LoadLegacyModelDB("XMLData\\models\\Legacy.xml"));
    EXPECT_EQ(Manager().GetModelPath(), "Models\\legacy");
    EXPECT_EQ(Manager().GetTexturePath(), "Textures\\legacy");
    EXPECT_EQ(Manager().GetLodSuffix(), "_lod");
    ASSERT_EQ(Manager().GetLodRegions().size(), 1u);
    EXPECT_EQ(Manager().GetLodRegions()[0].m_levels.size(), 2u);
    ASSERT_EQ(Manager().GetConfigs().size(), 1u);

    const QL::ModelConfig& man = Manager().GetConfig("man");
    EXPECT_EQ(man.m_modelFile, "Models\\legacy\\man.MODEL");
    EXPECT_EQ(man.m_baseDiffuseFile, "Textures\\legacy\\man.tga");
    EXPECT_EQ(man.m_aliases, (std::vector<std::string>{"skin_pale", "skin_dark"}));
    const QL::ModelShape& h1 = Manager().GetShape("man", "head", "h1");
    EXPECT_EQ(h1.m_modelFile, "Models\\legacy\\man_head_h1.MODEL");
    EXPECT_EQ(h1.m_textureIndex, 2);
    EXPECT_EQ(h1.m_suppress, (std::vector<std::string>{"hair", "hat"}));
    EXPECT_EQ(h1.m_style, "bald");
    ASSERT_EQ(h1.m_skins.size(), 2u);
    EXPECT_EQ(h1.m_skins[0].m_diffuseFile, "Textures\\legacy\\man_head_pale.tga");
    EXPECT_EQ(h1.m_skins[1].m_diffuseFile, "Textures\\legacy\\dark_skin.tga");
    EXPECT_EQ(h1.m_skins[1].m_key, "skin_dark");
    ASSERT_EQ(h1.m_lodLevels.size(), 2u);
    EXPECT_EQ(h1.m_lodLevels.at(1).m_modelFile, "Models\\legacy\\man_head_h1_lod1");
    // The shape's last lodlevel, whose numbers are no numbers, keeps level 1 and distance 0 and replaces the
    // region's level 1.
    EXPECT_EQ(h1.m_lodLevels.at(1).m_cameraDistance, 0.0f);
    EXPECT_EQ(h1.m_lodLevels.at(4).m_modelFile, "Models\\legacy\\far_head");
    EXPECT_EQ(h1.m_lodLevels.count(3), 0u);
    EXPECT_EQ(Manager().GetShape("man", "head", "h2").m_modelFile, "Models\\legacy\\other_head.MODEL");

    EXPECT_TRUE(Manager().HasAlias("skin_dark", "man"));
    EXPECT_TRUE(Manager().HasAlias("skin_dark", "nobody"));
    EXPECT_FALSE(Manager().HasAlias("skin_blue", "man"));
    EXPECT_TRUE(Manager().PresetConfigHasAlias("p", "skin_pale"));
    EXPECT_EQ(Manager().FindSkinByKey("man", "skin_dark").m_name, "dark");
    EXPECT_EQ(Manager().GetStyleBySkinKey("p", "skin_dark"), "bald");

    EXPECT_FALSE(Manager().LoadLegacyModelDB("XMLData\\models\\missing.xml"));
    EXPECT_TRUE(Manager().GetConfigs().empty());
}

} // namespace
