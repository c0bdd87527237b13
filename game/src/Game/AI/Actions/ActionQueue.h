#pragma once

#include "Game/AI/Actions/IAction.h"

#include <deque>
#include <vector>

namespace QL {

typedef std::vector<IActionPtr> ActionList;

// Runs actions one after another: starts the front action, ticks it every update while it runs and moves on when
// it finishes, fails or is cancelled. Holds a counted reference to every queued action and to the current one.
class ActionQueue {
public:
    ActionQueue();
    ActionQueue(const ActionQueue&) = delete;
    ActionQueue& operator=(const ActionQueue&) = delete;
    ~ActionQueue();

    // Unless the status is kActionKeepStatus, the action gets it first.
    void PushFront(IAction* action, int status);
    void PushBack(IAction* action, int status);
    // The whole list before the first (or after the last) queued action, in the list's order.
    void PrependActions(const ActionList& actions, int status);
    void AppendActions(const ActionList& actions, int status);

    // Once per frame by the queue's owner.
    void Update(float seconds);
    // Every action is set cancelling (a current one only when it is not already), then one Update(0).
    void CancelAll();

    IAction* GetCurrent() const { return m_current; }
    // Queued actions plus one for a current action.
    int GetCount() const;

private:
    void DropCurrent(IAction* action);

    std::deque<IActionPtr> m_actions;
    IActionPtr m_current;
};

} // namespace QL
