#pragma once

#include "Game/AI/Steering/SteerVector.h"

namespace QL {

// normal . p + d = 0 for the points p of the plane, in navigation space.
struct NavPlane {
    SteerVector m_normal;
    float m_fDistance = 0.0f;

    // normal = (b - a) x (c - a), normalised when not zero; d = -(a . normal).
    static NavPlane FromTriangle(const SteerVector& a, const SteerVector& b, const SteerVector& c);
    // The plane's height at the ground point; 0 for a vertical plane.
    float HeightAt(float x, float z) const;
};

} // namespace QL
