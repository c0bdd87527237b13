/*
 * Runs QL::GraphicsConfig against the headless engine and checks what it reads from the quality
 * file and game.cfg, and what it then applies. A test puts a quality file into a temporary data
 * directory, gets a started section from the fixture, and drives it through setters, Load, Save,
 * engine callbacks or signals. Results are read back from the section and from engine globals: the
 * renderer, the clip planes, the string dictionary and the recorded video mode changes. Those
 * globals outlive a test, so the fixture resets them before and after. Tests end a section with
 * OnGameDeInit before it is replaced or destroyed.
 */
#include "settings/config/GraphicsConfig.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "settings/config/EffectsManager.h"
#include "settings/config/ShadowManager.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/render/VTechniqueConfig.h>
#include <platform/core/render/VVideo.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/engineplugin/VPostProcessingManager.h>

#include <tinyxml.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using QL::GraphicsConfig;

namespace {

// Deliberately unsorted, with 1024x768 at two refresh rates and one size below 800x600, so that
// listing the modes has to sort, merge and drop: six entries become four.
const std::vector<VVideoMode> kSixModes = {{1280, 1024, 60, 32}, {640, 480, 60, 32},  {1024, 768, 60, 32},
                                           {800, 600, 60, 32},   {1024, 768, 75, 32}, {1280, 720, 60, 32}};
// Already sorted and free of duplicates, so the position here is also the resolution index of the
// section: 0 is 800x600, 3 is 1280x1024 and 4 is 1920x1080.
const std::vector<VVideoMode> kFiveModes = {
    {800, 600, 60, 32}, {1024, 768, 60, 32}, {1280, 720, 60, 32}, {1280, 1024, 60, 32}, {1920, 1080, 60, 32}};

// Owns the temporary data directory and at most one section. Tests that need another quality file
// or other video modes must set them up before calling Started(), because the section takes both
// in while it starts.
class GraphicsConfigTest : public testing::Test {
protected:
    // The old data directories go first, so the quality file can only be found in this test's own
    // folder. A fatal assertion here makes GoogleTest skip the test body.
    void SetUp() override {
        m_data = tltest::MakeTempDir("graphics-data");
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.c_str()));
        InstallQualityFile(std::string(TL_SOURCE_DIR) + "/data/XMLData/qualityconfig.xml");
        ResetEngineState();
    }

    // The section goes before the two managers it works with, and the managers before the engine
    // reset, so nothing of this test is left to act on the fresh state. The final clearing has to
    // follow ChangeScreenResolution, since that call is itself a mode change and would otherwise
    // be counted in the next test.
    void TearDown() override {
        m_section.reset();
        QL::ShadowManager::DestroyInstance();
        QL::EffectsManager::DestroyInstance();
        VisFile_cl::RemoveAllDataDirectories();
        ResetEngineState();
        Vision::Video.ChangeScreenResolution(VisVideo_cl::kDefaultXRes, VisVideo_cl::kDefaultYRes, false, 0);
        Vision::Video.ClearModeChanges();
    }

    // Puts back the process-wide values the tests alter. The anisotropy of 1 and the sample count
    // of 4 are starting points that later expectations rely on: 16 after a start shows that a
    // texture level was applied, and 4 samples allow "MSAA4".
    static void ResetEngineState() {
        VVideo::SetHeadlessModes({});
        VisNullRenderer_cl::GetInstance().SetMaxSampleCount(4);
        Vision::Game.GetStringDictionary().Clear();
        VisRenderer_cl::SetMaxAnisotropy(1.0f);
        VisRenderer_cl::SetTextureLODBias(0.0f);
        VisRenderer_cl::SetTextureQuality(0);
        VisRenderContext_cl::GetMainRenderContext()->SetClipPlanes(VisRenderContext_cl::kDefaultNearClip,
                                                                   VisRenderContext_cl::kDefaultFarClip);
        VPostProcessingManager::GlobalManager().SetPostProcessingEffect(nullptr);
        Vision::Video.ClearModeChanges();
    }

    // SetUp has already installed the shipped file, so a test calling this again replaces it.
    // Without overwrite_existing, copy_file would throw on the second call.
    void InstallQualityFile(const std::string& source) {
        std::filesystem::create_directories(m_data + "/XMLData");
        std::filesystem::copy_file(source, m_data + "/XMLData/qualityconfig.xml",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // A section after construction and OnEngineInit, as the configuration manager leaves it before the file.
    GraphicsConfig& Started() {
        // The new section is constructed before the assignment destroys the previous one, so for a
        // moment both exist. Loops therefore call OnGameDeInit on the old section before they come
        // back here. The returned reference is valid until the next call or TearDown.
        m_section = std::make_unique<GraphicsConfig>();
        m_section->OnEngineInit();
        return *m_section;
    }

    // Turns a missing key into "<unset>", which lets EXPECT_STREQ tell three states apart: never
    // written, "true" and "false".
    static const char* Dictionary(const char* key) {
        const char* value = Vision::Game.GetStringDictionary().Get(key);
        return value ? value : "<unset>";
    }

    std::string m_data;
    std::unique_ptr<GraphicsConfig> m_section;
};

// Counts and defaults are checked together because the default is an index into the levels that
// were accepted, not into the settings in the file. With three levels the out-of-range defaults
// end at 2 and 0, the two ends of the list.
TEST_F(GraphicsConfigTest, TheQualityFileVariantsGiveTheirLevels) {
    struct Case {
        const char* file;
        int textureLevels;
        int effectsLevels;
        int textureDefault;
        int effectsDefault;
    };
    const Case cases[] = {
        // The second FX setting lacks ExcludeFallbacks: the first and third become levels 0 and 1.
        {"quality-no-exclude.xml", 3, 2, 2, 1},
        {"quality-default-7.xml", 3, 3, 2, 2},
        {"quality-default-negative.xml", 3, 3, 0, 0},
        // A TextureQuality setting without TextureLODBias is skipped; "default" 2 is clamped to the two read.
        {"quality-texture-missing-bias.xml", 2, 3, 1, 1},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.file);
        // The file is exchanged before Started(), as a section that has read its quality file does
        // not read it again.
        InstallQualityFile(tltest::FixturePath(std::string("settings/graphics/") + testCase.file));
        GraphicsConfig& section = Started();
        EXPECT_TRUE(section.IsQualityFileRead());
        EXPECT_EQ(section.GetTextureLevelCount(), testCase.textureLevels);
        EXPECT_EQ(section.GetEffectsLevelCount(), testCase.effectsLevels);
        EXPECT_EQ(section.GetTextureQuality(), testCase.textureDefault);
        EXPECT_EQ(section.GetGraphicEffects(), testCase.effectsDefault);
        section.OnGameDeInit();
    }
}

// Pins values of the shipped data, so an edit to data/XMLData/qualityconfig.xml can fail here
// without any code change. The counts are asserted fatally because the lines after them index up
// to element 2.
TEST_F(GraphicsConfigTest, TheShippedQualityFileHasThreeLevelsOfEach) {
    GraphicsConfig& section = Started();
    ASSERT_EQ(section.GetTextureLevelCount(), 3);
    EXPECT_EQ(section.GetTextureLevels()[0].maxAnisotropy, 1.0f);
    EXPECT_EQ(section.GetTextureLevels()[0].textureLODBias, 1.0f);
    EXPECT_EQ(section.GetTextureLevels()[2].maxAnisotropy, 16.0f);
    ASSERT_EQ(section.GetEffectsLevelCount(), 3);
    const GraphicsConfig::FxQualityLevel& top = section.GetEffectsLevels()[2];
    EXPECT_EQ(top.farPlane, 60000.0f);
    EXPECT_EQ(top.shadowMode, 3);
    EXPECT_EQ(top.shadowRadius, 2550.0f);
    EXPECT_EQ(top.lightHeight, 5000.0f);
    EXPECT_TRUE(top.postEffects);
    EXPECT_EQ(top.lightDetail, 4);
    EXPECT_EQ(top.multiSampling, 2);
    EXPECT_EQ(top.excludeFallbacks, "");
    EXPECT_EQ(section.GetEffectsLevels()[0].shadowMode, 0);
    EXPECT_FALSE(section.GetEffectsLevels()[0].postEffects);
    // Read once per run: a second read appends nothing.
    section.LoadQualityConfig();
    EXPECT_EQ(section.GetEffectsLevelCount(), 3);
    section.OnGameDeInit();
}

// A bad shadow mode costs the level that one value: it becomes 0, while the level stays in the
// list and keeps its radius of 2550.
TEST_F(GraphicsConfigTest, AShadowModeOutsideTheRangeLeavesTheLevelWithoutShadows) {
    InstallQualityFile(tltest::FixturePath("settings/graphics/quality-shadow-5.xml"));
    GraphicsConfig& section = Started();
    ASSERT_EQ(section.GetEffectsLevelCount(), 3);
    EXPECT_EQ(section.GetEffectsLevels()[1].shadowMode, 0);
    EXPECT_EQ(section.GetEffectsLevels()[1].shadowRadius, 2550.0f);
    section.OnGameDeInit();
}

TEST_F(GraphicsConfigTest, MultiSamplingThreeAndFourApplyAsTwo) {
    InstallQualityFile(tltest::FixturePath("settings/graphics/quality-multisampling-3-4.xml"));
    GraphicsConfig& section = Started();
    // Raised above the 4 set by the fixture, so the renderer's limit cannot be the reason why the
    // result stops at "MSAA4".
    VisNullRenderer_cl::GetInstance().SetMaxSampleCount(8);
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        // Cleared in each round, or a key written while starting or by the previous level could
        // satisfy the check.
        Vision::Game.GetStringDictionary().Clear();
        section.SetGraphicEffects(level, true);
        EXPECT_STREQ(Dictionary("MSAA4"), "true");
        EXPECT_STREQ(Dictionary("MSAA"), "<unset>");
    }
    section.OnGameDeInit();
}

// With no levels read, both the defaults and an explicit level 1 have nothing to index and must
// leave the engine as it was.
TEST_F(GraphicsConfigTest, WithoutTheQualityFileNothingIsApplied) {
    std::filesystem::remove(m_data + "/XMLData/qualityconfig.xml");
    GraphicsConfig& section = Started();
    EXPECT_FALSE(section.IsQualityFileRead());
    EXPECT_EQ(section.GetEffectsLevelCount(), 0);
    // A marker value: neither the 1 from the reset nor the 16 of the top shipped level, so a
    // texture level applied by SetDefaults would be seen.
    VisRenderer_cl::SetMaxAnisotropy(3.0f);
    section.SetDefaults();
    section.SetGraphicEffects(1, true);
    EXPECT_EQ(VisRenderer_cl::GetMaxAnisotropy(), 3.0f);
    EXPECT_STREQ(Dictionary("MSAA"), "<unset>");
    // GetClipPlanes fills both variables; the far plane is the one compared, as the effects levels
    // carry a value for it.
    float nearPlane = 0.0f, farPlane = 0.0f;
    VisRenderContext_cl::GetMainRenderContext()->GetClipPlanes(nearPlane, farPlane);
    EXPECT_EQ(farPlane, VisRenderContext_cl::kDefaultFarClip);
    section.OnGameDeInit();
}

// Traced with kSixModes: 640x480 is dropped, and 1024x768 is kept once at 60 because that entry
// comes before the one at 75. The order is by width and then by height, which puts 1280x720 ahead
// of 1280x1024.
TEST_F(GraphicsConfigTest, EachSizeIsListedOnceWithItsFirstRefreshRateAndSorted) {
    VVideo::SetHeadlessModes(kSixModes);
    GraphicsConfig& section = Started();
    const std::vector<GraphicsConfig::DisplayMode>& modes = section.GetDisplayModes();
    ASSERT_EQ(modes.size(), 4u);
    const int expected[4][2] = {{800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(modes[i].width, expected[i][0]);
        EXPECT_EQ(modes[i].height, expected[i][1]);
        EXPECT_TRUE(modes[i].usable);
    }
    EXPECT_EQ(modes[1].refreshRate, 60);
    section.OnGameDeInit();
}

TEST_F(GraphicsConfigTest, WithoutAModeOfAtLeast800x600OneModeIsStillApplied) {
    struct Case {
        std::vector<VVideoMode> reported;
        int width;
        int height;
    };
    // When every reported size is too small, one of them is still used, here the larger 720x576.
    // When nothing usable is reported, the section supplies 800x600 itself.
    const Case cases[] = {{{{640, 480, 60, 32}, {720, 576, 50, 32}}, 720, 576}, {{}, 800, 600}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.width);
        // An empty list is what ResetEngineState passes to reset the modes, so the case without
        // modes is expressed as a single entry of size 0x0.
        VVideo::SetHeadlessModes(testCase.reported.empty() ? std::vector<VVideoMode>{{0, 0, 0, 16}}
                                                           : testCase.reported);
        // Drops the change made in the previous round; the count of one below must belong to this
        // section.
        Vision::Video.ClearModeChanges();
        GraphicsConfig& section = Started();
        ASSERT_EQ(section.GetDisplayModes().size(), 1u);
        EXPECT_EQ(section.GetCurrentDisplayMode().width, testCase.width);
        // game.cfg without "Graphics": neither Load nor SetDefaults runs, and the game start applies.
        section.OnGameInit();
        ASSERT_EQ(Vision::Video.GetModeChanges().size(), 1u);
        EXPECT_EQ(Vision::Video.GetModeChanges()[0].m_iXRes, testCase.width);
        EXPECT_EQ(Vision::Video.GetModeChanges()[0].m_iYRes, testCase.height);
        // The same OnGameInit also applies the texture quality: the shipped default is level 2,
        // whose anisotropy is 16.
        EXPECT_EQ(VisRenderer_cl::GetMaxAnisotropy(), 16.0f);
        section.OnGameDeInit();
    }
}

// Covers three outcomes of Load: a value out of range is moved to the nearest valid one, a value
// present is taken, and one that is absent or empty leaves what the section had.
TEST_F(GraphicsConfigTest, GameCfgValuesAreClampedAndAbsentOnesKept) {
    struct Case {
        const char* file;
        int resolution;
        int textureQuality;
        int graphicEffects;
        bool fullscreen;
        int refreshRate;
    };
    // The expected resolution 4 is the last index of the five modes. Fullscreen stays true where
    // the file lacks it, which is the section's starting value, and a refresh rate left alone is
    // 0.
    const Case cases[] = {
        {"game-resolution-99.cfg", 4, 1, 0, false, 75},
        {"game-fullscreen-absent.cfg", 1, 1, 2, true, 60},
        // TextureQuality and GraphicEffects clamp to 0..2; an empty RefreshRate keeps its value.
        {"game-texture-quality-7.cfg", 0, 2, 0, true, 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.file);
        // Set before Started() because the resolution is clamped against the section's mode list;
        // another list would give another upper bound than 4.
        VVideo::SetHeadlessModes(kFiveModes);
        TiXmlDocument doc(tltest::FixturePath(std::string("settings/graphics/") + testCase.file).c_str());
        ASSERT_TRUE(doc.LoadFile());
        GraphicsConfig& section = Started();
        section.Load(doc.RootElement()->FirstChildElement("Graphics"));
        EXPECT_EQ(section.GetResolution(), testCase.resolution);
        EXPECT_EQ(section.GetTextureQuality(), testCase.textureQuality);
        EXPECT_EQ(section.GetGraphicEffects(), testCase.graphicEffects);
        EXPECT_EQ(section.IsFullscreen(), testCase.fullscreen);
        EXPECT_EQ(section.GetRefreshRate(), testCase.refreshRate);
        section.OnGameDeInit();
    }
}

// Two values are moved away from their start and three are not. Fullscreen starts as true, so one
// toggle saves "0"; the texture quality 2 and the graphic effects 1 are the defaults of the
// shipped quality file.
TEST_F(GraphicsConfigTest, SaveWritesTheFiveValuesInOrder) {
    GraphicsConfig& section = Started();
    section.OnToggleFullscreen();
    section.SetResolution(2);
    TiXmlElement element("Graphics");
    section.Save(&element);
    std::vector<std::pair<std::string, std::string>> children;
    // Pairs in document order make the comparison cover names, values, order and count at once.
    // GetText returns null for an element without text, which std::string must not be given.
    for (TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        children.emplace_back(child->Value(), child->GetText() ? child->GetText() : "");
    EXPECT_EQ(children, (std::vector<std::pair<std::string, std::string>>{{"Resolution", "2"},
                                                                          {"TextureQuality", "2"},
                                                                          {"GraphicEffects", "1"},
                                                                          {"Fullscreen", "0"},
                                                                          {"RefreshRate", "0"}}));
    section.OnGameDeInit();
}

// Level 2 of the shipped file asks for the multisampling value 2, which means "MSAA4" if the
// renderer can do it. With 2 samples at most it falls back to "MSAA", and with 0 neither key is
// written.
TEST_F(GraphicsConfigTest, MultisamplingFollowsTheRenderersCapability) {
    struct Case {
        int maxSamples;
        const char* msaa;
        const char* msaa4;
    };
    const Case cases[] = {{4, "<unset>", "true"}, {2, "true", "<unset>"}, {0, "<unset>", "<unset>"}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.maxSamples);
        GraphicsConfig& section = Started();
        // Changed after the start on purpose: the capability has to be looked up when the level is
        // applied. The following Clear removes keys written before that.
        VisNullRenderer_cl::GetInstance().SetMaxSampleCount(testCase.maxSamples);
        Vision::Game.GetStringDictionary().Clear();
        section.SetGraphicEffects(2, true);
        EXPECT_STREQ(Dictionary("MSAA"), testCase.msaa);
        EXPECT_STREQ(Dictionary("MSAA4"), testCase.msaa4);
        section.OnGameDeInit();
    }
}

// The second argument of SetGraphicEffects separates the full form from the restricted one: true
// also handles multisampling and post-processing, while false still changes the shadows.
TEST_F(GraphicsConfigTest, TheLowestLevelSwitchesMultisamplingOffAndTheDialogFormSwitchesNothingOn) {
    GraphicsConfig& section = Started();
    // Set beforehand to show that level 0 overwrites a key that is on. It writes "false" to both
    // keys rather than removing them.
    Vision::Game.GetStringDictionary().Set("MSAA", "true");
    section.SetGraphicEffects(0, true);
    EXPECT_STREQ(Dictionary("MSAA"), "false");
    EXPECT_STREQ(Dictionary("MSAA4"), "false");
    float nearPlane = 0.0f, farPlane = 0.0f;
    VisRenderContext_cl::GetMainRenderContext()->GetClipPlanes(nearPlane, farPlane);
    EXPECT_EQ(nearPlane, VisRenderContext_cl::kDefaultNearClip);
    EXPECT_EQ(farPlane, 20000.0f);
    EXPECT_EQ(QL::ShadowManager::GetInstance()->GetShadowMode(), 0);

    // An effect already installed must survive the restricted call, so its pointer is compared
    // afterwards. The smart pointer keeps the object alive for that comparison.
    VSmartPtr<VPostProcessingEffect> effect = new VPostProcessingEffect();
    VPostProcessingManager::GlobalManager().SetPostProcessingEffect(effect);
    // Level 0 has just left "false" under both keys; they must be gone before "<unset>" can prove
    // that nothing was written.
    Vision::Game.GetStringDictionary().Clear();
    section.SetGraphicEffects(2, false);
    EXPECT_EQ(VPostProcessingManager::GlobalManager().GetPostProcessingEffect(), effect.GetPtr());
    EXPECT_FALSE(QL::EffectsManager::GetInstance()->IsPostProcessingEnabled());
    EXPECT_STREQ(Dictionary("MSAA"), "<unset>");
    EXPECT_STREQ(Dictionary("MSAA4"), "<unset>");
    EXPECT_EQ(QL::ShadowManager::GetInstance()->GetShadowMode(), 3);
    VPostProcessingManager::GlobalManager().SetPostProcessingEffect(nullptr);
    section.OnGameDeInit();
}

// Needs an apply first, as that is what commits the values a later revert returns to: 800x600,
// index 0, in fullscreen.
TEST_F(GraphicsConfigTest, RevertRestoresTheCommittedValuesAndReappliesOnlyWhatChanged) {
    VVideo::SetHeadlessModes(kFiveModes);
    GraphicsConfig& section = Started();
    QL::SignalRegistry::GetInstance()->Fire<void>(QL::Signals::ApplyDisplaySetting);
    Vision::Video.ClearModeChanges();

    // The toggle takes effect at once and accounts for the one recorded change. Reverting the flag
    // afterwards restores its value and the count stays at one, so no second mode change is
    // expected from the flag alone.
    QL::SignalRegistry::GetInstance()->Fire<void>(QL::Signals::ToggleFullscreen);
    EXPECT_FALSE(section.IsFullscreen());
    EXPECT_EQ(Vision::Video.GetModeChanges().size(), 1u);
    QL::SignalRegistry::GetInstance()->Fire<void>(QL::Signals::RevertDisplaySetting);
    EXPECT_TRUE(section.IsFullscreen());
    EXPECT_EQ(Vision::Video.GetModeChanges().size(), 1u);

    // Now the resolution differs from the committed one as well. The revert is expected to make a
    // single change that carries both committed values, 800 wide and fullscreen, rather than one
    // per value.
    section.SetResolution(3);
    section.OnToggleFullscreen();
    Vision::Video.ClearModeChanges();
    QL::SignalRegistry::GetInstance()->Fire<void>(QL::Signals::RevertDisplaySetting);
    EXPECT_EQ(section.GetResolution(), 0);
    ASSERT_EQ(Vision::Video.GetModeChanges().size(), 1u);
    EXPECT_EQ(Vision::Video.GetModeChanges()[0].m_iXRes, 800);
    EXPECT_TRUE(Vision::Video.GetModeChanges()[0].m_bFullscreen);

    QL::SignalRegistry::GetInstance()->Fire<void>(QL::Signals::RestartRequired);
    EXPECT_TRUE(section.IsRestartRequired());
    section.OnGameDeInit();
}

TEST_F(GraphicsConfigTest, ARevertBeforeAnyApplyChangesAndAppliesNothing) {
    GraphicsConfig& section = Started();
    Vision::Video.ClearModeChanges();
    // A marker that no tested level uses; if the revert reapplied the texture quality, the default
    // level 2 would replace it with 16.
    VisRenderer_cl::SetMaxAnisotropy(7.0f);
    section.OnRevertDisplaySetting();
    EXPECT_TRUE(section.IsFullscreen());
    EXPECT_EQ(section.GetResolution(), 0);
    EXPECT_EQ(section.GetTextureQuality(), 2);
    EXPECT_EQ(section.GetGraphicEffects(), 1);
    EXPECT_TRUE(Vision::Video.GetModeChanges().empty());
    EXPECT_EQ(VisRenderer_cl::GetMaxAnisotropy(), 7.0f);
    section.OnGameDeInit();
}

// The renderer's number runs against the level: it is the top index minus the level, so with three
// levels, level 0 gives 2 and level 2 gives 0.
TEST_F(GraphicsConfigTest, LowerTextureLevelsDrawTexturesSmaller) {
    GraphicsConfig& section = Started();
    section.OnGameInit();
    EXPECT_EQ(VisRenderer_cl::GetTextureQuality(), 0) << "the default level 2 is the highest";
    const int halvings[3] = {2, 1, 0};
    for (int level : {0, 1, 2}) {
        section.SetTextureQuality(level);
        EXPECT_EQ(VisRenderer_cl::GetTextureQuality(), halvings[level]) << level;
    }
    // Index 3 is one past the end. The renderer keeps the 0 left by level 2, the last round of the
    // loop.
    section.SetTextureQuality(3);
    EXPECT_EQ(VisRenderer_cl::GetTextureQuality(), 0) << "a level outside the list applies nothing";
    section.OnGameDeInit();
}

TEST_F(GraphicsConfigTest, ALoadingReportReappliesTheTextureQualityOnceTheFileWasRead) {
    // Removed before the start, so the section begins without levels and the first progress report
    // has nothing to apply.
    std::filesystem::remove(m_data + "/XMLData/qualityconfig.xml");
    GraphicsConfig& section = Started();
    VisRenderer_cl::SetMaxAnisotropy(7.0f);
    VisProgressDataObject_cl report(&Vision::Callbacks.OnProgress, 2, 50.0f);
    Vision::Callbacks.OnProgress.TriggerCallbacks(&report);
    EXPECT_EQ(VisRenderer_cl::GetMaxAnisotropy(), 7.0f);

    InstallQualityFile(std::string(TL_SOURCE_DIR) + "/data/XMLData/qualityconfig.xml");
    // The failed attempt during the start does not count as the one permitted read, so this call
    // does load the levels.
    section.LoadQualityConfig();
    // A trigger without data counts as a report too.
    Vision::Callbacks.OnProgress.TriggerCallbacks();
    EXPECT_EQ(VisRenderer_cl::GetMaxAnisotropy(), 16.0f);
    section.OnGameDeInit();
}

// HasInstance is used because it only looks, whereas GetInstance would create the manager and make
// the checks meaningless.
TEST_F(GraphicsConfigTest, TheShadowManagerLivesFromEngineInitToGameDeInit) {
    EXPECT_FALSE(QL::ShadowManager::HasInstance());
    GraphicsConfig& section = Started();
    EXPECT_TRUE(QL::ShadowManager::HasInstance());
    section.OnGameDeInit();
    EXPECT_FALSE(QL::ShadowManager::HasInstance());
}

} // namespace
