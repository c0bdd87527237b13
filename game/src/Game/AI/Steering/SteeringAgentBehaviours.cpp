// The steering behaviours of SteeringAgent.
#include "Game/AI/Steering/SteeringAgent.h"

#include "Game/AI/Obstacles/AvoidanceHit.h"
#include "Game/AI/Steering/PolylinePath.h"

#include "game/support/MersenneTwister.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace QL {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Splits a cosine at about 45 degrees either side of the axis: above 0.707 is ahead or parallel,
// below -0.707 behind or opposed, and the limits themselves fall in the middle class. Pursue adds
// 1 to the result to get a table index from 0 to 2.
int ClassOf(float value) {
    if (value < -0.707f)
        return -1;
    if (value > 0.707f)
        return 1;
    return 0;
}

// Steer -1 toward the negative side when the offset lies on the positive one.
float SteerAwayFrom(const SteerVector& offset, const SteerVector& side) {
    // An offset with no sideways part, such as a threat dead ahead, gives 1, so a side is still
    // chosen.
    return offset.Dot(side) > 0.0f ? -1.0f : 1.0f;
}

} // namespace

SteerVector SteeringAgent::EvaluateBehaviour(int behaviour, float) {
    BehaviourParameters& p = m_parameters;
    switch (behaviour) {
    case SEPARATION_BEHAVIOR:
        // A cosine of 0.1 admits agents up to about 84 degrees off the heading.
        return Separation(20.0f, 0.1f, m_neighbours);
    case AVOIDNEIGHBORS_BEHAVIOR:
        return AvoidNeighbours(p.m_neighbour.m_fMinTimeToCollision, m_neighbours, p.m_neighbour.m_ignoreList);
    case AVOIDOBSTACLE_BEHAVIOR:
        return AvoidObstacles(p.m_obstacle.m_fMinTimeToCollision, m_obstacles);
    case SEEKFORTARGET_BEHAVIOR:
    case CATCHTARGET_BEHAVIOR:
        return SteerToPoint(p.m_target.m_targetPoint);
    case STEERFORPURSUIT_BEHAVIOR:
        // FLT_MAX leaves the predicted time uncapped; Pursue itself handles a null quarry.
        return Pursue(p.m_target.m_pTargetAgent, FLT_MAX);
    case EVADE_BEHAVIOR:
        return SteerFromPoint(p.m_flee.m_fleePoint);
    case FOLLOWPATH_BEHAVIOR:
        // The pathway is dereferenced here, so it must be set before this behaviour is evaluated.
        return FollowPath(p.m_path.m_iDirection, p.m_path.m_fPredictionTime, *p.m_path.m_pPathway);
    case RANDOMWALK_BEHAVIOR:
        return Wander(1.0f);
    case SPEEDUP_BEHAVIOR:
        return ReachSpeed(GetMaxSpeed());
    default:
        return kSteerZero;
    }
}

SteerVector SteeringAgent::SteerToPoint(const SteerVector& point) const {
    // The velocity is not subtracted, so the force depends on the offset alone: capped far away,
    // shrinking to zero at the point.
    return (point - GetPosition()).LimitedTo(GetMaxSpeed());
}

SteerVector SteeringAgent::SteerFromPoint(const SteerVector& point) const {
    return (GetPosition() - point).LimitedTo(GetMaxSpeed());
}

SteerVector SteeringAgent::SteerToPointDamped(const SteerVector& point) const {
    // Subtracting the velocity damps the approach: with the point 10 ahead, a speed of 4 gives 6
    // forward and a speed of 10 gives nothing.
    return point - GetPosition() - GetVelocity();
}

bool SteeringAgent::TargetIsInFront(const SteerVector& point, float cosine) const {
    const SteerVector position = GetPosition();
    const SteerVector level(point.x, position.y, point.z);
    return GetForward().Dot((level - position).Normalised()) > cosine;
}

bool SteeringAgent::TargetIsRearward(const SteerVector& point, float cosine) const {
    const SteerVector position = GetPosition();
    const SteerVector level(point.x, position.y, point.z);
    // This is the opposite of TargetIsInFront only for the same cosine; callers pass a negative
    // one, so -0.707 means more than about 135 degrees off the heading.
    return GetForward().Dot((level - position).Normalised()) < cosine;
}

bool SteeringAgent::InNeighbourhood(const SteeringAgent& other, float minDistance, float maxDistance,
                                    float cosine) const {
    // The neighbour lists include the agent itself, so it is dropped here.
    if (&other == this)
        return false;
    const SteerVector offset = other.GetPosition() - GetPosition();
    const float distanceSquared = offset.LengthSquared();
    // Closer than the minimum counts in any direction, even behind. With a minimum above 0 this
    // also catches an agent on the same position before the division by the distance below.
    if (distanceSquared < minDistance * minDistance)
        return true;
    if (distanceSquared > maxDistance * maxDistance)
        return false;
    return GetForward().Dot(offset / std::sqrt(distanceSquared)) > cosine;
}

// Projects the separation onto the direction of relative motion and divides by the relative speed,
// taking both velocities as constant. An agent 10 ahead that closes at 5 gives 2.
float SteeringAgent::NearestApproachTime(const SteeringAgent& other) const {
    const SteerVector relative = other.GetVelocity() - GetVelocity();
    const float speed = relative.Length();
    // Avoids dividing by zero. AvoidNeighbours accepts a time of 0, so agents with equal
    // velocities are judged by their present distance.
    if (speed == 0.0f)
        return 0.0f;
    return (relative / speed).Dot(GetPosition() - other.GetPosition()) / speed;
}

float SteeringAgent::NearestApproachDistance(const SteeringAgent& other, float time) {
    // Both members are overwritten on each call, so a caller comparing several agents must copy
    // them for the one it keeps.
    m_ownPositionAtNearestApproach = GetPosition() + GetForward() * (GetSpeed() * time);
    m_threatPositionAtNearestApproach = other.GetPosition() + other.GetForward() * (other.GetSpeed() * time);
    return (m_ownPositionAtNearestApproach - m_threatPositionAtNearestApproach).Length();
}

float SteeringAgent::AngleBetween(const SteerVector& a, const SteerVector& b) {
    const float lengths = a.Length() * b.Length();
    if (a.Length() == 0.0f || b.Length() == 0.0f)
        return -1.0f;
    // Rounding can push the ratio slightly past 1, for which acos would return NaN.
    const float cosine = std::min(std::max(a.Dot(b) / lengths, -1.0f), 1.0f);
    return std::acos(cosine) * kDegreesPerRadian;
}

float SteeringAgent::RandomWalkValue(float value, float rate, float low, float high) {
    constexpr uint32_t kThirtyBits = 1u << 30;
    // The low thirty bits scaled to the range 0 to 1. With value 0.8, rate 0.6 and u 0.75 the sum
    // is 0.8 + 0.3 = 1.1, which a high limit of 1 cuts to 1.
    const float u = static_cast<float>(GetRandomGenerator().Next() % kThirtyBits) / static_cast<float>(kThirtyBits);
    const float v = value + (2.0f * u - 1.0f) * rate;
    if (v < low)
        return low;
    if (v > high)
        return high;
    return v;
}

SteerVector SteeringAgent::Wander(float dt) {
    const float rate = 12.0f * dt;
    // The offsets stay in the members between calls, so each step starts from the last one and the
    // direction drifts. A dt of 0.05 allows a change of up to 0.6.
    m_fWanderSide = RandomWalkValue(m_fWanderSide, rate, -1.0f, 1.0f);
    m_fWanderUp = RandomWalkValue(m_fWanderUp, rate, -1.0f, 1.0f);
    return GetSide() * m_fWanderSide + GetUp() * m_fWanderUp;
}

SteerVector SteeringAgent::ReachSpeed(float targetSpeed) const {
    const float maxForce = GetMaxForce();
    // A target below the current speed brakes: target 5, speed 8 and maximum force 2 give -3,
    // clamped to -2 along the heading.
    return GetForward() * std::min(std::max(targetSpeed - GetSpeed(), -maxForce), maxForce);
}

SteerVector SteeringAgent::Separation(float maxDistance, float cosine,
                                      const std::vector<SteeringAgent*>& agents) const {
    SteerVector sum;
    for (const SteeringAgent* other : agents) {
        // Within three radii the direction no longer matters; beyond that the other agent must lie
        // inside the cone.
        if (!InNeighbourhood(*other, 3.0f * GetRadius(), maxDistance, cosine))
            continue;
        const SteerVector offset = other->GetPosition() - GetPosition();
        const float distanceSquared = offset.LengthSquared();
        if (distanceSquared > 0.0f)
            sum += offset / -distanceSquared;
    }
    return sum;
}

SteerVector SteeringAgent::Pursue(const SteeringAgent* quarry, float timeLimit) const {
    // Scripts may switch pursuit on while no quarry is set.
    if (!quarry)
        return kSteerZero;
    // Scales the direct travel time by where the quarry is (row) and how its heading compares with
    // the agent's (column). A larger factor aims further ahead of it.
    static constexpr float kTimeFactors[3][3] = {
        // parallelness -1, 0, +1
        {2.0f, 2.0f, 0.5f},  // quarry behind
        {4.0f, 0.8f, 1.0f},  // quarry to the side
        {0.85f, 1.8f, 4.0f}, // quarry ahead
    };
    const SteerVector offset = quarry->GetPosition() - GetPosition();
    const float distance = offset.Length();
    // On the quarry's very position the unit vector is zero, which selects the middle row.
    const SteerVector unit = distance > 0.0f ? offset / distance : kSteerZero;
    const float parallelness = GetForward().Dot(quarry->GetForward());
    const float forwardness = GetForward().Dot(unit);
    const float speed = GetSpeed();
    // A standing agent predicts no time ahead instead of dividing by zero.
    const float directTime = speed > 0.0f ? distance / speed : 0.0f;
    const float factor = kTimeFactors[ClassOf(forwardness) + 1][ClassOf(parallelness) + 1];
    // For a quarry 20 ahead that heads toward the agent, a speed of 5 gives a direct time of 4,
    // and the factor 0.85 makes it 3.4.
    const float time = std::min(directTime * factor, timeLimit);
    return SteerToPointDamped(quarry->ProjectPosition(time));
}

SteerVector SteeringAgent::AvoidNeighbours(float minTime, const std::vector<SteeringAgent*>& neighbours,
                                           const std::vector<SteeringAgent*>& ignore) {
    float steer = 0.0f;
    const SteeringAgent* threat = nullptr;
    // Starts at the time horizon and shrinks with each accepted threat, so the soonest approach
    // wins and the earlier entry wins a tie.
    float bestTime = minTime;
    SteerVector ownAtApproach;
    SteerVector threatAtApproach;
    const SteerVector position = GetPosition();
    const SteerVector forward = GetForward();
    for (SteeringAgent* other : neighbours) {
        if (other == this)
            continue;
        const SteerVector offset = other->GetPosition() - position;
        // This test comes before the ignore list, so ignored agents still push when this close. It
        // returns without weighing the remaining neighbours and without calling OnAvoidNeighbour.
        if (offset.Length() < 0.75f * GetRadius() && !TargetIsRearward(other->GetPosition(), -0.707f)) {
            const SteerVector away = -offset;
            // Removes the part along the heading, so the push neither brakes nor accelerates.
            return away - forward * away.Dot(forward);
        }
        if (!ignore.empty() && std::find(ignore.begin(), ignore.end(), other) != ignore.end())
            continue;
        if (!TargetIsInFront(other->GetPosition(), 0.707f))
            continue;
        const float time = NearestApproachTime(*other);
        if (time < 0.0f || time >= bestTime)
            continue;
        // Written as a negated comparison, so a NaN distance is rejected too.
        if (!(NearestApproachDistance(*other, time) < 8.0f * GetRadius()))
            continue;
        bestTime = time;
        threat = other;
        // Copied because the next candidate overwrites the members, even when it is then rejected.
        ownAtApproach = m_ownPositionAtNearestApproach;
        threatAtApproach = m_threatPositionAtNearestApproach;
    }
    if (!threat)
        return kSteerZero;
    const SteerVector side = GetSide();
    const float parallelness = forward.Dot(threat->GetForward());
    // Against an oncoming threat the side is chosen by where it will be at the approach; for one
    // going the same way or standing, by where it is now. A crossing threat is dodged against its
    // sideways motion, but only when the agent is at least as fast; a slower agent keeps steer at
    // 0.
    if (parallelness < -0.707f) {
        steer = SteerAwayFrom(threatAtApproach - position, side);
    } else if (parallelness > 0.707f) {
        steer = SteerAwayFrom(threat->GetPosition() - position, side);
    } else if (threat->GetSpeed() == 0.0f) {
        steer = SteerAwayFrom(threat->GetPosition() - position, side);
    } else if (GetSpeed() >= threat->GetSpeed()) {
        steer = SteerAwayFrom(threat->GetVelocity(), side);
    }
    // Called even when steer is 0 and the returned force is zero.
    OnAvoidNeighbour(*threat, steer, ownAtApproach, threatAtApproach);
    return side * steer;
}

SteerVector SteeringAgent::FollowPath(int direction, float predictionTime, PolylinePath& pathway) {
    // The signed distance to look ahead along the path: direction 1, prediction time 2 and speed 5
    // give 10, so from distance 30 the target lies at 40. Direction -1 makes it negative, and
    // progress then means a falling distance.
    const float offset = static_cast<float>(direction) * predictionTime * GetSpeed();
    const SteerVector future = ProjectPosition(predictionTime);
    const float nowDistance = pathway.PointToDistance(GetPosition());
    const float futureDistance = pathway.PointToDistance(future);
    const bool rightWay = offset > 0.0f ? futureDistance > nowDistance : futureDistance < nowDistance;
    SteerVector tangent;
    float outside = 0.0f;
    // Fills in outside, which the test below reads; a negative value means the predicted position
    // is within the pathway.
    const SteerVector onPath = pathway.PointToPath(future, tangent, outside);
    if (outside < 0.0f && rightWay)
        return kSteerZero;
    const SteerVector target = pathway.DistanceToPoint(nowDistance + offset);
    OnFollowPath(future, onPath, target, outside);
    return SteerToPointDamped(target);
}

SteerVector SteeringAgent::AvoidObstacles(float minTime, const std::vector<ObstacleShape*>& obstacles) {
    const SteerVector force = SteerToAvoidObstacles(*this, minTime, obstacles);
    // The hook receives the distance covered in minTime at the present speed, for example 12 for
    // speed 6 and time 2.
    if (force != kSteerZero)
        OnAvoidObstacle(GetSpeed() * minTime);
    return force;
}

} // namespace QL
