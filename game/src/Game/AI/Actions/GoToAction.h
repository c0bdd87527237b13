#pragma once

#include "Game/AI/Actions/AIAction.h"

#include <platform/core/math/VisVector_cl.h>

namespace QL {

// Asks the character's AI, through GoToTask, to walk to the target.
class GoToAction : public AIAction {
    V_DECLARE_DYNAMIC(GoToAction)

public:
    GoToAction(GameEntity* character, const VisVector_cl& target);

    // Puts the character on the target at once; the status stays.
    void Cancel(ActionQueue& queue) override;

    const VisVector_cl& GetTarget() const { return m_target; }

private:
    VisVector_cl m_target;
};

} // namespace QL
