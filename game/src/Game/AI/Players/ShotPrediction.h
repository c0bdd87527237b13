#pragma once

#include "Game/AI/Players/ThrowInfo.h"

#include <platform/core/math/VisVector_cl.h>

namespace QL {

// Where and when the ball crosses the plane of `frame`, as computed and as the keeper perceives it.
struct ShotPrediction {
    VisVector_cl crossPoint{0.0f, 0.0f, 0.0f, 1.0f};
    // The perceived crossing; the frame's origin before a crossing is computed.
    VisVector_cl seenPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float timeToPlane = 0.0f;
    // True only when a crossing ahead of the ball was computed.
    bool valid = false;
    // Unit horizontal direction from the frame's origin to the ball at prediction time.
    VisVector_cl approach{0.0f, 0.0f, 0.0f, 1.0f};
    ThrowInfo frame;
};

} // namespace QL
