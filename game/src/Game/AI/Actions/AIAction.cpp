/*
 * Gives character tasks a common start: derived classes pass a task signal, and Reset fires it on
 * the character.
 */
#include "Game/AI/Actions/AIAction.h"

#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"

namespace QL {

V_IMPLEMENT_DYNAMIC(AIAction, SignalAction, &g_tlSerializeModule)

AIAction::AIAction(GameEntity* character) : SignalAction(nullptr, false, false), m_pCharacter(character) {}

AIAction::AIAction(GameEntity* character, const SignalId& task) : AIAction(character) {
    // Without a character the sender stays null, as the delegated constructor left it.
    if (character)
        SetSender(new SignalSender(character->GetSignalRegistry(), task, GetObjectPart()));
}

void AIAction::Reset(ActionQueue& queue) {
    IAction::Reset(queue);
    if (!InvokeSender())
        SetStatus(kActionFailed);
}

} // namespace QL
