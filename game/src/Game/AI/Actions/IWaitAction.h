#pragma once

#include "Game/AI/Actions/IAction.h"

namespace QL {

// Runs until its condition holds.
class IWaitAction : public IAction {
    V_DECLARE_DYNAMIC(IWaitAction)

public:
    IWaitAction();

    // The base tick, then done when the condition holds.
    int Tick(ActionQueue& queue, float seconds) override;
    // Cancelling a wait does nothing.
    void Cancel(ActionQueue& queue) override;

    virtual bool IsDone() = 0;
};

} // namespace QL
