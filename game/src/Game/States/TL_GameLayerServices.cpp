/*
 * Each override hands its call straight to a singleton manager and keeps no state of its own.
 * Collecting statistics has to come before the commits, because an emitting collection checks the
 * experience milestone against uncommitted points and may add credits.
 */
#include "Game/States/TL_GameLayerServices.h"

#include "Game/States/TL_ProfileManager.h"
#include "Game/States/TL_SelectionLogic.h"
#include "Game/States/TL_StatisticManager.h"

namespace QL {

void TL_GameLayerServices::CollectGameStatistics(bool resetAttributes, bool emit) {
    TL_StatisticManager::GetInstance()->CollectGameStatistics(resetAttributes, emit);
}

void TL_GameLayerServices::CommitExperiencePoints() { TL_ProfileManager::GetInstance()->CommitExperiencePoints(); }

void TL_GameLayerServices::CommitCredits() { TL_ProfileManager::GetInstance()->CommitCredits(); }

void TL_GameLayerServices::SelectionReset() { TL_SelectionLogic::GetInstance()->Reset(); }

GameEntity* TL_GameLayerServices::GetSelectedPlayer() { return TL_SelectionLogic::GetInstance()->GetSelectedPlayer(); }

} // namespace QL
