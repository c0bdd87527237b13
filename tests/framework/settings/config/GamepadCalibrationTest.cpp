/*
 * Checks how ten pad button codes are captured, saved to the profile, loaded again and applied to
 * the key bindings. Codes go in one by one through AddUniqueButton. Save then writes them with the
 * pad's identifier into the "controls" section and rewrites the pad bindings, while Load takes
 * them back only if the identifier and the text hold up. The calibration, bindings, profile store
 * and save manager are singletons, so the fixture destroys them before and after each test.
 * Injected input is followed by Frame() before its effect is read.
 */
#include "settings/config/GamepadCalibration.h"

#include "game/support/ProblemReporter.h"
#include "settings/config/ControlsConfig.h"
#include "settings/profile/ProfileStore.h"
#include "settings/saves/SaveGameManager.h"

#include "support/TestEnvironment.h"

#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputInjection.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using QL::ControlsConfig;
using QL::GamepadCalibration;
using QL::ProfileStore;

namespace {

constexpr uint32_t kPadId = 0x045e028e;
// The identifier is stored as lower-case hex without leading zeros. It is compared as text, so
// "45E028E" counts as another pad.
constexpr const char* kPadIdText = "45e028e";
// The entries stand in a fixed order and their codes are hex. Load refuses the text if two names
// change places.
constexpr const char* kCalibration = "calibration_v1Y=3;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=9;";
// The same codes by position, in the order Y, X, B, A, LS, LT, RS, RT, BK, ST. X is position 1 and
// has code 2.
constexpr int kCodes[GamepadCalibration::kNumButtons] = {3, 2, 1, 0, 4, 6, 5, 7, 8, 9};

class GamepadCalibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because setenv may invalidate the pointer from getenv. The optional
        // stays empty if the variable was not set, so TearDown can tell unset from set to an empty
        // string.
        if (const char* value = std::getenv("XDG_DOCUMENTS_DIR"))
            m_savedDocuments = std::string(value);
        m_documents = tltest::MakeTempDir("documents");
        setenv("XDG_DOCUMENTS_DIR", m_documents.c_str(), 1);
        DestroyAll();
        // The folder is given with backslashes, but the tests look for it with forward slashes
        // below the documents directory set above.
        QL::SaveGameManager::GetInstance()->SetBaseFolder("\\quillon games\\Throwline\\");
    }
    void TearDown() override {
        // Runs before the variable is put back, so that no instance set up for the test directory
        // outlives it.
        DestroyAll();
        if (m_savedDocuments)
            setenv("XDG_DOCUMENTS_DIR", m_savedDocuments->c_str(), 1);
        else
            unsetenv("XDG_DOCUMENTS_DIR");
    }

    // Runs at both ends of a test, so it must also work when none of the instances exists.
    static void DestroyAll() {
        GamepadCalibration::DestroyInstance();
        ControlsConfig::DestroyInstance();
        ProfileStore::DestroyInstance();
        QL::SaveGameManager::DestroyInstance();
        VInputInjection::Reset();
        QL::ProblemReporter::GetInstance().ResetAll();
    }

    static GamepadCalibration& Calibration() { return *GamepadCalibration::GetInstance(); }
    static ControlsConfig& Config() { return *ControlsConfig::GetInstance(); }
    static ProfileStore& Store() { return *ProfileStore::GetInstance(); }
    static void Frame() { VInputDeviceManagerPC::Update(); }

    // The pad goes into slot 0, the one the calibration map watches, and the frame update lets the
    // input devices take the change in.
    static void ConnectPad(uint32_t uiId = kPadId) {
        VInputInjection::PadConnect(0, uiId);
        Frame();
    }
    // AddUniqueButton returns true when it refuses a code, hence ASSERT_FALSE. A failed assertion
    // leaves only this helper, and the calling test goes on.
    static void Calibrate() {
        for (int i = 0; i < GamepadCalibration::kNumButtons; ++i)
            ASSERT_FALSE(Calibration().AddUniqueButton(i, kCodes[i])) << i;
    }
    // SetSection selects where the following SetValue calls write, so it must come first.
    static void SetControls(const std::string& gamepad, const std::string& calibration) {
        Store().SetSection("controls");
        Store().SetValue("gamepad", gamepad);
        Store().SetValue("calibration", calibration);
    }
    // Leaves "controls" as the selected section, which later store calls in the same test will
    // then use.
    static std::string ControlsValue(const std::string& key) {
        Store().SetSection("controls");
        return Store().GetValue(key);
    }

    std::string m_documents;
    std::optional<std::string> m_savedDocuments;
};

} // namespace

TEST_F(GamepadCalibrationTest, SaveStoresTheCodesAndRemapsOnlyThePadBindings) {
    ConnectPad();
    Config().GetBindings()[329] = 0x18000099; // a rebound key stays as it is
    Config().GetBindings()[40] = 0x1400000B;  // a rebound pad word goes back to the default layout
    // A copy, not a reference, because Save changes the table in place and the loop below needs
    // the old words.
    const ControlsConfig::Bindings before = Config().GetBindings();
    Calibrate();

    ASSERT_TRUE(Calibration().Save());

    EXPECT_EQ(ControlsValue("calibration"), kCalibration);
    EXPECT_EQ(ControlsValue("gamepad"), kPadIdText);
    const ControlsConfig::Bindings& after = Config().GetBindings();
    // The low byte holds the code. X is control 12, or 0x0C, and was calibrated to 2, so the word
    // ends in 02 while its upper part stays.
    EXPECT_EQ(after[328], 0x14000002u);
    EXPECT_EQ(after[304], 0x24000003u); // jump: Y
    EXPECT_EQ(after[368], 0x24000000u); // pass: A
    EXPECT_EQ(after[136], 0x14000007u); // right trigger
    EXPECT_EQ(after[208], 0x24000008u); // back
    EXPECT_EQ(after[40], 0x14000000u);  // DPad Up is no logical button
    EXPECT_EQ(after[256], 0x44661110u); // stick halves neither
    EXPECT_EQ(after[72], 0x24000101u);  // the hit bits stay
    for (int i = 0; i < ControlsConfig::kNumBindings; ++i) {
        // The device is taken from the old word: every binding that was not on the pad must come
        // through Save bit for bit.
        if (ControlsConfig::GetDevice(before[size_t(i)]) != ControlsConfig::BINDING_DEVICE_PAD) {
            EXPECT_EQ(after[size_t(i)], before[size_t(i)]) << i;
        }
    }

    const std::string map = ControlsValue("map");
    EXPECT_EQ(map, Config().SerializeBindings());
    // Index and word are both written in hex: binding 328 is 0x148, and 329 is 0x149.
    EXPECT_NE(map.find("148:14000002;"), std::string::npos);
    EXPECT_NE(map.find("149:18000099;"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_documents + "/quillon games/Throwline/throwline.profile.cfg"))
        << "Save keeps the profile in memory";

    // Applied: the raw control chosen for X now throws.
    VInputInjection::PadControl(0, CT_PAD_DPAD_LEFT, 1.f);
    Frame();
    // DPad left is raw control 2, the code calibrated for X, so trigger 41 now answers to it.
    EXPECT_EQ(Config().GetInputMap().GetTriggerState(41), 1.f);
}

TEST_F(GamepadCalibrationTest, CalibratedBindingIsNamedAfterTheLogicalButton) {
    ConnectPad();
    Calibrate();
    ASSERT_TRUE(Calibration().Save());
    // The binding word now holds code 2, which is DPad left on an uncalibrated pad. The name comes
    // out as X because the code is first taken back to its logical button.
    EXPECT_EQ(Calibration().GetBindingName(328, true), "GUI_CONFIG_PAD_X");
    EXPECT_EQ(Calibration().GetBindingName(384, true), "GUI_CONFIG_PAD_LEFT_TRIGGER");
    EXPECT_EQ(Calibration().GetBindingName(42, true), "GUI_CONFIG_PAD_LEFT_STICK_UP");
    EXPECT_EQ(Calibration().GetBindingName(120, true), "GUI_CONFIG_PAD_LEFT_SHOULDER");
    EXPECT_EQ(Calibration().GetBindingName(329, false), "D");
}

TEST_F(GamepadCalibrationTest, MapButtonAndRemapCodeGoThroughTheTenButtons) {
    Calibrate();
    // The control that belongs to each position. Position 1 pairs control 12 with code 2, so
    // MapButton(2) gives 12 and RemapCode(12) gives 2.
    const int padControls[GamepadCalibration::kNumButtons] = {13, 12, 11, 10, 8, 30, 9, 31, 5, 4};
    for (int i = 0; i < GamepadCalibration::kNumButtons; ++i) {
        EXPECT_EQ(GamepadCalibration::GetPadControl(i), padControls[i]);
        EXPECT_EQ(Calibration().MapButton(kCodes[i]), padControls[i]) << i;
        EXPECT_EQ(Calibration().RemapCode(padControls[i]), kCodes[i]) << i;
    }
    // None of these is a calibrated code, so MapButton hands them back unchanged. That holds for
    // 10 to 13 too, although they are the controls of A, B, X and Y.
    for (int code : {10, 11, 12, 13, 30, 31, 58, 65, 66, -1}) {
        EXPECT_EQ(Calibration().MapButton(code), code);
    }
    // These controls belong to none of the ten positions. The two directions must not be mixed up:
    // 3 is the code for Y, so MapButton(3) gives 13, yet RemapCode(3) stays 3.
    for (int control : {0, 1, 2, 3, 6, 7, 14, 32, 58}) {
        EXPECT_EQ(Calibration().RemapCode(control), control);
    }
}

TEST_F(GamepadCalibrationTest, AddUniqueButtonRefusesDuplicatesAndCountsOutsideTheTen) {
    EXPECT_FALSE(Calibration().AddUniqueButton(0, 12));
    EXPECT_FALSE(Calibration().AddUniqueButton(1, 10));
    EXPECT_FALSE(Calibration().AddUniqueButton(2, 11));
    // The first argument is both the position to fill and the number of earlier positions to
    // compare with. Code 10 already sits at position 1, so position 3 refuses it.
    EXPECT_TRUE(Calibration().AddUniqueButton(3, 10));
    EXPECT_EQ(Calibration().RemapCode(CT_PAD_A), 0) << "position 3 keeps its code";
    // A code stored beyond the count taken so far is not a duplicate.
    EXPECT_FALSE(Calibration().AddUniqueButton(1, 11));
    // Positions 0 to 2 now hold 12, 11 and 11. Code 13 is not among them and is stored, so A
    // remaps to 13.
    EXPECT_FALSE(Calibration().AddUniqueButton(3, 13));
    EXPECT_EQ(Calibration().RemapCode(CT_PAD_A), 13);

    // Only positions 0 to 9 exist. Others are refused with the same true as a duplicate, and
    // nothing is stored, so code 40 still maps to itself.
    for (int n : {-1, 10, 11, 1000}) {
        EXPECT_TRUE(Calibration().AddUniqueButton(n, 40)) << n;
    }
    EXPECT_EQ(Calibration().MapButton(40), 40);
}

// Load goes through stages. A stored "-1" fails and reports a pending calibration, whatever the
// text. Another pad's identifier fails without touching the keys. For the right pad an empty text
// succeeds, a text without the "calibration_v1" prefix fails and is kept, and a text with the
// prefix but bad entries fails and empties both keys.
TEST_F(GamepadCalibrationTest, LoadChecksThePadAndTheStoredCodes) {
    ConnectPad();
    // The accepted entries mark the limits: codes up to 0x41, in either letter case, with at most
    // eight digits, each closed by a semicolon. 0x42, a nine-digit number, a minus sign, a
    // repeated code or a missing last semicolon spoils the text. Anything after the tenth entry is
    // ignored.
    const struct {
        const char* szGamepad;
        const char* szCalibration;
        bool bResult;
        bool bPending;
        bool bKeysEmptied;
    } cases[] = {
        {"-1", "", false, true, false},
        {"-1", kCalibration, false, true, false},
        {"1234abcd", kCalibration, false, false, false},
        {"", kCalibration, false, false, false},
        {"45E028E", kCalibration, false, false, false},
        {kPadIdText, "", true, false, false},
        {kPadIdText, kCalibration, true, false, false},
        {kPadIdText, "calibration_v1Y=d;X=c;B=b;A=a;LS=8;LT=1e;RS=9;RT=1f;BK=5;ST=4;", true, false, false},
        {kPadIdText, "calibration_v1Y=41;X=3A;B=0;A=1;LS=2;LT=3;RS=4;RT=5;BK=6;ST=7;trailing", true, false, false},
        {kPadIdText, "calibration_v2Y=3;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=9;", false, false, false},
        {kPadIdText, "calibration", false, false, false},
        {kPadIdText, "calibration_v1Y=42;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=9;", false, false, true},
        {kPadIdText, "calibration_v1Y=3;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=3;", false, false, true},
        {kPadIdText, "calibration_v1Y=3;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;", false, false, true},
        {kPadIdText, "calibration_v1Y=3;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=9", false, false, true},
        {kPadIdText, "calibration_v1 Y=3;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=9;", false, false, true},
        {kPadIdText, "calibration_v1Y=3;B=2;X=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=9;", false, false, true},
        {kPadIdText, "calibration_v1Y=100000003;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=9;", false, false, true},
        {kPadIdText, "calibration_v1Y=000000003;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=9;", false, false, true},
        {kPadIdText, "calibration_v1Y=00000003;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=9;", true, false, false},
        {kPadIdText, "calibration_v1Y=ffffffff;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=9;", false, false, true},
        {kPadIdText, "calibration_v1Y=-3;X=2;B=1;A=0;LS=4;LT=6;RS=5;RT=7;BK=8;ST=9;", false, false, true},
        {kPadIdText, "calibration_v1", false, false, true},
    };
    for (const auto& c : cases) {
        // Written anew for each case, because a case with bad entries empties both keys.
        SetControls(c.szGamepad, c.szCalibration);
        // Starts as the opposite of the expected value, so the check passes only if Load really
        // writes the flag, even when it fails.
        bool bPending = !c.bPending;
        EXPECT_EQ(Calibration().Load(bPending), c.bResult) << c.szGamepad << " " << c.szCalibration;
        EXPECT_EQ(bPending, c.bPending) << c.szGamepad << " " << c.szCalibration;
        EXPECT_EQ(ControlsValue("gamepad"), c.bKeysEmptied ? "" : c.szGamepad) << c.szCalibration;
        EXPECT_EQ(ControlsValue("calibration"), c.bKeysEmptied ? "" : c.szCalibration) << c.szCalibration;
    }
}

TEST_F(GamepadCalibrationTest, LoadTakesValidCodesOnly) {
    ConnectPad();
    SetControls(kPadIdText, kCalibration);
    bool bPending = true;
    ASSERT_TRUE(Calibration().Load(bPending));
    EXPECT_EQ(Calibration().MapButton(2), CT_PAD_X);
    EXPECT_EQ(Calibration().RemapCode(CT_PAD_START), 9);

    // A damaged text leaves the codes read before.
    SetControls(kPadIdText, "calibration_v1Y=20;X=21;B=22;A=23;LS=24;LT=25;RS=26;RT=27;BK=28;ST=28;");
    // Nine entries are good and only the last repeats 0x28. Had Load stored codes while reading,
    // MapButton(0x20) would now give the control for Y instead of 0x20.
    EXPECT_FALSE(Calibration().Load(bPending));
    EXPECT_EQ(Calibration().MapButton(2), CT_PAD_X);
    EXPECT_EQ(Calibration().MapButton(0x20), 0x20);
}

TEST_F(GamepadCalibrationTest, AbsentPadHasIdentifierZero) {
    // No pad is connected here. The identifier is then 0, and the stored "0" matches it like that
    // of a real pad.
    SetControls("0", "");
    bool bPending = true;
    EXPECT_TRUE(Calibration().Load(bPending));
    EXPECT_FALSE(bPending);

    // Capturing and saving work without a pad as well, and Save stores "0" as the identifier.
    Calibrate();
    ASSERT_TRUE(Calibration().Save());
    EXPECT_EQ(ControlsValue("gamepad"), "0");
}

TEST_F(GamepadCalibrationTest, BindingNamesByPage) {
    auto& bindings = Config().GetBindings();
    const struct {
        // The code is in the low byte, and the 0x100 bit does not affect the name: 0x24000104 is
        // read as code 4, START. Known codes get a name; others are shown in decimal, so 0x28
        // becomes "BTN 40". Pad codes above 65, such as 0x42, give "?".
        uint32_t uiWord;
        // Chooses the device whose names are wanted. A word bound to the other device gives "?"
        // even if its code has a name.
        bool bPadPage;
        const char* szName;
    } cases[] = {
        {0x00000000, true, "?"},
        {0x00000000, false, "?"},
        {0x140000FF, true, "?"},
        {0x180000FF, false, "?"},
        {0x14000028, true, "BTN 40"},
        {0x14000042, true, "?"},
        {0x1400003A, true, "BTN 58"},
        {0x14000008, true, "GUI_CONFIG_PAD_LEFT_SHOULDER"},
        {0x24000104, true, "GUI_CONFIG_PAD_START"},
        {0x1400000C, true, "GUI_CONFIG_PAD_X"},
        {0x14000001, true, "GUI_CONFIG_PAD_DPAD_DOWN"},
        {0x1400001E, true, "GUI_CONFIG_PAD_LEFT_TRIGGER"},
        {0x14000020, true, "GUI_CONFIG_PAD_ANY_BUTTON"},
        {0x18000043, false, "KEY 67"},
        {0x18000044, false, "LEFT SHIFT"},
        {0x2800015D, false, "ESCAPE"},
        {0x28000099, false, "W"},
        {0x180000A4, false, "NUMPAD 1"},
        {0x180000D7, false, "?"},
        {0x1400000C, false, "?"}, // the page decides which device names the code
        {0x18000044, true, "?"},
        {0x1C000027, true, "BTN 39"},
        {0x1C000027, false, "?"},
    };
    for (const auto& c : cases) {
        // Binding 100 serves as a scratch slot that each case overwrites.
        bindings[100] = c.uiWord;
        EXPECT_EQ(Calibration().GetBindingName(100, c.bPadPage), c.szName) << std::hex << c.uiWord;
    }
    // An index just outside the table at either end gives "?" rather than reading past it.
    EXPECT_EQ(Calibration().GetBindingName(-1, true), "?");
    EXPECT_EQ(Calibration().GetBindingName(ControlsConfig::kNumBindings, false), "?");
}

TEST_F(GamepadCalibrationTest, CalibrationMapWatchesPadZero) {
    VInputMap& map = Calibration().GetInputMap();
    // Repeated calls must return the same map, so a reference to it stays good.
    EXPECT_EQ(&map, &Calibration().GetInputMap());
    ASSERT_EQ(map.GetNumTriggers(), 30);
    ASSERT_EQ(map.GetNumAlternatives(), 1);
    // The control each trigger listens to, by trigger index. Triggers 0 to 3 are X, A, B and Y,
    // while 26 and 27 are the left and right analog triggers.
    const int controls[30] = {12, 10, 11, 13, 58, 59, 60, 61, 62, 63, 64, 65, 0,  1, 2,
                              3,  14, 15, 16, 17, 18, 19, 20, 21, 4,  5,  30, 31, 8, 9};
    for (int trigger = 0; trigger < 30; ++trigger) {
        const VInputMap::Mapping* pMapping = map.GetMapping(trigger, 0);
        ASSERT_NE(pMapping, nullptr) << trigger;
        EXPECT_EQ(pMapping->eKind, VInputMap::MAPPING_VALUE);
        EXPECT_EQ(pMapping->pDevice, &VInputDeviceManagerPC::GetPad(0));
        EXPECT_EQ(pMapping->iControl, controls[trigger]) << trigger;
        EXPECT_FLOAT_EQ(pMapping->fDeadZone, 0.2f);
    }

    // The pad is connected after the map was built. The mappings point at the device object of
    // slot 0, so they pick it up without a rebuild.
    ConnectPad();
    VInputInjection::PadControl(0, CT_PAD_X, 1.f);
    VInputInjection::PadControl(0, CT_PAD_LEFT_TRIGGER, 0.15f);
    VInputInjection::PadControl(0, CT_PAD_RIGHT_TRIGGER, 0.6f);
    Frame();
    EXPECT_EQ(map.GetTriggerState(0), 1.f);
    // 0.15 lies within the dead zone of 0.2 and reads as 0. Beyond the zone the value passes
    // unscaled: 0.6 stays 0.6, where stretching the remaining range would give 0.5.
    EXPECT_EQ(map.GetTriggerState(26), 0.f);
    EXPECT_FLOAT_EQ(map.GetTriggerState(27), 0.6f);
    EXPECT_EQ(map.GetTriggerState(1), 0.f);
}

TEST_F(GamepadCalibrationTest, StoredProfileCarriesCalibrationAndBindings) {
    const std::string folder = m_documents + "/quillon games/Throwline";
    // The folder has to exist before the profile can be written into it, and the profile must be
    // in place before Store().Load().
    std::filesystem::create_directories(folder);
    tltest::WriteTextFile(folder + "/throwline.profile.cfg",
                          tltest::ReadTextFile(tltest::FixturePath("controls/calibrated.profile.cfg")));
    ASSERT_TRUE(Store().Load());
    ConnectPad();

    Store().SetSection("controls");
    // Bindings and calibration are loaded separately. The map brings the remapped words, while
    // Load brings the codes that GetBindingName needs to turn them back into button names.
    Config().LoadBindings(Store().GetValue("map").c_str(), true);
    bool bPending = true;
    ASSERT_TRUE(Calibration().Load(bPending));
    EXPECT_FALSE(bPending);
    EXPECT_EQ(Calibration().GetBindingName(328, true), "GUI_CONFIG_PAD_X");
    VInputInjection::PadControl(0, CT_PAD_DPAD_LEFT, 1.f);
    Frame();
    EXPECT_EQ(Config().GetInputMap().GetTriggerState(41), 1.f);

    // A pad of another model asks for no calibration; the profile that asked for one does.
    VInputInjection::PadConnect(0, 0x12345678);
    Frame();
    // The stored identifier no longer matches the connected pad, so Load fails, but without
    // setting the pending flag.
    EXPECT_FALSE(Calibration().Load(bPending));
    EXPECT_FALSE(bPending);
    // Load reads the values of the active user. With the same pad still connected, the switch
    // alone turns the pending flag on.
    ASSERT_TRUE(Store().SetActiveUser(1002));
    EXPECT_FALSE(Calibration().Load(bPending));
    EXPECT_TRUE(bPending);
}
