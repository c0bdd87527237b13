/*
 * Finds the nearest hit of an agent's path among obstacle shapes and turns it into a steering
 * force across the agent's heading.
 */
#include "Game/AI/Obstacles/AvoidanceHit.h"

#include "Game/AI/Obstacles/ObstacleShape.h"
#include "Game/AI/Steering/SteeringAgent.h"

namespace QL {

void AvoidanceHit::Clear() {
    m_surfacePoint = kSteerZero;
    m_surfaceNormal = kSteerZero;
    m_steerHint = kSteerZero;
}

SteerVector AvoidanceHit::ToSteeringForce(const SteeringAgent& agent, float time) const {
    const float reach = agent.GetSpeed() * time;
    // Speed 4 over time 2 reaches 8, so a hit at 7 gives a force and one at 8 does not.
    if (!m_bHit || !(reach > m_fDistance))
        return kSteerZero;
    const SteerVector forward = agent.GetForward();
    // Removes the part along the heading: hint (1, 0, 1) with forward (0, 0, 1) leaves (1, 0, 0).
    // This relies on forward having length 1.
    const SteerVector lateral = m_steerHint - forward * m_steerHint.Dot(forward);
    return lateral.Normalised() * agent.GetMaxForce();
}

void FindFirstHit(const SteeringAgent& agent, const std::vector<ObstacleShape*>& shapes, AvoidanceHit& result,
                  AvoidanceHit& scratch) {
    for (ObstacleShape* shape : shapes) {
        if (!shape)
            continue;
        // The scratch record still holds the previous shape's result, so a shape's test must set
        // the hit flag itself.
        shape->FindPathIntersection(agent, scratch);
        if (!result.m_bHit || (scratch.m_bHit && scratch.m_fDistance < result.m_fDistance))
            result = scratch;
    }
}

SteerVector SteerToAvoidObstacles(const SteeringAgent& agent, float time, const std::vector<ObstacleShape*>& shapes) {
    AvoidanceHit result, scratch;
    result.Clear();
    scratch.Clear();
    FindFirstHit(agent, shapes, result, scratch);
    return result.ToSteeringForce(agent, time);
}

} // namespace QL
