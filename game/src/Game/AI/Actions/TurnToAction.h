#pragma once

#include "Game/AI/Actions/AIAction.h"

#include <platform/core/math/VisVector_cl.h>

namespace QL {

// Asks the character's AI, through TurnToTask, to turn towards the target.
class TurnToAction : public AIAction {
    V_DECLARE_DYNAMIC(TurnToAction)

public:
    TurnToAction(GameEntity* character, const VisVector_cl& target);

    // Turns the character to face the target at once; done.
    void Cancel(ActionQueue& queue) override;

    const VisVector_cl& GetTarget() const { return m_target; }

private:
    VisVector_cl m_target;
};

} // namespace QL
