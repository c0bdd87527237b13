/*
 * Waits for a fore-arm of a watched character to leave the ball's trigger shape and then signals
 * that character, once per watch. Watch enters a pair into the table; the physics callback reaches
 * OnTrigger, which filters the event, finds the pair, takes it out and broadcasts. Both entities
 * of a pair are held in memory while it is in the table, so removals go through Erase, which gives
 * the holds back. Clear empties the table at the end of a game and on destruction.
 */
#include "Game/Components/TL_TriggerListener.h"

#include "Game/Components/CollisionGroups.h"
#include "game/entities/GameEntity.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/core/scene/VisEntityKeepAlive_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxShape.h>

#include <cstring>

namespace QL {

namespace {

constexpr unsigned int kLeaveBit = NX_TRIGGER_ON_LEAVE;

bool IsForeArmPart(const char* name) {
    return name && (std::strcmp(name, "RightForeArmRollOLD") == 0 || std::strcmp(name, "LeftForeArmRollOLD") == 0);
}

} // namespace

TL_TriggerListener::TL_TriggerListener()
    : m_signals(std::make_shared<SignalRegistry>()), m_registry(SignalRegistry::GetInstance()) {
    m_signals->AddSignal<VisTypedEngineObject_cl*>(Signals::EnablePlayerBallCollision);
    m_ports.Connect(Signals::GameEnded, &TL_TriggerListener::OnGameEnded, this);
    m_registry->RegisterPorts(m_ports);
}

TL_TriggerListener::~TL_TriggerListener() {
    // The ports go first, so that a GameEnded signal cannot reach an object already being
    // destroyed.
    m_registry->UnregisterPorts(m_ports);
    Clear();
}

void TL_TriggerListener::Watch(VisBaseEntity_cl* triggerOwner, VisBaseEntity_cl* character) {
    if (!triggerOwner)
        return;
    const auto found = m_watch.find(triggerOwner);
    // Overwriting the value instead would lose the hold on the former character and leave the key
    // with two holds for one entry.
    if (found != m_watch.end())
        Erase(found);
    triggerOwner->AddMemoryHold();
    if (character)
        character->AddMemoryHold();
    m_watch[triggerOwner] = character;
}

void TL_TriggerListener::onTrigger(NxShape& triggerShape, NxShape& otherShape, NxTriggerFlag status) {
    OnTrigger(triggerShape, otherShape, static_cast<unsigned int>(status));
}

void TL_TriggerListener::OnTrigger(NxShape& triggerShape, NxShape& otherShape, unsigned int status) {
    // The flag is tested as a bit, so a status that carries further flags still counts as leaving.
    if (m_watch.empty() || triggerShape.getGroup() != CollisionGroup::kBallTrigger || (status & kLeaveBit) == 0)
        return;
    const int group = otherShape.getGroup();
    if (group != CollisionGroup::kFieldPlayerPart && group != CollisionGroup::kKeeperPart)
        return;
    const NxActor& part = otherShape.getActor();
    if (!IsForeArmPart(part.getName()))
        return;
    // Compared as pointers: the user data is only read, never cast.
    const VisTypedEngineObject_cl* owner = triggerShape.getUserData();
    // A linear search, as the shape's user data is a pointer to a base class and the map's keys
    // are not of that type.
    auto found = m_watch.begin();
    while (found != m_watch.end() && static_cast<const VisTypedEngineObject_cl*>(found->first) != owner)
        ++found;
    // On a mismatch the entry stays in the table, and a later leave event can still complete the
    // watch.
    if (found == m_watch.end() || !found->first->IsAlive() || !found->second || !found->second->IsAlive() ||
        static_cast<const VisTypedEngineObject_cl*>(found->second) != part.getUserData())
        return;
    VisBaseEntity_cl* key = found->first;
    auto* character = dynamic_cast<GameEntity*>(found->second);
    // Taken out first, so that a handler may watch again; both stay held until the signal has run.
    VisEntityKeepAlive_cl keepKey(key);
    VisEntityKeepAlive_cl keepCharacter(found->second);
    Erase(found);
    // The watch has ended even when the character is not a GameEntity; then no signal is sent.
    if (character)
        character->Broadcast<VisTypedEngineObject_cl*>(Signals::EnablePlayerBallCollision, key);
}

void TL_TriggerListener::OnGameEnded(int) { Clear(); }

void TL_TriggerListener::Erase(std::map<VisBaseEntity_cl*, VisBaseEntity_cl*>::iterator entry) {
    // Both pointers are copied first, since erasing invalidates the iterator; the holds are
    // dropped last, so the table never lists an entity it no longer holds.
    VisBaseEntity_cl* key = entry->first;
    VisBaseEntity_cl* character = entry->second;
    m_watch.erase(entry);
    if (character)
        character->RemoveMemoryHold();
    key->RemoveMemoryHold();
}

void TL_TriggerListener::Clear() {
    while (!m_watch.empty())
        Erase(m_watch.begin());
}

} // namespace QL
