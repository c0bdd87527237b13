/*
 * Turns the table of packed binding words into text and back, fills it with defaults and builds
 * the input map from it. Loading, resetting and outside edits change only the table; the map
 * follows when ApplyBindings runs, which walks the table and hands each non-zero word to
 * MapBinding. That method unpacks the word, finds its device and picks the mapping call for its
 * kind.
 */
#include "settings/config/ControlsConfig.h"

#include "game/support/StringUtils.h"
#include "settings/config/HexNumber.h"

#include <platform/base/input/VInputDeviceManagerPC.h>

#include <cstring>

namespace QL {

namespace {

// One default row: iIndex is control x 8 + alternative. The row {18, 0x1C000027} is control 2,
// alternative 2, and its word unpacks to kind 1 (value), device 3 (mouse), scale 0 and code 0x27.
struct DefaultBinding {
    int iIndex;
    uint32_t uiWord;
};

// The default layout in index order. Pad rows are entered by both resets, the others only by the full one.
constexpr DefaultBinding kDefaultBindings[] = {
    {18, 0x1C000027},  {26, 0x1C000029},  {34, 0x1C000028},  {40, 0x14000000},  {41, 0x1800005E},  {42, 0x1400000E},
    {48, 0x14000001},  {49, 0x1800005F},  {50, 0x1400000F},  {56, 0x14000003},  {57, 0x18000061},  {58, 0x14000011},
    {64, 0x14000002},  {65, 0x18000060},  {66, 0x14000010},  {72, 0x2400010B},  {73, 0x2800015D},  {80, 0x2400010A},
    {81, 0x2800014F},  {88, 0x2400010D},  {89, 0x2800014A},  {96, 0x2400000D},  {104, 0x2400010C}, {105, 0x28000146},
    {113, 0x28000193}, {120, 0x24000008}, {128, 0x24000009}, {136, 0x1400001F}, {144, 0x1400001E}, {152, 0x24000004},
    {161, 0x28000062}, {168, 0x24000020}, {177, 0x28000042}, {185, 0x2800004B}, {193, 0x18000044}, {200, 0x24000004},
    {201, 0x2800015D}, {208, 0x24000005}, {209, 0x280000B0}, {217, 0x18000048}, {225, 0x280000B3}, {233, 0x2800004F},
    {241, 0x2800004C}, {242, 0x2800004D}, {256, 0x44661110}, {257, 0x48006160}, {264, 0x44660F0E}, {265, 0x48005F5E},
    {304, 0x2400000D}, {305, 0x28000099}, {320, 0x14000009}, {321, 0x18000044}, {328, 0x1400000C}, {329, 0x18000086},
    {368, 0x2400000A}, {369, 0x28000095}, {377, 0x18000046}, {384, 0x2400001E}, {385, 0x28000085}, {393, 0x28000073},
    {401, 0x28000074}, {409, 0x28000075}, {417, 0x28000076}, {425, 0x28000077}, {433, 0x28000078}, {441, 0x28000079},
    {449, 0x2800007A}, {457, 0x2800007F}, {464, 0x1400000A}, {465, 0x1400000B}, {466, 0x1400000C}, {467, 0x1400000D},
    {468, 0x14000000}, {469, 0x14000001}, {470, 0x14000002}, {471, 0x14000003},
};

// Must equal the length of kVersionTag, because LoadBindings compares this many characters and
// starts reading entries right behind them.
constexpr size_t kVersionTagLength = 13;

bool IsPadWord(uint32_t uiWord) { return ControlsConfig::GetDevice(uiWord) == ControlsConfig::BINDING_DEVICE_PAD; }

// One entry "<hex index>:<hex word>;" at the cursor; the cursor moves past it only when it matches.
bool ReadEntry(const char*& cursor, uint32_t& uiIndex, uint32_t& uiWord) {
    // Works on a copy, so a half-read entry leaves the caller's cursor where the entry began.
    const char* p = cursor;
    if (!ReadHex32(p, uiIndex) || *p != ':')
        return false;
    ++p;
    if (!ReadHex32(p, uiWord) || *p != ';')
        return false;
    cursor = p + 1;
    return true;
}

} // namespace

// Fills the table only; the input map has no bindings from it until ApplyBindings is called.
ControlsConfig::ControlsConfig() { ResetToDefaults(false); }

ControlsConfig::~ControlsConfig() = default;

// Reads the bits that hold the second code in axis words, so the result has meaning for the
// single-hit kinds alone. For example 0x2800015D has bit 8 set and hits on release, while
// 0x24000004 has neither bit and hits on press.
int ControlsConfig::GetSingleHitType(uint32_t uiWord) {
    if (uiWord & 0x100u)
        return VInputMap::SINGLE_HIT_ON_RELEASE;
    if (uiWord & 0x200u)
        return VInputMap::SINGLE_HIT_ON_BOTH;
    return VInputMap::SINGLE_HIT_ON_PRESS;
}

std::string ControlsConfig::SerializeBindings() const {
    std::string text = kVersionTag;
    for (int i = 0; i < kNumBindings; ++i) {
        // Zero words are left out; LoadBindings clears the table first, so they come back as zero.
        // Index 18 with its default word is written as "12:1c000027;".
        if (m_bindings[size_t(i)] != 0)
            text += FormatString("%x:%x;", unsigned(i), unsigned(m_bindings[size_t(i)]));
    }
    return text;
}

void ControlsConfig::LoadBindings(const char* szText, bool bApply) {
    if (!szText || std::strlen(szText) < kVersionTagLength ||
        std::strncmp(szText, kVersionTag, kVersionTagLength) != 0) {
        ResetToDefaults(false);
    } else {
        // Slots the text does not name must end up unbound, so a text holding just the tag gives
        // an empty table and not the defaults.
        m_bindings.fill(0);
        const char* cursor = szText + kVersionTagLength;
        uint32_t uiIndex = 0;
        uint32_t uiWord = 0;
        // Reading stops at the first malformed entry and keeps what came before it. If an index
        // occurs twice, the later word wins.
        while (*cursor && ReadEntry(cursor, uiIndex, uiWord)) {
            // An entry with an index of 480 or more is skipped, and reading goes on with the next
            // one.
            if (uiIndex < uint32_t(kNumBindings))
                m_bindings[uiIndex] = uiWord;
        }
    }
    if (bApply)
        ApplyBindings();
}

void ControlsConfig::ResetToDefaults(bool bPadOnly) {
    // Clearing looks at the device in the word and not at the slot, so a pad-only reset also
    // removes pad words from slots that have no default pad row.
    for (uint32_t& uiWord : m_bindings) {
        if (!bPadOnly || IsPadWord(uiWord))
            uiWord = 0;
    }
    if (!bPadOnly) {
        for (const DefaultBinding& binding : kDefaultBindings) {
            if (!IsPadWord(binding.uiWord))
                m_bindings[size_t(binding.iIndex)] = binding.uiWord;
        }
    }
    // Runs for both kinds of reset. In a pad-only reset a default pad row replaces whatever its
    // slot holds, even a keyboard or mouse word.
    for (const DefaultBinding& binding : kDefaultBindings) {
        if (IsPadWord(binding.uiWord))
            m_bindings[size_t(binding.iIndex)] = binding.uiWord;
    }
}

void ControlsConfig::ApplyBindings() {
    VInputDeviceManagerPC::Init(2, 2, true, true, true);
    // Unmapping runs ahead of mapping index by index, so the lowest free alternative a word finds is never
    // above its own, and applying the same table twice builds the same map.
    for (int i = 0; i < kNumBindings; ++i) {
        // Splits the index again: i = 257 gives control 32, alternative 1.
        const int iControl = i / GameInputMap::kNumAlternatives;
        m_inputMap.UnmapInput(iControl, i % GameInputMap::kNumAlternatives);
        if (m_bindings[size_t(i)] != 0)
            MapBinding(iControl, m_bindings[size_t(i)]);
    }
}

void ControlsConfig::ForEachBinding(BindingVisitor& visitor) const {
    for (int i = 0; i < kNumBindings; ++i) {
        if (m_bindings[size_t(i)] != 0)
            visitor.VisitBinding(i, m_bindings[size_t(i)]);
    }
}

// Passes -1 as the alternative, which takes the lowest free one, so the map's alternatives can
// differ from the table's: a control with a word only at alternative 2 lands on alternative 0.
void ControlsConfig::MapBinding(int iControl, uint32_t uiWord) {
    IVInputDevice* pDevice = GetBindingDevice(uiWord);
    if (!pDevice)
        return;
    const int iCode = GetCode(uiWord);
    // Brings the scale byte back to 0..1: the axis word 0x44661110 holds 0x66 = 102, which gives
    // 0.4, with code 0x10 and second code 0x11.
    const float fScale = float(GetScale(uiWord)) / 255.f;
    switch (GetKind(uiWord)) {
    case BINDING_KIND_VALUE:
        m_inputMap.MapInputDeviceControlValue(iControl, -1, *pDevice, iCode, fScale);
        break;
    case BINDING_KIND_SINGLE_HIT:
        m_inputMap.MapInputDeviceControlValueSingleHit(iControl, -1, *pDevice, iCode, GetSingleHitType(uiWord));
        break;
    case BINDING_KIND_SINGLE_HIT_PER_FRAME:
        m_inputMap.MapInputDeviceControlValueSingleHitPerFrame(iControl, -1, *pDevice, iCode, GetSingleHitType(uiWord));
        break;
    case BINDING_KIND_AXIS:
        m_inputMap.MapInputDeviceControlAxis(iControl, -1, *pDevice, iCode, GetSecondCode(uiWord), fScale);
        break;
    default:
        break;
    }
}

// Null for device 0, which makes MapBinding skip the word. The pad index comes from two bits and
// is passed on as it is.
IVInputDevice* ControlsConfig::GetBindingDevice(uint32_t uiWord) {
    switch (GetDevice(uiWord)) {
    case BINDING_DEVICE_PAD:
        return &VInputDeviceManagerPC::GetPad(GetPadIndex(uiWord));
    case BINDING_DEVICE_KEYBOARD:
        return &VInputDeviceManagerPC::GetKeyboard();
    case BINDING_DEVICE_MOUSE:
        return &VInputDeviceManagerPC::GetMouse();
    default:
        return nullptr;
    }
}

} // namespace QL
