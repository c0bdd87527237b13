/*
 * Finds where an agent's path meets a sphere and fills the hit record, with the seen-from setting
 * choosing which way the hint points.
 */
#include "Game/AI/Obstacles/SphereShape.h"

#include "Game/AI/Obstacles/AvoidanceHit.h"
#include "Game/AI/Steering/SteeringAgent.h"

#include <algorithm>
#include <cmath>

namespace QL {

SphereShape::SphereShape() { SetKind(kObstacleSphere); }

void SphereShape::FindPathIntersection(const SteeringAgent& agent, AvoidanceHit& hit) {
    hit.m_bHit = false;
    const SteerVector lc = agent.ToLocalPoint(m_centre);
    const float r = agent.GetRadius() + m_fRadius;
    // Solves t*t + b*t + k = 0 for the distance t along the heading, with the agent reduced to a
    // point and its radius added to the sphere. A centre 10 ahead with r = 2 gives b = -20, k = 96
    // and disc = 16, so the roots are 12 and 8 and the hit is at 8.
    const float b = -2.0f * lc.z;
    const float k = lc.LengthSquared() - r * r;
    const float disc = b * b - 4.0f * k;
    if (disc < 0.0f)
        return;
    const float root = std::sqrt(disc);
    const float p = (-b + root) / 2.0f;
    const float q = (-b - root) / 2.0f;
    if (p < 0.0f && q < 0.0f)
        return;
    hit.m_bHit = true;
    hit.m_pShape = this;
    // Roots of different sign mean the agent is already within the enlarged sphere: distance 0 if
    // it blocks from outside, else the way out ahead.
    if (p > 0.0f && q > 0.0f)
        hit.m_fDistance = std::min(p, q);
    else if (GetSeenFrom() == kSeenFromOutside)
        hit.m_fDistance = 0.0f;
    else
        hit.m_fDistance = p > 0.0f ? p : q;
    hit.m_surfacePoint = agent.GetPosition() + agent.GetForward() * hit.m_fDistance;
    hit.m_surfaceNormal = (hit.m_surfacePoint - m_centre).Normalised();
    // Measured against the bare radius, unlike the roots above.
    hit.m_bAgentOutside = lc.Length() > m_fRadius;
    switch (GetSeenFrom()) {
    case kSeenFromOutside:
        hit.m_steerHint = hit.m_surfaceNormal;
        break;
    case kSeenFromInside:
        hit.m_steerHint = -hit.m_surfaceNormal;
        break;
    default:
        hit.m_steerHint = hit.m_surfaceNormal * (hit.m_bAgentOutside ? 1.0f : -1.0f);
        break;
    }
}

} // namespace QL
