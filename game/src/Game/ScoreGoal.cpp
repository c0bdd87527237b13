/*
 * Checks the game state, limits the requested count, raises the home score if the statistics
 * manager and that entry exist, then fires the score signal and prints the count.
 */
#include "Game/ScoreGoal.h"

#include "Game/States/TL_StatisticManager.h"
#include "Game/TL_Modules.h"
#include "game/core/GameManager.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <algorithm>

namespace QL {

V_IMPLEMENT_ACTION(ScoreGoal, VAction, &g_tlActionsModule, "ScoreGoal", "")

int ScoreGoal::Execute(VArgList& args) {
    const bool inGame = GameManager::HasInstance() && GameManager::GetInstance()->GetStateName() == "InGame";
    if (!inGame) {
        Print("Unable to perform operation, switch to InGame state!");
        return 1;
    }
    // A missing or non-integer argument counts as 1. Out-of-range numbers are pulled to the
    // nearest limit: 0 becomes 1 and 250 becomes 100.
    const int goals = std::clamp(args.IsInt(1) ? args.GetInt(1) : 1, kMinGoals, kMaxGoals);
    if (TL_StatisticManager::HasInstance()) {
        TL_StatisticManager* statistics = TL_StatisticManager::GetInstance();
        float score = 0.0f;
        if (statistics->GetStatistic("Score Home", score))
            statistics->SetStatistic("Score Home", score + static_cast<float>(goals));
    }
    SignalRegistry::GetInstance()->Fire<void>(Signals::ScoreChange);
    Print("Scoring %d Goal(s).", goals);
    return 1;
}

} // namespace QL
