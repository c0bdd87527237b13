/*
 * Declares a sphere obstacle whose path test reads its own centre and radius, not the frame.
 */
#pragma once

#include "Game/AI/Obstacles/FramedShape.h"

namespace QL {

class SphereShape : public FramedShape {
public:
    SphereShape();

    void FindPathIntersection(const SteeringAgent& agent, AvoidanceHit& hit) override;

    float GetRadius() const { return m_fRadius; }
    void SetRadius(float radius) { m_fRadius = radius; }
    const SteerVector& GetCentre() const { return m_centre; }
    // Leaves the frame position as it is; a caller moving the sphere must set both, as
    // TrackedSphereShape::MoveTo does.
    void SetCentre(const SteerVector& centre) { m_centre = centre; }

private:
    float m_fRadius = 1.0f;
    SteerVector m_centre;
};

} // namespace QL
