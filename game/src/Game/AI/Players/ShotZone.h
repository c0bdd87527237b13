#pragma once

#include "Game/AI/Players/ShotPrediction.h"

namespace QL {

// A prediction with the goal zone of its seen point (ComputeGoalZone). Column and row start at 0, so that an empty
// zone still picks a save animation in range.
struct ShotZone {
    bool seen = false;
    ShotPrediction prediction;
    int column = 0;
    int row = 0;
};

} // namespace QL
