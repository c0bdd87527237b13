/*
 * Turns a blueprint's text properties into typed attributes of the owner and, separately, draws a
 * team label for a limited time. SetupFromBlueprint has to run before OnAttached, since it only
 * stores the texts that OnAttached converts. For the label, OnToggleDebugDisplay creates a timer
 * record in the TimeManager and OnThink draws while that record is below the limit. The component
 * keeps just the record's id and looks it up anew each time.
 */
#include "Game/Components/TL_PlayerInfoComponent.h"

#include "game/attributes/AttributeId.h"
#include "game/core/GameTimer.h"
#include "game/core/Modules.h"
#include "game/core/TimeManager.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "game/support/ProblemReporter.h"
#include "game/support/StringUtils.h"

#include <platform/base/VArchive.h>
#include <platform/core/scene/VisGame_cl.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>
#include <locale.h>
#include <memory>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_PlayerInfoComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

constexpr char kSerializeVersion = 1;
constexpr const char* kTeamAttribute = "Team";

// atoi's reading: blanks, a sign, the leading digits; 0 without any. Out-of-range values are clamped instead of
// being undefined.
int ReadInt(const std::string& text) {
    // Where long has 64 bits, "3000000000" arrives whole and is cut to 2147483647 below; where it
    // has 32, strtol has already clamped it.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// atof's reading in the "C" locale, whatever locale the program runs in.
float ReadFloat(const std::string& text) {
    // Created on the first call and kept until the program ends. Under a locale with a decimal
    // comma, plain strtod would read "0.5" as 0; it is used only if the "C" locale cannot be
    // created.
    static const std::unique_ptr<std::remove_pointer_t<locale_t>, void (*)(locale_t)> cLocale(
        newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr)), &freelocale);
    const double value = cLocale ? strtod_l(text.c_str(), nullptr, cLocale.get()) : std::strtod(text.c_str(), nullptr);
    return static_cast<float>(value);
}

// Compares exactly two characters, so the prefix must have that length. A shorter name, even an
// empty one, simply does not match.
bool StartsWith(const std::string& text, const char* prefix) { return text.compare(0, 2, prefix) == 0; }

} // namespace

TL_PlayerInfoComponent::TL_PlayerInfoComponent() {
    using Self = TL_PlayerInfoComponent;
    Listen<Self>(Signals::Think, &Self::OnThink, this);
    Listen<Self, int>(Signals::ToggleDebugDisplay, &Self::OnToggleDebugDisplay, this);
}

TL_PlayerInfoComponent::~TL_PlayerInfoComponent() { RemoveLabelTimer(); }

void TL_PlayerInfoComponent::Serialize(VArchive& ar) {
    IVObjectComponent::Serialize(ar);
    if (ar.IsLoading()) {
        char version = 0;
        int32_t marker = 0;
        // Both values are read only to move the archive past them, in the order in which the other
        // branch writes them.
        ar >> version;
        ar >> marker;
    } else {
        ar << kSerializeVersion;
        ar << VArchive::kEndMarker;
    }
}

void TL_PlayerInfoComponent::SetupFromBlueprint(const Blueprint& properties) {
    for (const std::string& name : properties.GetAttributeNames()) {
        std::string value;
        // Names whose value cannot be had as a string are left out. A repeated setup overwrites
        // equal names and keeps the rest.
        if (properties.GetString(name, value))
            m_properties[name] = value;
    }
}

void TL_PlayerInfoComponent::OnAttached() {
    for (const auto& [name, value] : m_properties) {
        // The try block is inside the loop so that one failing attribute is reported and the
        // following ones are still added.
        try {
            AddAttribute(name, value);
        } catch (const std::exception& failure) {
            ReportProblem(REPORT_PROGRAMMER_WARNING, "false", "src\\Game\\Components\\TL_PlayerInfoComponent", 241,
                          "QL::TL_PlayerInfoComponent::OnAttached", failure.what());
        }
    }
}

// For example "i_speed" with "12abc" becomes the int attribute "speed" of 12, while "speed" with
// "12" stays a string under its full name.
void TL_PlayerInfoComponent::AddAttribute(const std::string& name, const std::string& value) {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    if (StartsWith(name, "i_"))
        owner->AddIntAttributeByName(name.substr(2), ReadInt(value));
    else if (StartsWith(name, "s_"))
        owner->AddStringAttributeByName(name.substr(2), value);
    else if (StartsWith(name, "f_"))
        owner->AddFloatAttributeByName(name.substr(2), ReadFloat(value));
    else
        owner->AddStringAttributeByName(name, value);
}

void TL_PlayerInfoComponent::OnDetached() {}

const char* TL_PlayerInfoComponent::GetComponentName() const { return "TL_PlayerInfoComponent"; }

void TL_PlayerInfoComponent::OnThink() {
    const GameEntity* owner = GetOwner();
    const GameTimer* timer = GetLabelTimer();
    // Once the time reaches 15 the drawing stops, though the flag and the record stay as they are
    // until the next toggle or destruction.
    if (!m_debugDisplay || !owner || !timer || !(timer->m_gameTime < kLabelSeconds))
        return;
    const std::string text =
        FormatString("Team: %s", owner->GetStringAttribute(AttributeId::FromName(kTeamAttribute)).c_str());
    const VisVector_cl& position = owner->GetPosition();
    // The height is an absolute z, not an offset from the character, so the label follows x and y
    // but does not rise with a jump.
    Vision::Game.DrawMessage3D(text.c_str(), VisVector_cl(position.x, position.y, kLabelHeight), 1);
}

void TL_PlayerInfoComponent::OnToggleDebugDisplay(int value) {
    m_debugDisplay = value > 0;
    // Hiding keeps the record; the cleared flag alone stops OnThink.
    if (!m_debugDisplay)
        return;
    // One record per component: the clock would advance every abandoned one for ever.
    RemoveLabelTimer();
    GameTimer* timer = TimeManager::GetInstance()->CreateTimer();
    timer->m_running = true;
    m_labelTimerId = timer->m_id;
}

// An id of 0 stands for no label. The pointer belongs to the TimeManager and is valid only until
// the record is removed, so callers fetch it again rather than keep it.
GameTimer* TL_PlayerInfoComponent::GetLabelTimer() const {
    if (m_labelTimerId == 0 || !TimeManager::HasInstance())
        return nullptr;
    for (const std::unique_ptr<GameTimer>& timer : TimeManager::GetInstance()->m_timers)
        if (timer->m_id == m_labelTimerId)
            return timer.get();
    return nullptr;
}

void TL_PlayerInfoComponent::RemoveLabelTimer() {
    if (m_labelTimerId != 0 && TimeManager::HasInstance())
        TimeManager::GetInstance()->RemoveTimer(m_labelTimerId);
    // Cleared even when the TimeManager is already gone, which makes a second call harmless.
    m_labelTimerId = 0;
}

} // namespace QL
