/*
 * Drives the preset functions of ModelManager against a small kit of model and texture files in a
 * temporary work folder. The fixture builds the kit, loads the configs and hands out the one
 * manager instance; tests then fill presets through MakePreset or from XML and compare the stored
 * vectors, the reports raised and the composed textures. A preset keeps its regions, models,
 * texture indices, keys and layers in parallel vectors, so position 0 in one belongs to position 0
 * in the others. Manager, reports and texture table are shared by the whole process and are
 * therefore emptied around each test. Expected paths, indices and counts depend on the content of
 * the sample kit.
 */
#include "game/support/ModelManager.h"

#include "framework/game/support/KitTestSupport.h"
#include "support/TestEnvironment.h"

#include <platform/base/VClipBoardHelper.h>
#include <platform/core/render/VisTextureManager_cl.h>

#include <gtest/gtest.h>

#include <tinyxml.h>

namespace {

using kittest::KitWorkdir;
using QL::ModelManager;

class ModelPresetsTest : public ::testing::Test {
protected:
    // The kit has to be on disk before LoadConfigs looks for it. Reports raised while loading are
    // taken and thrown away, so a test that counts reports sees just its own. If the assertion
    // fails, the test body is skipped but TearDown still runs.
    void SetUp() override {
        m_work = std::make_unique<KitWorkdir>();
        m_work->SampleKit();
        ASSERT_TRUE(Manager().LoadConfigs());
        kittest::TakeReports();
    }
    // The manager goes first, because its presets refer to composed textures and to files of the
    // kit; the texture table is purged next and the work folder is released last.
    void TearDown() override {
        ModelManager::DestroyInstance();
        // The cache folder is static state of LayeredTexture, so destroying the manager does not
        // reset it.
        QL::LayeredTexture::SetCacheFolder("");
        Vision::TextureManager.PurgeAll();
        kittest::TakeReports();
        m_work.reset();
    }

    // Fetches the instance on each call instead of keeping a pointer, since a test may destroy the
    // manager halfway and go on with a new one.
    ModelManager& Manager() { return *ModelManager::GetInstance(); }

    // A preset of the sample kit with the given entries (region, shape, texture).
    void MakePreset(const std::string& name, const std::vector<std::vector<std::string>>& entries) {
        Manager().CreatePreset(name, "body");
        for (const std::vector<std::string>& entry : entries)
            Manager().SetPresetRegion(name, entry[0], entry[1], entry[2]);
        // The suppressed regions must be known before the style is worked out, because a
        // suppressed region does not count towards the style.
        Manager().UpdateSuppressedRegions(name);
        Manager().UpdatePresetStyle(name);
    }

    // Held by pointer so that SetUp and TearDown decide when the work folder comes and goes.
    std::unique_ptr<KitWorkdir> m_work;
};

TEST_F(ModelPresetsTest, TheBrokenPresetsGiveTheirReportsAndKeepWhatTheyCan) {
    // The load succeeds although the file holds bad entries: each problem is reported and the
    // remaining content is still entered.
    ASSERT_TRUE(Manager().LoadModelPresetsFromFile(tltest::FixturePath("models/BrokenPresets.xml")));
    const std::vector<kittest::Report> reports = kittest::TakeReports();
    // Has to be a fatal check, since the lines below index the reports 0 to 3.
    ASSERT_EQ(reports.size(), 4u);
    const char* const function = "QL::ModelManager::AddModelPreset";
    EXPECT_EQ(reports[0].type, QL::REPORT_CK_UNKNOWN_TEXTURE);
    // Matches compares message, checked expression and function name. The expression also passes
    // for the shapes OFF and off, so a region switched off that way raises no texture report.
    EXPECT_TRUE(kittest::Matches(reports[0],
                                 "The preset 'broken' wants to use texture 'body/shirt/shirt_01/shirt_99'. But a file "
                                 "'models\\characters\\constructionkit\\body\\shirt\\shirt_01\\shirt_99_dif.*' is not "
                                 "there.",
                                 "this->HasTexture(configName,regionName,shapeName,textureName) || shapeName == "
                                 "\"OFF\" || shapeName == \"off\"",
                                 function))
        << reports[0].text;
    EXPECT_EQ(reports[1].type, QL::REPORT_CK_UNKNOWN_SHAPE);
    EXPECT_TRUE(kittest::Matches(reports[1],
                                 "The preset 'broken' wants to use shape 'body/head/head_99'. But a file "
                                 "'models\\characters\\constructionkit\\body\\head\\head_99.MODEL' is not there.",
                                 "this->HasShape(configName,regionName,shapeName) || shapeName == \"OFF\" || "
                                 "shapeName == \"off\"",
                                 function))
        << reports[1].text;
    EXPECT_EQ(reports[2].type, QL::REPORT_CK_UNKNOWN_REGION);
    EXPECT_TRUE(kittest::Matches(reports[2],
                                 "The preset 'broken' wants to use region 'body/tail'. But a directory "
                                 "'models\\characters\\constructionkit\\body\\tail' is not there.",
                                 "this->HasRegion(configName,regionName)", function))
        << reports[2].text;
    EXPECT_EQ(reports[3].type, QL::REPORT_CK_UNKNOWN_CONFIG);
    EXPECT_TRUE(kittest::Matches(reports[3],
                                 "The preset 'noconfig' wants to use model 'robot'. But a directory "
                                 "'models\\characters\\constructionkit\\robot' is not there or the base files do not "
                                 "exist or have not the same name as the folder.",
                                 "this->HasConfig(configName)", function))
        << reports[3].text;

    // An unknown config drops the whole preset, whereas an unknown region costs just that one
    // entry.
    EXPECT_FALSE(Manager().HasPreset("noconfig"));
    const QL::ModelPreset& broken = Manager().GetPreset("broken");
    // The missing region is dropped; the unknown shape and texture stay; OFF with a texture is kept with no model;
    // "off" without a texture is not entered.
    EXPECT_EQ(broken.m_regions, (std::vector<std::string>{"head", "shirt", "hair"}));
    // Positions follow m_regions: head has an unknown shape and hair is OFF, so both have an empty
    // model, while shirt has a valid shape and gets its path in spite of the unknown texture.
    EXPECT_EQ(broken.m_models,
              (std::vector<std::string>{"", "Models\\characters\\constructionkit\\body\\shirt\\shirt_01.MODEL", ""}));
    EXPECT_EQ(broken.m_textureIndices, (std::vector<int32_t>{0, 0, 0}));
    // The key is put together from the names as they were given, so OFF appears in it like any
    // other shape.
    EXPECT_EQ(broken.m_textureKeys[2], "body/hair/OFF/hair_01");
    // The two failures leave different traces: the unknown shape of head gives two empty layer
    // names, the unknown texture of shirt gives no layers at all.
    EXPECT_EQ(broken.m_textureLayers[0], (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(broken.m_textureLayers[1].empty());
    EXPECT_EQ(broken.m_scale, 1.0f);
    EXPECT_FALSE(broken.m_texturesBuilt);
    EXPECT_EQ(Manager().GetPreset("emptyscale").m_scale, 1.0f);

    // Both presets named "twice" are kept; lookups and the updates take the first.
    int twice = 0;
    // GetPreset stops at the first match, so the duplicate can only be seen by counting over the
    // table; the comparison adds 1 for a match and 0 otherwise.
    for (const QL::ModelPreset& preset : Manager().GetPresets())
        twice += preset.m_name == "twice";
    EXPECT_EQ(twice, 2);
    EXPECT_EQ(Manager().GetPreset("twice").m_scale, 2.5f);
    EXPECT_EQ(Manager().GetPresetRegionCount("twice"), 1);
    EXPECT_EQ(Manager().GetPresetRegionName(0, "twice"), "head");
    // With one region the valid index is 0; an index past the end gives an empty name, not a
    // failure.
    EXPECT_EQ(Manager().GetPresetRegionName(5, "twice"), "");
    EXPECT_TRUE(Manager().GetPresets().back().m_suppressedRegions.empty());
    EXPECT_EQ(Manager().GetPresets().back().m_style, "");
    // Unlike the lookups, setting the scale reaches every preset of that name, so both go to 3.0.
    Manager().SetPresetScale("twice", 3.0f);
    for (const QL::ModelPreset& preset : Manager().GetPresets()) {
        if (preset.m_name == "twice") {
            EXPECT_EQ(preset.m_scale, 3.0f);
        }
    }
}

TEST_F(ModelPresetsTest, MissingPresetFilesGiveAnEmptyTable) {
    // This preset is there so that the empty table below proves that a failed load clears older
    // presets, and not merely that nothing was ever entered.
    Manager().CreatePreset("old", "body");
    EXPECT_FALSE(Manager().LoadModelPresetsFromFile("XMLdata\\models\\missing.xml"));
    EXPECT_TRUE(Manager().GetPresets().empty());
    EXPECT_FALSE(Manager().LoadModelPresets());
}

TEST_F(ModelPresetsTest, PresetsSaveAndLoadBackWithTwoDecimals) {
    MakePreset("a", {{"head", "head_01", "head_01"}, {"hair", "hair_01", "hair_01b"}});
    Manager().SetPresetScale("a", 1.0f);
    MakePreset("b", {{"legs", "pants_01", "pants_01"}});
    Manager().SetPresetScale("b", 0.875f);
    const TiXmlElement element = Manager().BuildPresetElement(Manager().GetPreset("a"));
    EXPECT_STREQ(element.Attribute("scale"), "1.00");
    EXPECT_STREQ(element.Attribute("config"), "body");

    ASSERT_TRUE(Manager().SaveModelPresets("XMLData\\models\\Saved.xml"));
    // A copy is needed, because the load below replaces the table that GetPresets refers to.
    const std::vector<QL::ModelPreset> saved = Manager().GetPresets();
    ASSERT_TRUE(Manager().LoadModelPresetsFromFile("XMLData\\models\\Saved.xml"));
    // Guards the indexing in the loop, which runs over the saved presets but reads from the loaded
    // ones.
    ASSERT_EQ(Manager().GetPresets().size(), 2u);
    for (size_t i = 0; i < saved.size(); ++i) {
        const QL::ModelPreset& read = Manager().GetPresets()[i];
        EXPECT_EQ(read.m_name, saved[i].m_name);
        EXPECT_EQ(read.m_regions, saved[i].m_regions);
        EXPECT_EQ(read.m_shapes, saved[i].m_shapes);
        EXPECT_EQ(read.m_textures, saved[i].m_textures);
        EXPECT_EQ(read.m_textureKeys, saved[i].m_textureKeys);
        EXPECT_EQ(read.m_models, saved[i].m_models);
    }
    // The scale is left out of the loop because the file keeps two decimals: 0.875 is written as
    // 0.88 and comes back as that.
    EXPECT_FLOAT_EQ(Manager().GetPreset("b").m_scale, 0.88f);
    // Hair is the second entry of the preset, hence index 1. Its layer is a full file path, which
    // loading has to find again from region, shape and texture name.
    EXPECT_EQ(Manager().GetPreset("a").m_textureLayers[1],
              (std::vector<std::string>{"Models\\characters\\constructionkit\\body\\hair\\hair_01\\hair_01b_dif.tga"}));
}

TEST_F(ModelPresetsTest, TheClipboardGetsThePresetElement) {
    MakePreset("a", {{"head", "head_01", "head_01"}});
    Manager().CopyPresetToClipboard("a");
    // The text is the bare element with regions indented by four blanks, with no XML declaration
    // before it and no line break after the closing tag.
    EXPECT_EQ(VClipBoardHelper::GetText(), "<preset name=\"a\" config=\"body\" scale=\"1.00\">\n"
                                           "    <region name=\"head\" shape=\"head_01\" texture=\"head_01\" />\n"
                                           "</preset>");
}

TEST_F(ModelPresetsTest, TheStyleIsCommonOrMixedAndSuppressedRegionsDoNotCount) {
    // A jacket suppresses the shirt region even where the preset has no shirt entry, as "two
    // styles" shows: suppression comes from the jacket's shape alone. A head has no style of its
    // own, so it leaves "casual" as it is and yields an empty style when it stands alone.
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> entries;
        const char* style;
        std::vector<std::string> suppressed;
    } cases[] = {
        {"casual twice",
         {{"shirt", "shirt_01", "shirt_01"}, {"head", "head_01", "head_01"}, {"legs", "pants_01", "pants_01"}},
         "casual",
         {}},
        {"two styles", {{"jacket", "jacket_01", "jacket_01"}, {"legs", "pants_01", "pants_01"}}, "mixed", {"shirt"}},
        {"suppressed shirt",
         {{"shirt", "shirt_01", "shirt_01"}, {"jacket", "jacket_01", "jacket_01"}},
         "sport",
         {"shirt"}},
        {"no styles", {{"head", "head_01", "head_01"}}, "", {}},
    };
    int index = 0;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // All cases share one manager, so each gets its own name, p0 to p3.
        const std::string name = "p" + std::to_string(index++);
        MakePreset(name, entry.entries);
        EXPECT_EQ(Manager().GetPresetStyle(name), entry.style);
        EXPECT_EQ(Manager().GetPreset(name).m_suppressedRegions, entry.suppressed);
    }
}

TEST_F(ModelPresetsTest, SuppressionFollowsEachEntrysOwnShape) {
    // Regions A and B both have shapes "01" and "02"; A's "02" hides C.
    m_work->Xml("XMLData/models/ModelConfigs.xml", tltest::FixturePath("models/ModelConfigsNoStyle.xml"));
    // Every shape gets a model file and one texture named t, so the entries below differ in region
    // and shape only.
    for (const char* shape : {"A/01", "A/02", "B/01", "B/02", "C/01"}) {
        m_work->Model(std::string("body/") + shape + ".MODEL");
        m_work->File(std::string("body/") + shape + "/t_dif.tga");
    }
    // The instance from SetUp has already loaded the former config file. Only a new one picks up
    // the file and the shapes written above.
    ModelManager::DestroyInstance();
    Manager().LoadConfigs();
    // The suppression is put straight into the loaded config, past its const access. This must
    // come before MakePreset, which works out the suppressed regions from it.
    QL::ModelConfig& body = const_cast<QL::ModelConfig&>(Manager().GetConfig("body"));
    for (QL::ModelRegion& region : body.m_regions)
        if (region.m_name == "A")
            region.m_shapes[1].m_suppress = {"C"};
    // Here "02" belongs to B. If the shape name were looked up in A, or in any region that has it,
    // C would wrongly be hidden.
    MakePreset("keeps", {{"A", "01", "t"}, {"B", "02", "t"}, {"C", "01", "t"}});
    EXPECT_TRUE(Manager().GetPreset("keeps").m_suppressedRegions.empty());
    // The counterpart: A itself now wears "02", so C is suppressed.
    MakePreset("hides", {{"A", "02", "t"}, {"B", "01", "t"}, {"C", "01", "t"}});
    EXPECT_EQ(Manager().GetPreset("hides").m_suppressedRegions, (std::vector<std::string>{"C"}));
}

TEST_F(ModelPresetsTest, CyclingWalksEveryVariantAndWraps) {
    MakePreset("p", {{"hair", "hair_01", "hair_01"}, {"head", "head_01", "head_01"}});
    // The walk goes through the textures of a shape before it moves to the next shape. From
    // hair_01/hair_01 it takes three steps to visit hair_01b and hair_02 and arrive back at the
    // start.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"hair_01", "hair_01b"}, {"hair_02", "hair_02"}, {"hair_01", "hair_01"}};
    for (const auto& step : expected) {
        Manager().CyclePresetRegion("p", "hair");
        EXPECT_EQ(Manager().GetPresetRegionShape("p", "hair"), step.first);
        EXPECT_EQ(Manager().GetPresetRegionTexture("p", "hair"), step.second);
        // The next skin's key, empty after a folder scan.
        EXPECT_EQ(Manager().GetPresetTextureKey("p", "hair"), "");
        EXPECT_EQ(Manager().GetPresetRegionModel("p", "hair"),
                  "Models\\characters\\constructionkit\\body\\hair\\" + step.first + ".MODEL");
        // Hair is entry 0 here, and its texture index stays 1 while shape and texture change.
        EXPECT_EQ(Manager().GetPreset("p").m_textureIndices[0], 1);
    }
    // No test line asked for a build, so cycling itself has composed the textures.
    EXPECT_TRUE(Manager().GetPreset("p").m_texturesBuilt);

    // A single skin cycles onto itself; a current skin that is not in the kit empties the entry.
    Manager().CyclePresetRegion("p", "head");
    EXPECT_EQ(Manager().GetPresetRegionTexture("p", "head"), "head_01");
    // SetPresetRegion accepts a texture the kit does not have. The next cycle cannot find it among
    // the variants, so it clears the shape and sets the index to -1, but the entry keeps its place
    // in the vectors.
    Manager().SetPresetRegion("p", "head", "head_01", "gone");
    Manager().CyclePresetRegion("p", "head");
    EXPECT_EQ(Manager().GetPresetRegionShape("p", "head"), "");
    EXPECT_EQ(Manager().GetPreset("p").m_textureIndices[1], -1);
    // A region without an entry is not added by cycling, so the count stays at 2.
    Manager().CyclePresetRegion("p", "legs");
    EXPECT_EQ(Manager().GetPresetRegionCount("p"), 2);
}

TEST_F(ModelPresetsTest, EditingOperations) {
    MakePreset("p", {{"head", "head_01", "head_01"}});
    EXPECT_TRUE(Manager().PresetHasRegion("p", "head"));
    EXPECT_FALSE(Manager().PresetHasRegion("p", "hair"));
    EXPECT_EQ(Manager().GetPresetRegionIndex("p", "hair"), -1);
    // Appends an entry for a region not yet in the preset and builds the textures in the same
    // call.
    Manager().SetPresetRegionAndUpdate("p", "hair", "hair_02", "hair_02");
    EXPECT_EQ(Manager().GetPresetRegionIndex("p", "hair"), 1);
    EXPECT_TRUE(Manager().GetPreset("p").m_texturesBuilt);
    // The region exists by now, so its entry is replaced: the key changes and the count stays at
    // 2.
    Manager().SetPresetRegion("p", "hair", "hair_01", "hair_01");
    EXPECT_EQ(Manager().GetPresetTextureKey("p", "hair"), "body/hair/hair_01/hair_01");
    EXPECT_EQ(Manager().GetPresetRegionCount("p"), 2);

    // An empty key is ignored and leaves the entries alone.
    Manager().SetPresetTextureByKey("p", "");
    EXPECT_EQ(Manager().GetPresetRegionTexture("p", "hair"), "hair_01");

    // Setting the config the preset already has keeps its regions; a different one drops them all,
    // since they belong to the former config.
    Manager().SetPresetConfig("p", "body");
    EXPECT_EQ(Manager().GetPresetRegionCount("p"), 2);
    Manager().SetPresetConfig("p", "other");
    EXPECT_EQ(Manager().GetPresetRegionCount("p"), 0);
    EXPECT_EQ(Manager().GetPreset("p").m_configName, "other");

    Manager().RemovePreset("p");
    EXPECT_FALSE(Manager().HasPreset("p"));
    // Operations on a preset that does not exist change nothing.
    Manager().SetPresetRegion("p", "head", "head_01", "head_01");
    Manager().CyclePresetRegion("p", "head");
    Manager().BuildPresetTextures("p");
    EXPECT_EQ(Manager().GetPresetStyle("p"), "");
    EXPECT_EQ(Manager().GetPresetRegionCount("p"), 0);
    // Looking up an absent preset gives one with an empty name, so callers that need to know must
    // ask HasPreset.
    EXPECT_EQ(Manager().GetPreset("p").m_name, "");
    EXPECT_TRUE(Manager().GetPresets().empty());
}

TEST_F(ModelPresetsTest, TexturesComposePerIndexAndKind) {
    MakePreset("hero",
               {{"head", "head_01", "head_01"}, {"hair", "hair_01", "hair_01"}, {"shirt", "shirt_01", "shirt_01"}});
    // Created after MakePreset, so that it counts the triggers of the build alone.
    kittest::ProgressCounter progress;
    Manager().BuildPresetTextures("hero");
    const QL::ModelPreset& hero = Manager().GetPreset("hero");
    EXPECT_TRUE(hero.m_texturesBuilt);
    // A composed texture is named after preset, kind and index. Index 0 gets diffuse and specular
    // here, index 1 diffuse and normal; other combinations must not leave a texture behind.
    for (const char* name : {"hero_dif_0", "hero_spec_0", "hero_dif_1", "hero_nm_1"})
        EXPECT_NE(Vision::TextureManager.FindTexture(name), nullptr) << name;
    for (const char* name : {"hero_nm_0", "hero_spec_1", "hero_dif_2"})
        EXPECT_EQ(Vision::TextureManager.FindTexture(name), nullptr) << name;
    // Four composed textures of 3 + 1 + 1 + 1 images, then the preset's own trigger.
    EXPECT_EQ(progress.m_count, 7);
    EXPECT_TRUE(kittest::TakeReports().empty());

    // No region entries: texture 0 comes from the base diffuse alone.
    Manager().CreatePreset("bare", "body");
    Manager().BuildPresetTextures("bare");
    // Fatal, because the next line uses the texture. That line reads the first byte of the largest
    // level, which comes from the base image as no region covers it.
    ASSERT_NE(Vision::TextureManager.FindTexture("bare_dif_0"), nullptr);
    EXPECT_EQ(Vision::TextureManager.FindTexture("bare_dif_0")->GetLevelData(0)[0], 100);
}

TEST_F(ModelPresetsTest, ACopyComposesItsOwnTextures) {
    MakePreset("source", {{"head", "head_01", "head_01"}, {"hair", "hair_01", "hair_01"}});
    Manager().SetPresetScale("source", 2.0f);
    MakePreset("target", {});
    Manager().SetPresetScale("target", 0.5f);
    Manager().BuildPresetTextures("source");
    // Keeps the pixels by value, so that later changes to the source texture would show in the
    // comparison.
    const std::vector<uint8_t> sourcePixels = Vision::TextureManager.FindTexture("source_dif_1")->GetLevelData(0);

    // Copying takes over the entries but leaves name and scale of the target. The built flag and
    // the composed textures are not carried over either, as sharing them would let an edit of the
    // copy repaint the source.
    Manager().CopyPreset("source", "target");
    const QL::ModelPreset& target = Manager().GetPreset("target");
    EXPECT_EQ(target.m_name, "target");
    EXPECT_EQ(target.m_scale, 0.5f);
    EXPECT_EQ(target.m_regions, Manager().GetPreset("source").m_regions);
    EXPECT_FALSE(target.m_texturesBuilt);
    EXPECT_EQ(target.m_composed[0][1], nullptr);

    // Changes the hair of the copy and builds it. The source keeps its pixels under its own
    // texture name, and the copy gets different ones under target_dif_1.
    Manager().SetPresetRegionAndUpdate("target", "hair", "hair_02", "hair_02");
    EXPECT_EQ(Vision::TextureManager.FindTexture("source_dif_1")->GetLevelData(0), sourcePixels);
    ASSERT_NE(Vision::TextureManager.FindTexture("target_dif_0"), nullptr);
    ASSERT_NE(Vision::TextureManager.FindTexture("target_dif_1"), nullptr);
    EXPECT_NE(Vision::TextureManager.FindTexture("target_dif_1")->GetLevelData(0), sourcePixels);
}

} // namespace
