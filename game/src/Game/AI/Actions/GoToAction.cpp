/*
 * Sends a character to a target: the base class gets the character and the task signal, and a
 * cancel broadcasts the target on Teleport if there is a character.
 */
#include "Game/AI/Actions/GoToAction.h"

#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"

namespace QL {

V_IMPLEMENT_DYNAMIC(GoToAction, AIAction, &g_tlSerializeModule)

GoToAction::GoToAction(GameEntity* character, const VisVector_cl& target)
    : AIAction(character, Signals::GoToTask), m_target(target) {}

void GoToAction::Cancel(ActionQueue&) {
    if (GameEntity* character = GetCharacter())
        character->Broadcast<VisVector_cl>(Signals::Teleport, m_target);
}

} // namespace QL
