/*
 * Expands into further actions when the queue starts it; being done at once lets the same Update
 * go on to them.
 */
#include "Game/AI/Actions/CreateSequenceAction.h"

#include "game/core/Modules.h"

namespace QL {

V_IMPLEMENT_DYNAMIC(CreateSequenceAction, IAction, &g_qlAuxiliaryModule)

CreateSequenceAction::CreateSequenceAction() : IAction(true) {}

void CreateSequenceAction::Reset(ActionQueue& queue) {
    IAction::Reset(queue);
    CreateSequence(queue);
    SetStatus(kActionDone);
}

void CreateSequenceAction::Cancel(ActionQueue&) {}

} // namespace QL
