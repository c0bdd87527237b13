/*
 * Drives a list of actions through their statuses, one current action at a time. Update takes the
 * front action, calls its Reset and then acts on the status, which the action or others may change
 * between updates. Actions that finish or are cancelled let the loop go on to the next within the
 * same call.
 */
#include "Game/AI/Actions/ActionQueue.h"

namespace QL {

namespace {

void ApplyStatus(IAction* action, int status) {
    if (action && status != kActionKeepStatus)
        action->SetStatus(status);
}

} // namespace

ActionQueue::ActionQueue() = default;

ActionQueue::~ActionQueue() = default;

void ActionQueue::PushFront(IAction* action, int status) {
    ApplyStatus(action, status);
    m_actions.push_front(action);
}

void ActionQueue::PushBack(IAction* action, int status) {
    ApplyStatus(action, status);
    m_actions.push_back(action);
}

void ActionQueue::PrependActions(const ActionList& actions, int status) {
    for (const IActionPtr& action : actions)
        ApplyStatus(action, status);
    // Inserting the range keeps its order: {A, B} before a queued C gives A, B, C, while pushing A
    // and then B to the front would give B, A, C.
    m_actions.insert(m_actions.begin(), actions.begin(), actions.end());
}

void ActionQueue::AppendActions(const ActionList& actions, int status) {
    for (const IActionPtr& action : actions)
        ApplyStatus(action, status);
    m_actions.insert(m_actions.end(), actions.begin(), actions.end());
}

void ActionQueue::Update(float seconds) {
    for (;;) {
        if (!m_current) {
            if (m_actions.empty())
                return;
            m_current = m_actions.front();
            // Popped before Reset, so actions that Reset pushes to the front run next and are not
            // popped by mistake. A null entry is simply skipped.
            m_actions.pop_front();
            const IActionPtr started = m_current;
            if (started)
                started->Reset(*this);
            continue;
        }
        // Held for the call: the action may drop the queue's own references.
        const IActionPtr action = m_current;
        switch (action->GetStatus()) {
        case kActionRunning:
            action->Tick(*this, seconds);
            // A status set during Tick is acted on in the next update.
            return;
        case kActionDone:
            action->Notify(*this);
            DropCurrent(action);
            continue;
        case kActionFailed:
            DropCurrent(action);
            // Unlike the other endings, a failure stops here, so the next action starts one update
            // later.
            return;
        case kActionCancelRequested:
            action->SetStatus(kActionCancelling);
            continue;
        case kActionCancelling:
            action->Cancel(*this);
            action->SetStatus(kActionCancelled);
            DropCurrent(action);
            continue;
        case kActionCancelled:
            action->Cancel(*this);
            DropCurrent(action);
            continue;
        default:
            return;
        }
    }
}

void ActionQueue::CancelAll() {
    if (m_current && m_current->GetStatus() != kActionCancelling)
        m_current->SetStatus(kActionCancelling);
    // Queued actions still go through Reset when their turn comes.
    for (const IActionPtr& action : m_actions)
        ApplyStatus(action, kActionCancelling);
    Update(0.0f);
}

int ActionQueue::GetCount() const { return static_cast<int>(m_actions.size()) + (m_current ? 1 : 0); }

void ActionQueue::DropCurrent(IAction* action) {
    // The action's own call may already have changed the current one, which must then stay.
    if (m_current == action)
        m_current = nullptr;
}

} // namespace QL
