#pragma once

#include <platform/core/math/VisVector_cl.h>

namespace QL {

// A vertical reference plane with a zone grid on it: the goal line, or a plane through the keeper. Lengths in cm,
// z up; upAxis.z also scales the vertical perception error and sideAxis has the length of one zone column.
struct ThrowInfo {
    VisVector_cl upAxis{0.0f, 0.0f, 0.0f, 1.0f};
    VisVector_cl sideAxis{0.0f, 0.0f, 0.0f, 1.0f};
    // A point of the plane on the floor.
    VisVector_cl origin{0.0f, 0.0f, 0.0f, 1.0f};
    // Keeper frames only: the heading turned by +90 degrees about z.
    VisVector_cl normal{0.0f, 0.0f, 0.0f, 1.0f};
    // Keeper frames only: the frame's heading in radians.
    float yaw = 0.0f;
};

} // namespace QL
