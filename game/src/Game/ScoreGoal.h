#pragma once

#include <platform/base/VAction.h>

namespace QL {

// Console command "ScoreGoal [N]": in the "InGame" state, adds N goals (1 to 100, 1 by default) to the home
// score and fires ScoreChange.
class ScoreGoal : public VAction {
    V_DECLARE_DYNCREATE(ScoreGoal)

public:
    static constexpr int kMinGoals = 1;
    static constexpr int kMaxGoals = 100;

    int Execute(VArgList& args) override;
};

} // namespace QL
