#pragma once

#include "game/core/IGameLayerServices.h"

namespace QL {

// The game's answers to the framework's round handling: statistics and earnings go to the statistic and profile
// managers. The application installs one (IGameLayerServices::Install) before GameInit.
class TL_GameLayerServices : public IGameLayerServices {
public:
    void CollectGameStatistics(bool resetAttributes, bool emit) override;
    void CommitExperiencePoints() override;
    void CommitCredits() override;
    // Without a selection logic no field player is under human control: nothing to reset, none selected.
    void SelectionReset() override;
    GameEntity* GetSelectedPlayer() override;
};

} // namespace QL
