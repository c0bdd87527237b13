/*
 * Hands the walk to a position to the character's AI, and on Cancel broadcasts Teleport with that
 * same position, so a cancelled walk asks for the same end point; without a character, nothing is
 * sent.
 */
#include "Game/AI/Actions/FindPathToPositionAction.h"

#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"

namespace QL {

V_IMPLEMENT_DYNAMIC(FindPathToPositionAction, AIAction, &g_tlSerializeModule)

FindPathToPositionAction::FindPathToPositionAction(GameEntity* character, const VisVector_cl& target)
    : AIAction(character, Signals::FindPathToPositionTask), m_target(target) {}

void FindPathToPositionAction::Cancel(ActionQueue&) {
    if (GameEntity* character = GetCharacter())
        character->Broadcast<VisVector_cl>(Signals::Teleport, m_target);
}

} // namespace QL
