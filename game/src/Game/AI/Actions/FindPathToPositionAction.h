#pragma once

#include "Game/AI/Actions/AIAction.h"

#include <platform/core/math/VisVector_cl.h>

namespace QL {

// Asks the character's AI, through FindPathToPositionTask, to find its way to the target.
class FindPathToPositionAction : public AIAction {
    V_DECLARE_DYNAMIC(FindPathToPositionAction)

public:
    FindPathToPositionAction(GameEntity* character, const VisVector_cl& target);

    // Puts the character on the target at once; the status stays.
    void Cancel(ActionQueue& queue) override;

    const VisVector_cl& GetTarget() const { return m_target; }

private:
    VisVector_cl m_target;
};

} // namespace QL
