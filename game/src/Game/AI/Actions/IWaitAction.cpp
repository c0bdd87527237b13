/*
 * Ends a wait by polling IsDone after the base tick, so the finishing frame is still counted in
 * time and ticks.
 */
#include "Game/AI/Actions/IWaitAction.h"

#include "game/core/Modules.h"

namespace QL {

V_IMPLEMENT_DYNAMIC(IWaitAction, IAction, &g_tlSerializeModule)

IWaitAction::IWaitAction() : IAction(true) {}

int IWaitAction::Tick(ActionQueue& queue, float seconds) {
    const int ticks = IAction::Tick(queue, seconds);
    if (IsDone())
        SetStatus(kActionDone);
    return ticks;
}

void IWaitAction::Cancel(ActionQueue&) {}

} // namespace QL
