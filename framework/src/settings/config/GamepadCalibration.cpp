/*
 * Translates between the engine's pad controls and the raw codes a player's pad sends for ten
 * logical buttons. A dialog can watch pad 0 through the trigger map and collect codes with
 * AddUniqueButton; Save then writes them to the profile and rewrites the pad bindings, and Load
 * takes them back if the same pad is present. RemapCode and MapButton are the two directions of
 * the translation, both resting on m_codes, whose order is that of the Button values.
 */
#include "settings/config/GamepadCalibration.h"

#include "game/support/StringUtils.h"
#include "settings/config/ControlsConfig.h"
#include "settings/config/HexNumber.h"
#include "settings/profile/ProfileStore.h"

#include "settings/localization/Localization.h"

#include <platform/base/input/VInputCodeTable.h>
#include <platform/base/input/VInputDeviceManagerPC.h>

#include <cctype>
#include <cstring>

namespace QL {

namespace {

// The engine pad control of each logical button: Y, X, B, A, the shoulders and triggers, Back and Start.
constexpr int kPadControls[GamepadCalibration::kNumButtons] = {13, 12, 11, 10, 8, 30, 9, 31, 5, 4};

// Same order as the Button values and as the fields of the format string in Save; ReadCodes
// accepts the fields in no other order.
constexpr const char* kFieldNames[GamepadCalibration::kNumButtons] = {"Y",  "X",  "B",  "A",  "LS",
                                                                      "LT", "RS", "RT", "BK", "ST"};

// The pad control each trigger of the calibration map watches: X, A, B, Y, the extra buttons 58-65, the DPad,
// the stick halves, Start, Back, the triggers and the shoulders.
constexpr int kTriggerControls[GamepadCalibration::kNumTriggers] = {
    12, 10, 11, 13, 58, 59, 60, 61, 62, 63, 64, 65, 0, 1, 2, 3, 14, 15, 16, 17, 18, 19, 20, 21, 4, 5, 30, 31, 8, 9};

constexpr const char* kPadNamePrefix = "GUI_CONFIG_PAD_";
constexpr const char* kUnbound = "?";

// "Y=<hex>;X=<hex>;...ST=<hex>;" after the tag; false for a missing or damaged field.
bool ReadCodes(const char* cursor, int32_t (&codes)[GamepadCalibration::kNumButtons]) {
    // The result array may be partly filled when this returns false, so callers should pass a
    // scratch array. Text behind the tenth field is ignored.
    for (int i = 0; i < GamepadCalibration::kNumButtons; ++i) {
        const size_t nameLength = std::strlen(kFieldNames[i]);
        if (std::strncmp(cursor, kFieldNames[i], nameLength) != 0 || cursor[nameLength] != '=')
            return false;
        cursor += nameLength + 1;
        uint32_t uiValue = 0;
        if (!ReadHex32(cursor, uiValue) || *cursor != ';')
            return false;
        ++cursor;
        // A value above 0x7FFFFFFF turns negative here and is then refused by AreValidCodes.
        codes[i] = int32_t(uiValue);
    }
    return true;
}

// Each code must lie in 0..65 and occur once; with a repeated code MapButton would find only the
// first of the two buttons.
bool AreValidCodes(const int32_t (&codes)[GamepadCalibration::kNumButtons]) {
    for (int i = 0; i < GamepadCalibration::kNumButtons; ++i) {
        if (codes[i] < 0 || codes[i] > GamepadCalibration::kLastValidCode)
            return false;
        for (int j = 0; j < i; ++j) {
            if (codes[j] == codes[i])
                return false;
        }
    }
    return true;
}

std::string Translate(const std::string& key) { return Localization::GetInstance()->Translate(key); }

std::string ToUpper(std::string text) {
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

GamepadCalibration::GamepadCalibration() = default;

GamepadCalibration::~GamepadCalibration() = default;

int GamepadCalibration::GetPadControl(int iButton) {
    return iButton >= 0 && iButton < kNumButtons ? kPadControls[iButton] : -1;
}

VInputMap& GamepadCalibration::GetInputMap() {
    // Built once and then kept, so the returned reference stays valid as long as this object.
    if (!m_pCalibrationMap)
        BuildInputMap();
    return *m_pCalibrationMap;
}

bool GamepadCalibration::AddUniqueButton(int n, int iCode) {
    // Only ten codes exist; any other count is refused like a duplicate so nothing past them is written.
    if (n < 0 || n >= kNumButtons)
        return true;
    // Compares with the codes before position n only, so the buttons have to be entered in rising
    // order. For n = 2 the code is checked against entries 0 and 1 and stored as entry 2;
    // leftovers from an earlier calibration further up do not count.
    for (int i = 0; i < n; ++i) {
        if (m_codes[i] == iCode)
            return true;
    }
    m_codes[n] = iCode;
    return false;
}

bool GamepadCalibration::Save() {
    // Codes are written in hexadecimal, as ReadCodes expects: raw code 13 for the first button
    // gives "Y=d;" behind the tag.
    const std::string calibration = FormatString(
        "%sY=%x;X=%x;B=%x;A=%x;LS=%x;LT=%x;RS=%x;RT=%x;BK=%x;ST=%x;", kCalibrationTag, unsigned(m_codes[0]),
        unsigned(m_codes[1]), unsigned(m_codes[2]), unsigned(m_codes[3]), unsigned(m_codes[4]), unsigned(m_codes[5]),
        unsigned(m_codes[6]), unsigned(m_codes[7]), unsigned(m_codes[8]), unsigned(m_codes[9]));
    if (calibration.empty())
        return false;

    ProfileStore* pStore = ProfileStore::GetInstance();
    pStore->SetSection(kSection);
    pStore->SetValue(kCalibrationKey, calibration);
    pStore->SetValue(kGamepadKey, FormatPadId());

    ControlsConfig* pConfig = ControlsConfig::GetInstance();
    // The pad words must hold engine controls again before they are remapped; a second calibration
    // would otherwise translate raw codes that were already translated.
    pConfig->ResetToDefaults(true);
    for (uint32_t& uiWord : pConfig->GetBindings()) {
        // Swaps the low code byte and keeps the rest. If B (engine control 11) was calibrated to
        // raw code 3, 0x2400010B becomes 0x24000103. The second code of an axis word is not
        // remapped.
        if (ControlsConfig::GetDevice(uiWord) == ControlsConfig::BINDING_DEVICE_PAD)
            uiWord = (uiWord & ~0xFFu) | (uint32_t(RemapCode(ControlsConfig::GetCode(uiWord))) & 0xFFu);
    }
    pConfig->ApplyBindings();

    // The rewritten bindings belong with the calibration: a profile saved now must not say "calibrated"
    // while "map" still holds the old pad codes.
    pStore->SetSection(kSection);
    pStore->SetValue(kBindingsKey, pConfig->SerializeBindings());
    return true;
}

bool GamepadCalibration::Load(bool& bPending) {
    bPending = false;
    ProfileStore* pStore = ProfileStore::GetInstance();
    pStore->SetSection(kSection);
    const std::string padId = FormatPadId();

    const std::string gamepad = pStore->GetValue(kGamepadKey);
    // The identifier is printed as an unsigned hexadecimal number, which has no minus sign, so it
    // can never equal the pending mark "-1".
    if (gamepad != padId) {
        bPending = gamepad == kCalibrationPending;
        return false;
    }

    const std::string calibration = pStore->GetValue(kCalibrationKey);
    // A matching pad without calibration text counts as success, and m_codes keeps what it held.
    if (calibration.empty())
        return true;
    const size_t tagLength = std::strlen(kCalibrationTag);
    // A text with another tag is refused but stays in the profile, unlike damaged or invalid
    // codes, for which both keys are overwritten below.
    if (calibration.compare(0, tagLength, kCalibrationTag) != 0)
        return false;

    int32_t codes[kNumButtons] = {};
    // Decoded into a local array first, so a bad text leaves the codes in use unchanged.
    if (ReadCodes(calibration.c_str() + tagLength, codes) && AreValidCodes(codes)) {
        std::memcpy(m_codes, codes, sizeof(m_codes));
        return true;
    }
    pStore->SetValue(kGamepadKey, "");
    pStore->SetValue(kCalibrationKey, "");
    return false;
}

// The inverse of RemapCode for calibrated buttons: with raw code 1 stored for A, MapButton(1)
// gives 10 and RemapCode(10) gives 1.
int GamepadCalibration::MapButton(int iCode) const {
    for (int i = 0; i < kNumButtons; ++i) {
        if (m_codes[i] == iCode)
            return kPadControls[i];
    }
    return iCode;
}

int GamepadCalibration::RemapCode(int iPadControl) const {
    for (int i = 0; i < kNumButtons; ++i) {
        if (kPadControls[i] == iPadControl)
            return m_codes[i];
    }
    return iPadControl;
}

std::string GamepadCalibration::GetBindingName(int iIndex, bool bPadPage) const {
    if (iIndex < 0 || iIndex >= ControlsConfig::kNumBindings)
        return kUnbound;
    const uint32_t uiWord = ControlsConfig::GetInstance()->GetBindings()[size_t(iIndex)];
    // A word of 0 is no binding; mapped like a code it would show the button calibrated for raw code 0.
    if (uiWord == 0 || ControlsConfig::GetCode(uiWord) == 0xFF)
        return kUnbound;
    const int iCode = MapButton(ControlsConfig::GetCode(uiWord));

    // The page picks the device, not the device bits of the word, so bPadPage has to suit the
    // binding at iIndex. Pad names are taken from pad 0 whatever pad the word names.
    const IVInputDevice& device = bPadPage ? static_cast<const IVInputDevice&>(VInputDeviceManagerPC::GetPad(0))
                                           : VInputDeviceManagerPC::GetKeyboard();
    const std::string name = device.GetControlName(iCode);
    if (name == VInputCodeTable::kUnknownControl)
        return kUnbound;
    // The control exists but has no name, so its number is shown, such as "BTN 14".
    if (name == VInputCodeTable::kUnnamedControl)
        return FormatString(bPadPage ? "BTN %d" : "KEY %d", iCode);
    if (!bPadPage)
        return ToUpper(name);
    // Builds the localisation key from the control name: a name like "Dpad Up" would become
    // "GUI_CONFIG_PAD_DPAD_UP".
    std::string key = ToUpper(name);
    for (char& c : key) {
        if (c == ' ')
            c = '_';
    }
    return Translate(kPadNamePrefix + key);
}

void GamepadCalibration::BuildInputMap() {
    m_pCalibrationMap = std::make_unique<VInputMap>(kNumTriggers, 1);
    VJoypadPC& pad = VInputDeviceManagerPC::GetPad(0);
    // Trigger i stands for kTriggerControls[i], so trigger 4 reports control 58 and trigger 12
    // reports control 0.
    for (int i = 0; i < kNumTriggers; ++i)
        m_pCalibrationMap->MapInputDeviceControlValue(i, -1, pad, kTriggerControls[i], kTriggerDeadZone);
}

// Save and Load both use this form, which lets the stored pad be compared as plain text.
std::string GamepadCalibration::FormatPadId() {
    return FormatString("%x", unsigned(VInputDeviceManagerPC::GetPad(0).GetDeviceId()));
}

} // namespace QL
