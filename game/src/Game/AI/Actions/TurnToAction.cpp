/*
 * Leaves the turn to the base class's task signal; a cancel computes the final heading itself and
 * broadcasts it on Align.
 */
#include "Game/AI/Actions/TurnToAction.h"

#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"

#include <cmath>

namespace QL {

V_IMPLEMENT_DYNAMIC(TurnToAction, AIAction, &g_tlSerializeModule)

TurnToAction::TurnToAction(GameEntity* character, const VisVector_cl& target)
    : AIAction(character, Signals::TurnToTask), m_target(target) {}

void TurnToAction::Cancel(ActionQueue&) {
    if (GameEntity* character = GetCharacter()) {
        // Only x and y count for the heading. A target straight along +y gives atan2(1, 0), about
        // 1.5708, which times 360 and 0.15915494 is 90 degrees.
        VisVector_cl direction = m_target - character->GetPosition();
        direction.Normalize();
        // 0.15915494 is the float 1 / (2 pi): the heading in degrees.
        const float yaw = std::atan2(direction.y, direction.x) * 360.0f * 0.15915494f;
        character->Broadcast<VisVector_cl>(Signals::Align, VisVector_cl(yaw, 0.0f, 0.0f, 1.0f));
    }
    SetStatus(kActionDone);
}

} // namespace QL
