/*
 * Crosses an agent's straight path with the plane at local z 0 and records distance, surface point
 * and steering hint. RectShape reuses this test and narrows it through ContainsLocalPoint.
 */
#include "Game/AI/Obstacles/PlaneShape.h"

#include "Game/AI/Obstacles/AvoidanceHit.h"
#include "Game/AI/Steering/SteeringAgent.h"

namespace QL {

PlaneShape::PlaneShape() { SetKind(kObstaclePlane); }

bool PlaneShape::ContainsLocalPoint(const SteerVector&, float) const { return true; }

void PlaneShape::FindPathIntersection(const SteeringAgent& agent, AvoidanceHit& hit) {
    hit.m_bHit = false;
    const SteerVector lp = ToLocalPoint(agent.GetPosition());
    const SteerVector ld = ToLocalDirection(agent.GetForward());
    // A heading parallel to the plane has no crossing, and the division below needs a nonzero z.
    if (ld.z == 0.0f)
        return;
    if ((lp.z > 0.0f && ld.z > 0.0f) || (lp.z < 0.0f && ld.z < 0.0f))
        return;
    if ((GetSeenFrom() == kSeenFromOutside && lp.z < 0.0f) || (GetSeenFrom() == kSeenFromInside && lp.z > 0.0f))
        return;
    // From (0, 0, 4) heading (0.6, 0, -0.8), the crossing is (3, 0, 0) and the distance 5.
    const SteerVector crossing(lp.x - ld.x * lp.z / ld.z, lp.y - ld.y * lp.z / ld.z, 0.0f);
    if (!ContainsLocalPoint(crossing, agent.GetRadius()))
        return;
    hit.m_bHit = true;
    hit.m_pShape = this;
    const SteerVector radial = ToWorldDirection(crossing).Normalised();
    // An agent exactly on the plane counts as behind it.
    const float sideSign = lp.z > 0.0f ? 1.0f : -1.0f;
    // The normal is turned towards the agent's side, so the hint pushes it back from there.
    const SteerVector facing = GetForward() * sideSign;
    hit.m_fDistance = (lp - crossing).Length();
    hit.m_steerHint = facing + radial;
    hit.m_surfacePoint = ToWorldPoint(crossing);
    hit.m_surfaceNormal = facing;
    hit.m_bAgentOutside = lp.z > 0.0f;
}

} // namespace QL
