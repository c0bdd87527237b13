#pragma once

#include "Game/AI/Players/ShotZone.h"

namespace QL {

// The goalkeeper AI's order to the keeper movement, carried by value by DoGoalKeeperAction and StartKeeping (signal
// argument code 8). kind: 2 save into `zone`, 3 block a jump-shooter, -1/0/1 step; direction 0 none, 1..8 right
// counter-clockwise round to back-right, -1 after a reset; variant the pace class 0..2, -1 when far or reset.
struct GoalKeeperAction {
    int kind = 0;
    int direction = 0;
    int variant = 0;
    ShotZone zone;
};

} // namespace QL
