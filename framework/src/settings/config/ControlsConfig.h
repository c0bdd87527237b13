#pragma once

#include "game/support/SingletonGuard.h"
#include "settings/config/GameInputMap.h"

#include <array>
#include <cstdint>
#include <string>

class IVInputDevice;

namespace QL {

// The game's control bindings: a table of 480 packed binding words (control x 8 + alternative), the one source
// from which the input map is rebuilt, and their profile text ("controls"/"map").
//
// Binding word, bit 0 lowest: 0-7 code; 8-15 second axis code (kind 4) or the single-hit type bits (kinds 2, 3:
// bit 8 gives type 2, else bit 9 type 3, else type 1); 16-23 scale, the mapping's parameter x 255 (kinds 1, 4);
// 24-25 pad index; 26-27 device (1 pad, 2 keyboard, 3 mouse); 28-30 kind (1 value, 2 single hit, 3 single hit
// per frame, 4 axis). Words of another device or kind stay in the table and the text but map nothing.
class ControlsConfig : public Singleton<ControlsConfig> {
public:
    static constexpr int kNumBindings = GameInputMap::kNumControls * GameInputMap::kNumAlternatives;
    static constexpr const char* kVersionTag = "version_1.3.1";

    enum BindingDevice {
        BINDING_DEVICE_NONE = 0,
        BINDING_DEVICE_PAD = 1,
        BINDING_DEVICE_KEYBOARD = 2,
        BINDING_DEVICE_MOUSE = 3
    };
    enum BindingKind {
        BINDING_KIND_NONE = 0,
        BINDING_KIND_VALUE = 1,
        BINDING_KIND_SINGLE_HIT = 2,
        BINDING_KIND_SINGLE_HIT_PER_FRAME = 3,
        BINDING_KIND_AXIS = 4
    };

    using Bindings = std::array<uint32_t, kNumBindings>;

    // Receives the non-zero binding words in index order.
    class BindingVisitor {
    public:
        virtual ~BindingVisitor() = default;
        virtual void VisitBinding(int iIndex, uint32_t uiWord) = 0;
    };

    static int GetCode(uint32_t uiWord) { return int(uiWord & 0xFFu); }
    static int GetSecondCode(uint32_t uiWord) { return int((uiWord >> 8) & 0xFFu); }
    static int GetScale(uint32_t uiWord) { return int((uiWord >> 16) & 0xFFu); }
    static int GetPadIndex(uint32_t uiWord) { return int((uiWord >> 24) & 0x3u); }
    static int GetDevice(uint32_t uiWord) { return int((uiWord >> 26) & 0x3u); }
    static int GetKind(uint32_t uiWord) { return int((uiWord >> 28) & 0x7u); }
    static int GetSingleHitType(uint32_t uiWord);

    // The words are edited in place by the options screens and the calibration; ApplyBindings makes them count.
    Bindings& GetBindings() { return m_bindings; }
    const Bindings& GetBindings() const { return m_bindings; }

    // "version_1.3.1" followed by "%x:%x;" (index, word) for every non-zero word in index order.
    std::string SerializeBindings() const;
    // Reads a binding text; a missing text, or one not starting with the version tag, gives the full defaults.
    void LoadBindings(const char* szText, bool bApply);
    // The full reset clears every word and enters all default rows; the pad-only reset clears the pad words
    // and enters the default pad rows. The input map is left alone.
    void ResetToDefaults(bool bPadOnly);
    // Rebuilds the input map from the table.
    void ApplyBindings();
    void ForEachBinding(BindingVisitor& visitor) const;

    GameInputMap& GetInputMap() { return m_inputMap; }

private:
    friend class Singleton<ControlsConfig>;

    ControlsConfig();
    ~ControlsConfig();

    void MapBinding(int iControl, uint32_t uiWord);
    static IVInputDevice* GetBindingDevice(uint32_t uiWord);

    GameInputMap m_inputMap;
    Bindings m_bindings{};
};

} // namespace QL
