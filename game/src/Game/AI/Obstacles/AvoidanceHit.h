#pragma once

#include "Game/AI/Steering/SteerVector.h"

#include <vector>

namespace QL {

class ObstacleShape;
class SteeringAgent;

// The result of one path test of an agent against an obstacle shape.
struct AvoidanceHit {
    bool m_bHit = false;
    // Along the agent's path to the surface.
    float m_fDistance = 0.0f;
    SteerVector m_surfacePoint;
    SteerVector m_surfaceNormal;
    SteerVector m_steerHint;
    bool m_bAgentOutside = false;
    // Not owned.
    ObstacleShape* m_pShape = nullptr;

    // Zeroes the three vectors; the tests set the hit flag themselves.
    void Clear();
    // A force across the agent's heading of the agent's maximum force, away from the hit; zero without a hit or
    // when the agent cannot travel farther than the distance in the time.
    SteerVector ToSteeringForce(const SteeringAgent& agent, float time) const;
};

// Runs every shape's test into the scratch record and keeps the first hit, replacing it only by a hit at a
// strictly smaller distance. A result without a hit is overwritten by every later test until one hits.
void FindFirstHit(const SteeringAgent& agent, const std::vector<ObstacleShape*>& shapes, AvoidanceHit& result,
                  AvoidanceHit& scratch);
// The avoidance force of the nearest hit among the shapes.
SteerVector SteerToAvoidObstacles(const SteeringAgent& agent, float time, const std::vector<ObstacleShape*>& shapes);

} // namespace QL
