#pragma once

#include "Game/AI/Actions/ActionQueue.h"
#include "Game/AI/Actions/IAction.h"

#include <map>
#include <string>

namespace QL {

// Hands control to the game logic through the global StartGameLogicTask and, once the game logic has delivered
// a result text, puts the branch stored under that text in front of the queue.
class GameLogicAction : public IAction {
    V_DECLARE_DYNAMIC(GameLogicAction)

public:
    typedef std::map<std::string, ActionList> BranchMap;

    // The branches are copied.
    GameLogicAction(const BranchMap& branches, const std::string& label);

    void Reset(ActionQueue& queue) override;
    // Keeps running while there is no result; then the result's branch (if any) goes in front of the queue,
    // cancelling when this action is, and the action is done.
    int Tick(ActionQueue& queue, float seconds) override;
    // The current result's branch goes in front of the queue to be cancelled one by one; done.
    void Cancel(ActionQueue& queue) override;

    void SetResult(const std::string& text) { m_result = text; }
    const std::string& GetResult() const { return m_result; }
    const std::string& GetLabel() const { return m_label; }

private:
    const ActionList* FindBranch() const;

    BranchMap m_branches;
    std::string m_result;
    std::string m_label;
};

} // namespace QL
