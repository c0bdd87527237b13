#pragma once

#include "game/support/SingletonGuard.h"

#include <platform/base/input/VInputMap.h>

#include <cstdint>
#include <memory>
#include <string>

namespace QL {

// Learns which raw control of pad 0 the player presses for each of the ten logical buttons the default pad
// bindings are written for, keeps that in the profile (section "controls", keys "calibration" and "gamepad")
// and rewrites the pad bindings to match. Also names bindings for the key-binding dialog.
class GamepadCalibration : public Singleton<GamepadCalibration> {
public:
    // The logical buttons, in the order the player calibrates them.
    enum Button {
        BUTTON_Y,
        BUTTON_X,
        BUTTON_B,
        BUTTON_A,
        BUTTON_LS,
        BUTTON_LT,
        BUTTON_RS,
        BUTTON_RT,
        BUTTON_BK,
        BUTTON_ST,
        kNumButtons
    };

    static constexpr int kNumTriggers = 30;
    static constexpr float kTriggerDeadZone = 0.2f;
    static constexpr int kLastValidCode = 65;
    static constexpr const char* kSection = "controls";
    static constexpr const char* kCalibrationKey = "calibration";
    static constexpr const char* kGamepadKey = "gamepad";
    static constexpr const char* kBindingsKey = "map";
    static constexpr const char* kCalibrationTag = "calibration_v1";
    // The "gamepad" value of a profile whose player asked to calibrate and has not done it yet.
    static constexpr const char* kCalibrationPending = "-1";

    // The engine pad control the default bindings use for a logical button.
    static int GetPadControl(int iButton);

    // 30 triggers watching pad 0, built on first use.
    VInputMap& GetInputMap();

    // True when the code is among the first n codes taken (nothing stored); otherwise stores it as the n-th
    // and returns false. An n outside 0..9 stores nothing and returns true, as for a refused code.
    bool AddUniqueButton(int n, int iCode);
    // Stores the codes and pad 0's identifier in the profile (in memory), rewrites and applies the pad
    // bindings and stores them under "map" as well.
    bool Save();
    // True when pad 0 is the calibrated pad and its calibration is valid (or empty). bPending tells whether
    // the profile asks for a calibration not yet done.
    bool Load(bool& bPending);

    // The engine pad control of a calibrated raw code; an uncalibrated code is returned unchanged.
    int MapButton(int iCode) const;
    // The raw code calibrated for an engine pad control; other controls are returned unchanged.
    int RemapCode(int iPadControl) const;
    // The display text of a binding on the pad page (localised pad button names) or the keyboard page.
    std::string GetBindingName(int iIndex, bool bPadPage) const;

private:
    friend class Singleton<GamepadCalibration>;

    GamepadCalibration();
    ~GamepadCalibration();

    void BuildInputMap();
    static std::string FormatPadId();

    int32_t m_codes[kNumButtons] = {};
    std::unique_ptr<VInputMap> m_pCalibrationMap;
};

} // namespace QL
