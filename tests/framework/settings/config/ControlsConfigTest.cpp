/*
 * Covers the table of binding words behind ControlsConfig: its defaults, its text form and its
 * translation into a GameInputMap. A word sits at index control * 8 + alternative, and zero means
 * unbound. Editing, loading and resetting change the table; the input map follows when
 * ApplyBindings runs or LoadBindings is told to apply. Tests of the map therefore apply first,
 * inject device input, call Frame and then read trigger states. Config and injected input are
 * process-wide, so the fixture resets both around every test.
 */
#include "settings/config/ControlsConfig.h"

#include "game/support/StringUtils.h"

#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputInjection.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using QL::ControlsConfig;
using QL::GameInputMap;

namespace {

class ControlsConfigTest : public ::testing::Test {
protected:
    // Clears injected input and drops the instance, so the next call to Config builds one with the
    // default table.
    void SetUp() override {
        VInputInjection::Reset();
        ControlsConfig::DestroyInstance();
    }
    void TearDown() override {
        ControlsConfig::DestroyInstance();
        VInputInjection::Reset();
    }

    // Creates the instance on first use; the reference is good until DestroyInstance.
    static ControlsConfig& Config() { return *ControlsConfig::GetInstance(); }
    static GameInputMap& Map() { return Config().GetInputMap(); }
    // One input frame. Tests inject first and read after this call, since hits depend on the
    // change from one frame to the next.
    static void Frame() { VInputDeviceManagerPC::Update(); }

    // The (index, word) pairs of a binding text after its version tag; fails the test on a damaged text.
    static std::vector<std::pair<uint32_t, uint32_t>> Entries(const std::string& text) {
        std::vector<std::pair<uint32_t, uint32_t>> entries;
        // The tag is 13 characters long and has no separator after it. "version_1.3.112:1c000027;"
        // is therefore the tag followed by index 12 hex, not a version 1.3.112.
        EXPECT_EQ(text.compare(0, 13, "version_1.3.1"), 0);
        size_t at = 13;
        while (at < text.size()) {
            const size_t colon = text.find(':', at);
            const size_t semicolon = text.find(';', at);
            // A colon behind the semicolon belongs to a later entry, so the current one has none.
            // Stopping here also keeps missing positions out of substr.
            if (colon == std::string::npos || semicolon == std::string::npos || colon > semicolon) {
                ADD_FAILURE() << "damaged entry at " << at << " in " << text;
                break;
            }
            // Both numbers are hexadecimal: "1a:1c000029;" becomes index 26 with the word
            // 0x1C000029.
            entries.emplace_back(uint32_t(std::stoul(text.substr(at, colon - at), nullptr, 16)),
                                 uint32_t(std::stoul(text.substr(colon + 1, semicolon - colon - 1), nullptr, 16)));
            // A well-formed text ends with a semicolon, so the last step lands exactly on its
            // length and ends the loop.
            at = semicolon + 1;
        }
        return entries;
    }

    static std::vector<uint32_t> NonZeroIndexes() {
        std::vector<uint32_t> indexes;
        for (int i = 0; i < ControlsConfig::kNumBindings; ++i) {
            // Zero is the unbound word, which the text form leaves out too.
            if (Config().GetBindings()[size_t(i)] != 0)
                indexes.push_back(uint32_t(i));
        }
        return indexes;
    }
};

class CountingVisitor : public ControlsConfig::BindingVisitor {
public:
    void VisitBinding(int iIndex, uint32_t uiWord) override { visited.emplace_back(iIndex, uiWord); }
    std::vector<std::pair<int, uint32_t>> visited;
};

} // namespace

TEST_F(ControlsConfigTest, FullResetGivesTheSeventySixDefaultWords) {
    const std::string text = Config().SerializeBindings();
    // Index 12 hex is 18 = 2 * 8 + 2, so the text begins with control 2, alternative 2.
    EXPECT_EQ(text.rfind("version_1.3.112:1c000027;1a:1c000029;22:1c000028;28:14000000;", 0), 0u) << text;
    // The last index, 1d7 hex, is 471 = 58 * 8 + 7: control 58, alternative 7.
    const std::string tail = "1d5:14000001;1d6:14000002;1d7:14000003;";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    const auto entries = Entries(text);
    ASSERT_EQ(entries.size(), 76u);
    int padWords = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            // Strictly rising indexes also rule out an index that is written twice.
            EXPECT_LT(entries[i - 1].first, entries[i].first);
        }
        EXPECT_EQ(Config().GetBindings()[entries[i].first], entries[i].second);
        if (ControlsConfig::GetDevice(entries[i].second) == ControlsConfig::BINDING_DEVICE_PAD)
            ++padWords;
    }
    EXPECT_EQ(padWords, 36);
    EXPECT_EQ(int(entries.size()) - padWords, 40);

    // Words the other screens rely on.
    const std::pair<int, uint32_t> known[] = {{18, 0x1C000027},  {193, 0x18000044}, {256, 0x44661110},
                                              {265, 0x48005F5E}, {328, 0x1400000C}, {329, 0x18000086},
                                              {136, 0x1400001F}, {200, 0x24000004}, {201, 0x2800015D}};
    for (const auto& k : known)
        EXPECT_EQ(Config().GetBindings()[size_t(k.first)], k.second) << k.first;
}

TEST_F(ControlsConfigTest, ConstructionDoesNotApply) {
    Config();
    // Building the instance fills the table but touches neither the devices nor the map; that
    // waits for ApplyBindings.
    EXPECT_FALSE(VInputDeviceManagerPC::IsInitialized());
    for (int control = 0; control < GameInputMap::kNumControls; ++control) {
        for (int alternative = 0; alternative < GameInputMap::kNumAlternatives; ++alternative)
            EXPECT_EQ(Map().GetMapping(control, alternative), nullptr);
    }
}

TEST_F(ControlsConfigTest, PadOnlyResetRestoresPadWordsAndKeepsTheOthers) {
    auto& bindings = Config().GetBindings();
    // A copy, because bindings refers to the live table that is changed below.
    const ControlsConfig::Bindings defaults = bindings;
    bindings[41] = 0x18000099;  // a rebound key
    bindings[18] = 0;           // an unbound mouse button
    bindings[43] = 0x1C000029;  // a new mouse word
    bindings[40] = 0x14000005;  // a rebound pad button
    bindings[3] = 0x1400000A;   // a pad word where no default is
    // Top byte 0x25: the device bits still say pad, and the lowest two bits name pad 1 instead of
    // pad 0. The reset must go by the device, not by the pad number.
    bindings[479] = 0x25000004; // a second pad's word
    bindings[478] = 0x0000002A; // device 0: not a pad word
    const ControlsConfig::Bindings before = bindings;

    Config().ResetToDefaults(true);

    for (int i = 0; i < ControlsConfig::kNumBindings; ++i) {
        const uint32_t uiBefore = before[size_t(i)];
        // A slot returns to its default if the word in it or its default belongs to a pad. Looking
        // at one of the two would either leave pad word 3 in place or miss a pad default that had
        // been overwritten by another device.
        if (ControlsConfig::GetDevice(uiBefore) == ControlsConfig::BINDING_DEVICE_PAD ||
            ControlsConfig::GetDevice(defaults[size_t(i)]) == ControlsConfig::BINDING_DEVICE_PAD) {
            EXPECT_EQ(bindings[size_t(i)], defaults[size_t(i)]) << i;
        } else {
            EXPECT_EQ(bindings[size_t(i)], uiBefore) << i;
        }
    }
    // The default here is unbound, so restoring it removes the pad word.
    EXPECT_EQ(bindings[3], 0u);
    EXPECT_EQ(bindings[479], 0u);
    EXPECT_EQ(bindings[40], 0x14000000u);
    // Neither this word nor its default is for the pad, so the rebound key survives.
    EXPECT_EQ(bindings[41], 0x18000099u);
    EXPECT_EQ(bindings[478], 0x2Au);

    Config().ResetToDefaults(false);
    // The reference still shows the live table after both resets, which means they work in place.
    EXPECT_EQ(bindings, defaults);
}

TEST_F(ControlsConfigTest, LoadBindingsReadsEntriesUntilTheFirstDamagedOne) {
    // Index and word take one to eight hex digits of either case. A ninth digit ends the reading
    // even if it is a leading zero, and so do a sign, a space, an "0x", an empty number or a
    // missing semicolon; entries before that point stay. An index outside the table, such as 1e0 =
    // 480, is skipped and reading goes on. A later entry for the same index wins, so "1a:0;"
    // unbinds what an earlier one set.
    const struct {
        const char* szText;
        std::vector<std::pair<uint32_t, uint32_t>> expected;
    } cases[] = {
        {"version_1.3.1", {}},
        {"version_1.3.112:1c000027;zz;1a:1c000029;", {{0x12, 0x1c000027}}},
        {"version_1.3.11e0:18000044;12:1c000027;", {{0x12, 0x1c000027}}},
        {"version_1.3.1ffffffff:1;1a:2;", {{0x1a, 2}}},
        {"version_1.3.11a:1c000029;12:1c0000270;22:1c000028;", {{0x1a, 0x1c000029}}},
        {"version_1.3.11a:1c000029;100000012:1;22:1c000028;", {{0x1a, 0x1c000029}}},
        {"version_1.3.11a:1c000029;12:01c000027;22:1c000028;", {{0x1a, 0x1c000029}}},
        {"version_1.3.11a:1c000029;000000012:1;22:1c000028;", {{0x1a, 0x1c000029}}},
        {"version_1.3.100000012:1c000027;", {{0x12, 0x1c000027}}},
        {"version_1.3.10000001A:1C000029;", {{0x1a, 0x1c000029}}},
        {"version_1.3.11a:1c000029;22:1c000028", {{0x1a, 0x1c000029}}},
        {"version_1.3.11a:1c000029;:5;22:1c000028;", {{0x1a, 0x1c000029}}},
        {"version_1.3.11a:;22:1c000028;", {}},
        {"version_1.3.1 1a:1c000029;", {}},
        {"version_1.3.1-1a:1c000029;", {}},
        {"version_1.3.10x1a:1c000029;", {}},
        {"version_1.3.11a:1c000029;1a:0;22:1c000028;", {{0x22, 0x1c000028}}},
    };
    for (const auto& c : cases) {
        // Loading replaces the whole table, so nothing of the previous case may show up in the
        // next. False leaves the input map alone.
        Config().LoadBindings(c.szText, false);
        std::vector<std::pair<uint32_t, uint32_t>> loaded;
        for (uint32_t index : NonZeroIndexes())
            loaded.emplace_back(index, Config().GetBindings()[index]);
        EXPECT_EQ(loaded, c.expected) << c.szText;
    }
}

TEST_F(ControlsConfigTest, MissingShortOrForeignTextGivesTheFullDefaults) {
    const std::string defaults = Config().SerializeBindings();
    // The tag has to match in full and in case. The bare tag is a different matter: it is valid
    // and gives an empty table, not the defaults.
    const char* const texts[] = {nullptr,
                                 "",
                                 "version_1.3",
                                 "version_1.3.",
                                 "version_1.3.012:1c000027;",
                                 "Version_1.3.1",
                                 "version_1.2.112:1c000027;"};
    for (const char* szText : texts) {
        // A table with a single odd word is loaded first, so the defaults must come from the
        // second call and cannot be left over.
        Config().LoadBindings("version_1.3.112:1;", false);
        Config().LoadBindings(szText, false);
        EXPECT_EQ(Config().SerializeBindings(), defaults) << (szText ? szText : "(null)");
    }
}

TEST_F(ControlsConfigTest, SerializedTextLoadsBackToTheSameTable) {
    auto& bindings = Config().GetBindings();
    // The smallest index is written as plain "0", without padding.
    bindings[0] = 0x7FFFFFFF;
    bindings[479] = 0x8000002A; // bit 31 is not ours, but it travels
    bindings[100] = 0x50000042; // kind 5: kept although it maps nothing
    // Taken as a copy before the reset below wipes the three words.
    const ControlsConfig::Bindings before = bindings;
    const std::string text = Config().SerializeBindings();
    EXPECT_NE(text.find("0:7fffffff;"), std::string::npos);
    EXPECT_NE(text.find("1df:8000002a;"), std::string::npos);

    // The defaults are put back in between, so that the words can only return through the text.
    Config().ResetToDefaults(false);
    Config().LoadBindings(text.c_str(), false);
    EXPECT_EQ(bindings, before);
}

TEST_F(ControlsConfigTest, ForEachBindingVisitsNonZeroWordsInIndexOrder) {
    CountingVisitor visitor;
    Config().ForEachBinding(visitor);
    ASSERT_EQ(visitor.visited.size(), 76u);
    EXPECT_EQ(visitor.visited.front(), (std::pair<int, uint32_t>(18, 0x1C000027)));
    // 471 is 1d7 hex, the same last entry the serialized text ends with.
    EXPECT_EQ(visitor.visited.back(), (std::pair<int, uint32_t>(471, 0x14000003)));
    for (size_t i = 1; i < visitor.visited.size(); ++i)
        EXPECT_LT(visitor.visited[i - 1].first, visitor.visited[i].first);
}

TEST_F(ControlsConfigTest, ApplyInitialisesTheDevicesOnEveryCall) {
    for (int i = 0; i < 2; ++i) {
        // Clears the initialised state, so the second round shows that ApplyBindings sets the
        // devices up again and not just the first time.
        VInputDeviceManagerPC::Reset();
        Config().ApplyBindings();
        ASSERT_TRUE(VInputDeviceManagerPC::IsInitialized());
        const auto& arguments = VInputDeviceManagerPC::GetInitArguments();
        EXPECT_EQ(arguments.iArg0, 2);
        EXPECT_EQ(arguments.iArg1, 2);
        EXPECT_TRUE(arguments.bArg2);
        EXPECT_TRUE(arguments.bArg3);
        EXPECT_TRUE(arguments.bArg4);
    }
}

TEST_F(ControlsConfigTest, DefaultKeysDriveTheirControls) {
    Config().ApplyBindings();

    VInputInjection::KeyDown(CT_KB_LSHIFT);
    Frame();
    // One key may serve several controls: the default table has Left Shift on both 24 and 40.
    EXPECT_EQ(Map().GetTriggerState(24), 1.f);
    EXPECT_EQ(Map().GetTriggerState(40), 1.f);
    VInputInjection::KeyUp(CT_KB_LSHIFT);
    Frame();
    EXPECT_EQ(Map().GetTriggerState(24), 0.f);

    VInputInjection::KeyDown(CT_KB_RIGHT);
    Frame();
    EXPECT_EQ(Map().GetTriggerState(32), 1.f);
    EXPECT_EQ(Map().GetTriggerState(7), 1.f);
    VInputInjection::KeyUp(CT_KB_RIGHT);
    VInputInjection::KeyDown(CT_KB_UP);
    Frame();
    Frame();
    EXPECT_EQ(Map().GetTriggerState(32), 0.f);
    // Index 265 = 33 * 8 + 1 holds an axis over two keys, and Up is its negative side. Control 5
    // has Up as a plain value and reads +1.
    EXPECT_EQ(Map().GetTriggerState(33), -1.f);
    EXPECT_EQ(Map().GetTriggerState(5), 1.f);

    VInputInjection::MouseButtonDown(CT_MOUSE_LEFT_BUTTON);
    VInputInjection::MouseButtonDown(CT_MOUSE_RIGHT_BUTTON);
    Frame();
    EXPECT_EQ(Map().GetTriggerState(2), 1.f);
    EXPECT_EQ(Map().GetTriggerState(3), 1.f);
    // Guards against a button also driving the neighbouring control.
    EXPECT_EQ(Map().GetTriggerState(4), 0.f);
}

TEST_F(ControlsConfigTest, EscapeReleaseHitsOnceInItsFrame) {
    Config().ApplyBindings();
    for (int control : {9, 25}) {
        std::string hits;
        // One letter is one frame: d presses the key, u releases it and a dot changes nothing.
        for (char step : std::string("d.u..")) {
            if (step == 'd')
                VInputInjection::KeyDown(CT_KB_ESCAPE);
            if (step == 'u')
                VInputInjection::KeyUp(CT_KB_ESCAPE);
            Frame();
            hits += Map().GetTriggerState(control) == 1.f ? '1' : '0';
            // The second read in the same frame is intended: a hit is used up by the first read.
            hits += Map().GetTriggerState(control) == 1.f ? '1' : '0';
        }
        // Two digits a frame. The single 1 is the first read of the third frame, the one with the
        // release; the press and the held key give nothing.
        EXPECT_EQ(hits, "0000100000") << control;
    }
}

TEST_F(ControlsConfigTest, PadStickAxisUsesTheScaleAsDeadZone) {
    Config().ApplyBindings();
    VInputInjection::PadConnect(0, 0x045e028e);
    const struct {
        float fRight;
        float fExpected;
    } cases[] = {{0.3f, 0.f}, {0.9f, 0.9f}, {0.f, 0.f}};
    for (const auto& c : cases) {
        VInputInjection::PadControl(0, CT_PAD_LEFT_THUMB_STICK_RIGHT, c.fRight);
        Frame();
        EXPECT_FLOAT_EQ(Map().GetTriggerState(32), c.fExpected) << c.fRight;
    }
    VInputInjection::PadControl(0, CT_PAD_LEFT_THUMB_STICK_UP, 0.5f);
    Frame();
    // 0.5 is beyond the dead zone of 0.4, and up is the negative direction.
    EXPECT_FLOAT_EQ(Map().GetTriggerState(33), -0.5f);
    // Control 5 alternative 2 is a value word with scale 0: no dead zone.
    EXPECT_FLOAT_EQ(Map().GetTriggerState(5), 0.5f);
}

TEST_F(ControlsConfigTest, WordsMapByDeviceKindAndExtraBits) {
    // Empties the table, so that the words below are the only ones to be mapped.
    Config().LoadBindings("version_1.3.1", false);
    auto& bindings = Config().GetBindings();
    // The words read as follows: bits 28 to 30 give the kind, bits 26 and 27 the device, bits 24
    // and 25 the pad number, bits 16 to 23 the dead zone in 255ths, and the low byte the control.
    // For an axis, bits 8 to 15 hold the second control; for a hit, bits 8 and 9 choose the hit
    // type. Thus 0x17330005 is a value on control 5 of pad 3 with dead zone 51 / 255 = 0.2.
    const struct {
        uint32_t uiWord;
        VInputMap::MappingKind eKind;
        IVInputDevice* pDevice;
        int iControl;
        int iSecondControl;
        float fDeadZone;
        int iHitType;
    } cases[] = {
        {0x1C000027, VInputMap::MAPPING_VALUE, &VInputDeviceManagerPC::GetMouse(), 39, 0, 0.f, 0},
        {0x18FF0044, VInputMap::MAPPING_VALUE, &VInputDeviceManagerPC::GetKeyboard(), 68, 0, 1.f, 0},
        {0x17330005, VInputMap::MAPPING_VALUE, &VInputDeviceManagerPC::GetPad(3), 5, 0, 51.f / 255.f, 0},
        {0x44661110, VInputMap::MAPPING_AXIS, &VInputDeviceManagerPC::GetPad(0), 16, 17, 0.4f, 0},
        {0x2866005D, VInputMap::MAPPING_SINGLE_HIT, &VInputDeviceManagerPC::GetKeyboard(), 93, 0, 0.f, 1},
        {0x2800015D, VInputMap::MAPPING_SINGLE_HIT, &VInputDeviceManagerPC::GetKeyboard(), 93, 0, 0.f, 2},
        {0x2800025D, VInputMap::MAPPING_SINGLE_HIT, &VInputDeviceManagerPC::GetKeyboard(), 93, 0, 0.f, 3},
        {0x2800035D, VInputMap::MAPPING_SINGLE_HIT, &VInputDeviceManagerPC::GetKeyboard(), 93, 0, 0.f, 2},
        {0x3500020B, VInputMap::MAPPING_SINGLE_HIT_PER_FRAME, &VInputDeviceManagerPC::GetPad(1), 11, 0, 0.f, 3},
        {0x3C000029, VInputMap::MAPPING_SINGLE_HIT_PER_FRAME, &VInputDeviceManagerPC::GetMouse(), 41, 0, 0.f, 1},
    };
    // A step of 8 puts each word at alternative 0 of its own control, so case i is found at
    // control i, slot 0.
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        bindings[i * 8] = cases[i].uiWord;
    Config().ApplyBindings();
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const auto& c = cases[i];
        const VInputMap::Mapping* pMapping = Map().GetMapping(int(i), 0);
        ASSERT_NE(pMapping, nullptr) << std::hex << c.uiWord;
        EXPECT_EQ(pMapping->eKind, c.eKind) << std::hex << c.uiWord;
        EXPECT_EQ(pMapping->pDevice, c.pDevice) << std::hex << c.uiWord;
        EXPECT_EQ(pMapping->iControl, c.iControl) << std::hex << c.uiWord;
        if (c.eKind == VInputMap::MAPPING_AXIS) {
            EXPECT_EQ(pMapping->iSecondControl, c.iSecondControl);
        }
        // The dead zone matters for values and axes, the hit type for the two hit kinds.
        // 0x2866005D shows the split: its scale byte is set but is not compared.
        if (c.eKind == VInputMap::MAPPING_VALUE || c.eKind == VInputMap::MAPPING_AXIS) {
            EXPECT_FLOAT_EQ(pMapping->fDeadZone, c.fDeadZone) << std::hex << c.uiWord;
        } else {
            EXPECT_EQ(pMapping->iHitType, c.iHitType) << std::hex << c.uiWord;
        }
    }
}

TEST_F(ControlsConfigTest, BothHitBitsActAsReleaseHit) {
    // b0 hex is 176 = 22 * 8, so the word belongs to control 22. Its bits 8 and 9 are both set,
    // and bit 8 decides.
    Config().LoadBindings("version_1.3.1b0:2800035d;", true);
    std::string hits;
    for (char step : std::string("d.u.")) {
        if (step == 'd')
            VInputInjection::KeyDown(CT_KB_ESCAPE);
        if (step == 'u')
            VInputInjection::KeyUp(CT_KB_ESCAPE);
        Frame();
        hits += Map().GetTriggerState(22) == 1.f ? '1' : '0';
    }
    // The hit comes in the frame of the release. A hit on the press would have given "1000".
    EXPECT_EQ(hits, "0010");
}

TEST_F(ControlsConfigTest, UnmappableWordsStayInTheTableButMapNothing) {
    // The first word has neither kind nor device, the second lacks a kind, and the others carry
    // the kinds 5, 6 and 7.
    const uint32_t words[] = {0x00000044, 0x08000044, 0x58000044, 0x68000044, 0x78000044};
    std::string text = "version_1.3.1";
    // Lower-case hex without padding is the form the serializer writes, which allows the texts to
    // be compared as a whole.
    for (size_t i = 0; i < sizeof(words) / sizeof(words[0]); ++i)
        text += QL::FormatString("%x:%x;", unsigned(i * 8), unsigned(words[i]));
    Config().LoadBindings(text.c_str(), true);
    EXPECT_EQ(Config().SerializeBindings(), text);
    // All five words name control 0x44, Left Shift, so holding it down would expose a mapping made
    // by mistake.
    VInputInjection::KeyDown(CT_KB_LSHIFT);
    Frame();
    for (size_t i = 0; i < sizeof(words) / sizeof(words[0]); ++i) {
        EXPECT_EQ(Map().GetMapping(int(i), 0), nullptr) << std::hex << words[i];
        EXPECT_EQ(Map().GetTriggerState(int(i)), 0.f);
    }
}

TEST_F(ControlsConfigTest, ApplyFindsASlotForWordsAtHighAlternativesAndIsRepeatable) {
    auto& bindings = Config().GetBindings();
    // The words sit at alternatives 3 and 5 while 0 and 1 are cleared. The map takes the free
    // slots from the front in table order, so they must appear in slots 0 and 1.
    bindings[10 * 8 + 3] = 0x18000044; // Left Shift
    bindings[10 * 8 + 5] = 0x18000045; // Right Shift
    bindings[10 * 8 + 0] = 0;
    bindings[10 * 8 + 1] = 0;
    Config().ApplyBindings();

    // Copies the mappings, because the second apply rebuilds the map the pointers lead into. An
    // empty slot is stored as a default Mapping.
    auto snapshot = [] {
        std::vector<VInputMap::Mapping> mappings;
        for (int control = 0; control < GameInputMap::kNumControls; ++control) {
            for (int alternative = 0; alternative < GameInputMap::kNumAlternatives; ++alternative) {
                const VInputMap::Mapping* pMapping = Map().GetMapping(control, alternative);
                mappings.push_back(pMapping ? *pMapping : VInputMap::Mapping());
            }
        }
        return mappings;
    };
    const auto first = snapshot();
    ASSERT_NE(Map().GetMapping(10, 0), nullptr);
    ASSERT_NE(Map().GetMapping(10, 1), nullptr);
    EXPECT_EQ(Map().GetMapping(10, 0)->iControl, CT_KB_LSHIFT);
    EXPECT_EQ(Map().GetMapping(10, 1)->iControl, CT_KB_RSHIFT);
    // Two bound words fill two slots, and none is left reserved for a cleared one.
    EXPECT_EQ(Map().GetMapping(10, 2), nullptr);

    // Applying again must start from a cleared map; otherwise the same words would take further
    // slots.
    Config().ApplyBindings();
    const auto second = snapshot();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(first[i].SameMapping(second[i])) << "slot " << i;

    VInputInjection::KeyDown(CT_KB_RSHIFT);
    Frame();
    EXPECT_EQ(Map().GetTriggerState(10), 1.f);
}

TEST_F(ControlsConfigTest, LoadingAnEmptyTableWithApplyUnmapsEverything) {
    // The defaults are mapped first, so the empty table has something to remove.
    Config().ApplyBindings();
    Config().LoadBindings("version_1.3.1", true);
    VInputInjection::PadConnect(0, 1);
    // Input is held on keyboard, pad and mouse together, so a mapping left over for one of these
    // would give a value other than zero.
    for (int code : {int(CT_KB_LSHIFT), int(CT_KB_ESCAPE), int(CT_KB_UP), int(CT_KB_RIGHT), int(CT_KB_SPACE)})
        VInputInjection::KeyDown(code);
    VInputInjection::PadControl(0, CT_PAD_A, 1.f);
    VInputInjection::PadControl(0, CT_PAD_DPAD_UP, 1.f);
    VInputInjection::MouseButtonDown(CT_MOUSE_LEFT_BUTTON);
    Frame();
    Frame();
    for (int control = 0; control < GameInputMap::kNumControls; ++control) {
        EXPECT_EQ(Map().GetTriggerState(control), 0.f) << control;
        for (int alternative = 0; alternative < GameInputMap::kNumAlternatives; ++alternative)
            EXPECT_EQ(Map().GetMapping(control, alternative), nullptr);
    }
}

TEST_F(ControlsConfigTest, DisabledMapReadsZeroAndKeepsItsHits) {
    Config().ApplyBindings();
    EXPECT_TRUE(Map().IsEnabled());
    // Shift provides a held value, and Escape, released a frame later, provides a hit that is
    // waiting to be read.
    VInputInjection::KeyDown(CT_KB_LSHIFT);
    VInputInjection::KeyDown(CT_KB_ESCAPE);
    Frame();
    VInputInjection::KeyUp(CT_KB_ESCAPE);
    Frame();

    Map().SetEnabled(false);
    EXPECT_FALSE(Map().IsEnabled());
    // A disabled map answers zero before it looks at a mapping, so these reads must not use up the
    // hit.
    for (int control = 0; control < GameInputMap::kNumControls; ++control)
        EXPECT_EQ(Map().GetTriggerState(control), 0.f) << control;

    Map().SetEnabled(true);
    EXPECT_EQ(Map().GetTriggerState(24), 1.f);
    // The first read after enabling still gets the waiting hit, and the second finds it used up.
    EXPECT_EQ(Map().GetTriggerState(9), 1.f);
    EXPECT_EQ(Map().GetTriggerState(9), 0.f);
}
