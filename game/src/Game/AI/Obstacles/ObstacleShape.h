#pragma once

#include "Game/AI/Steering/SteerVector.h"

namespace QL {

class SteeringAgent;
struct AvoidanceHit;

// Kinds, which the debug drawing chooses by.
enum ObstacleKind {
    kObstacleNone = -1,
    kObstacleBox = 0,
    kObstaclePlane = 1,
    kObstacleSphere = 2,
    kObstacleRect = 3,
};

// Seen-from values: which agents the shape blocks.
enum ObstacleSeenFrom {
    kSeenFromOutside = 0,
    kSeenFromInside = 1,
    kSeenFromBoth = 2,
};

// An obstacle that steering agents avoid, in navigation space (x, height, z).
class ObstacleShape {
public:
    virtual ~ObstacleShape();

    // The avoidance force of this shape alone.
    virtual SteerVector SteerToAvoid(const SteeringAgent& agent, float time) = 0;
    // Tests the agent's straight path along its heading; the record's hit flag is set false first.
    virtual void FindPathIntersection(const SteeringAgent& agent, AvoidanceHit& hit) = 0;
    virtual int GetSeenFrom() const = 0;
    virtual void SetSeenFrom(int seenFrom) = 0;
    virtual void SetKind(int kind);
    virtual int GetKind() const;

private:
    int m_kind = kObstacleNone;
};

} // namespace QL
