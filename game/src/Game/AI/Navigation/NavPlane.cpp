/*
 * Builds a plane from three corners and solves its equation for the height over a ground point.
 */
#include "Game/AI/Navigation/NavPlane.h"

namespace QL {

NavPlane NavPlane::FromTriangle(const SteerVector& a, const SteerVector& b, const SteerVector& c) {
    NavPlane plane;
    plane.m_normal = (b - a).Cross(c - a).Normalised();
    plane.m_fDistance = -a.Dot(plane.m_normal);
    return plane;
}

float NavPlane::HeightAt(float x, float z) const {
    // A vertical plane has no single height, and the division below would be by zero.
    if (m_normal.y == 0.0f)
        return 0.0f;
    return -(m_normal.x * x + m_normal.z * z + m_fDistance) / m_normal.y;
}

} // namespace QL
