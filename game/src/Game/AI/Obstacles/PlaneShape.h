#pragma once

#include "Game/AI/Obstacles/FramedShape.h"

namespace QL {

// The infinite plane spanned by side and up through the position, facing along forward.
class PlaneShape : public FramedShape {
public:
    PlaneShape();

    void FindPathIntersection(const SteeringAgent& agent, AvoidanceHit& hit) override;
    // A point of the plane (local z 0) that belongs to the shape, with the margin around it: every point.
    virtual bool ContainsLocalPoint(const SteerVector& point, float margin) const;
};

} // namespace QL
