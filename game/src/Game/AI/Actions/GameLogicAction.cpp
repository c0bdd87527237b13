/*
 * Lets game logic choose what an action queue does next. Reset announces the action through a
 * global signal, an answer arrives through SetResult, and Tick polls for that text and puts the
 * matching branch in front of the queue.
 */
#include "Game/AI/Actions/GameLogicAction.h"

#include "game/core/Modules.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

namespace QL {

V_IMPLEMENT_DYNAMIC(GameLogicAction, IAction, &g_tlSerializeModule)

GameLogicAction::GameLogicAction(const BranchMap& branches, const std::string& label)
    : IAction(true), m_branches(branches), m_label(label) {}

void GameLogicAction::Reset(ActionQueue& queue) {
    IAction::Reset(queue);
    SignalRegistry::GetInstance()->Fire<VisTypedEngineObject_cl*>(Signals::StartGameLogicTask, GetObjectPart());
}

int GameLogicAction::Tick(ActionQueue& queue, float seconds) {
    const int ticks = IAction::Tick(queue, seconds);
    // An empty text means no answer yet. With branches "win" and "lose", the result "win" queues
    // the first list; a text without a branch queues nothing, yet the action still ends.
    if (m_result.empty())
        return ticks;
    if (const ActionList* branch = FindBranch())
        queue.PrependActions(*branch, GetStatus() == kActionCancelling ? kActionCancelling : kActionKeepStatus);
    SetStatus(kActionDone);
    return ticks;
}

void GameLogicAction::Cancel(ActionQueue& queue) {
    const ActionList* branch = FindBranch();
    queue.PrependActions(branch ? *branch : ActionList(), kActionCancelling);
    SetStatus(kActionDone);
}

const ActionList* GameLogicAction::FindBranch() const {
    const auto it = m_branches.find(m_result);
    return it == m_branches.end() ? nullptr : &it->second;
}

} // namespace QL
