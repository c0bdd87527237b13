#pragma once

#include "Game/AI/Actions/IAction.h"

namespace QL {

// An action that puts the actions of a sequence into the queue that runs it and is finished at once.
class CreateSequenceAction : public IAction {
    V_DECLARE_DYNAMIC(CreateSequenceAction)

public:
    CreateSequenceAction();

    // Clears the counters, creates the sequence, then is done.
    void Reset(ActionQueue& queue) override;
    void Cancel(ActionQueue& queue) override;

    virtual void CreateSequence(ActionQueue& queue) = 0;
};

} // namespace QL
