/*
 * Turns a set of weighted behaviours into one force and moves the agent by a force. FindNeighbours
 * and FindObstacles fill the lists, ComputeSteering reads them with the behaviour parameters and
 * returns the sum, and ApplyForce turns a force into speed, position and heading. Velocity is not
 * stored: it is forward times speed, so a change to either changes it. The agent's grid member is
 * told of a new position only through UpdateProximity, which PlaceAt calls and ApplyForce does
 * not.
 */
#include "Game/AI/Steering/SteeringAgent.h"

#include "Game/AI/Obstacles/AvoidanceHit.h"
#include "Game/AI/Proximity/AgentGridIndex.h"
#include "Game/AI/Proximity/GridMember.h"
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Proximity/ObstacleGridIndex.h"

#include <algorithm>

namespace QL {

namespace {

int g_nextAgentSerialNumber = 0;

} // namespace

SteeringAgent::SteeringAgent() : m_iSerialNumber(g_nextAgentSerialNumber++) {
    // The reset leaves radius 0.5 and maximum force 0.1, which the setters below raise to 1; a
    // later reset alone brings the smaller values back.
    ResetMovingAgent();
    SetMaxSpeed(1.0f);
    SetMass(1.0f);
    SetRadius(1.0f);
    SetMaxForce(1.0f);
    ApplyForce(kSteerZero, 0.0f);
}

// The grid member was created with this agent's address, so it must not outlive the agent.
SteeringAgent::~SteeringAgent() { LeaveGrid(); }

void SteeringAgent::ResetMovingAgent() {
    ResetFrame();
    m_fWanderSide = 0.0f;
    m_fWanderUp = 0.0f;
    m_fMass = 1.0f;
    m_fSpeed = 0.0f;
    m_fRadius = 0.5f;
    m_fMaxForce = 0.1f;
    m_fMaxSpeed = 1.0f;
    m_smoothedAcceleration = kSteerZero;
}

float SteeringAgent::GetMass() const { return m_fMass; }

void SteeringAgent::SetMass(float mass) { m_fMass = mass; }

float SteeringAgent::GetRadius() const { return m_fRadius; }

void SteeringAgent::SetRadius(float radius) { m_fRadius = radius; }

SteerVector SteeringAgent::GetVelocity() const { return GetForward() * GetSpeed(); }

float SteeringAgent::GetSpeed() const { return m_fSpeed; }

void SteeringAgent::SetSpeed(float speed) { m_fSpeed = speed; }

// A straight-line forecast: at speed 2, time 3 lies 6 units ahead along a unit forward.
SteerVector SteeringAgent::ProjectPosition(float time) const { return GetPosition() + GetVelocity() * time; }

float SteeringAgent::GetMaxForce() const { return m_fMaxForce; }

void SteeringAgent::SetMaxForce(float maxForce) { m_fMaxForce = maxForce; }

float SteeringAgent::GetMaxSpeed() const { return m_fMaxSpeed; }

void SteeringAgent::SetMaxSpeed(float maxSpeed) { m_fMaxSpeed = maxSpeed; }

void SteeringAgent::OnAvoidObstacle(float) {}

void SteeringAgent::OnFollowPath(const SteerVector&, const SteerVector&, const SteerVector&, float) {}

void SteeringAgent::OnAvoidCloseNeighbour(const SteeringAgent&, float) {}

void SteeringAgent::OnAvoidNeighbour(const SteeringAgent&, float, const SteerVector&, const SteerVector&) {}

void SteeringAgent::AlignToVelocity(const SteerVector& velocity, float) {
    const float speed = GetSpeed();
    // At a standstill the old heading stays. ApplyForce sets the speed first, so this division
    // yields a unit vector.
    if (speed > 0.0f)
        AlignToUnitForward(velocity / speed);
}

SteerVector SteeringAgent::AdjustForce(const SteerVector& force, float) { return force; }

void SteeringAgent::ApplyForce(const SteerVector& force, float dt) {
    // Limited after AdjustForce, so an adjusted force also obeys the maximum.
    const SteerVector clipped = AdjustForce(force, dt).LimitedTo(GetMaxForce());
    const SteerVector acceleration = clipped / GetMass();
    SteerVector velocity = GetVelocity();
    if (dt > 0.0f) {
        // The share of the gap to the new acceleration closed in this step: dt 0.02 gives 0.18,
        // 0.01 is raised to 0.15 and 0.1 is cut to 0.4.
        const float rate = std::min(std::max(9.0f * dt, 0.15f), 0.4f);
        m_smoothedAcceleration += (acceleration - m_smoothedAcceleration) * rate;
    }
    velocity = (velocity + m_smoothedAcceleration * dt).LimitedTo(GetMaxSpeed());
    // A force of exactly zero stops the agent at once, with no coasting. The smoothed acceleration
    // is kept and carries into a later step.
    if (force == kSteerZero)
        velocity = kSteerZero;
    SetSpeed(velocity.Length());
    const SteerVector position = GetPosition() + velocity * dt;
    SetPosition(position.x, position.y, position.z);
    AlignToVelocity(velocity, dt);
}

SteerVector SteeringAgent::ComputeSteering(float dt) {
    ClearLastForces();
    const BehaviourSet& set = m_parameters.m_behaviours;
    const auto weighted = [this, &set, dt](int behaviour) {
        return EvaluateBehaviour(behaviour, dt) * set.m_weights[behaviour];
    };
    SteerVector sum = kSteerZero;
    bool restAllowed = true;
    if (set.m_active[SEPARATION_BEHAVIOR])
        sum += weighted(SEPARATION_BEHAVIOR);
    if (set.m_active[AVOIDNEIGHBORS_BEHAVIOR] && !m_neighbours.empty()) {
        m_parameters.m_neighbour.m_lastForce = weighted(AVOIDNEIGHBORS_BEHAVIOR);
        sum += m_parameters.m_neighbour.m_lastForce;
    }
    if (set.m_active[AVOIDOBSTACLE_BEHAVIOR] && !m_obstacles.empty()) {
        m_parameters.m_obstacle.m_lastForce = weighted(AVOIDOBSTACLE_BEHAVIOR);
        sum += m_parameters.m_obstacle.m_lastForce;
    }
    // With the priority flag, a non-zero avoidance decides alone.
    if (sum != kSteerZero && set.m_bPriority)
        restAllowed = false;
    if (restAllowed) {
        struct Later {
            int behaviour;
            SteerVector* stored;
        };
        // Seek, catch and pursuit share one stored force, so it holds that of the last active one
        // in this order, while the sum takes them all.
        const Later later[] = {
            {SEEKFORTARGET_BEHAVIOR, &m_parameters.m_target.m_lastForce},
            {CATCHTARGET_BEHAVIOR, &m_parameters.m_target.m_lastForce},
            {STEERFORPURSUIT_BEHAVIOR, &m_parameters.m_target.m_lastForce},
            {EVADE_BEHAVIOR, &m_parameters.m_flee.m_lastForce},
            {FOLLOWPATH_BEHAVIOR, &m_parameters.m_path.m_lastForce},
            {RANDOMWALK_BEHAVIOR, nullptr},
            {SPEEDUP_BEHAVIOR, nullptr},
        };
        for (const Later& l : later) {
            if (!set.m_active[l.behaviour])
                continue;
            if (l.behaviour == FOLLOWPATH_BEHAVIOR && !m_parameters.m_path.SourceHoldsPoints())
                continue;
            // The weight is applied here, so the forward substituted below for a zero path force
            // enters unweighted.
            SteerVector force = weighted(l.behaviour);
            // An agent on its path keeps going straight ahead.
            if (l.behaviour == FOLLOWPATH_BEHAVIOR && force == kSteerZero)
                force = GetForward();
            if (l.stored)
                *l.stored = force;
            sum += force;
        }
    }
    // Steering stays in the horizontal plane, y being up; the separately stored forces keep their
    // y.
    sum.y = 0.0f;
    m_lastSteeringForce = sum;
    return sum;
}

void SteeringAgent::PlaceAt(float x, float y, float z) {
    SetPosition(x, y, z);
    UpdateProximity();
}

// Writes this one axis and realigns nothing, so the caller must place side and up to match.
void SteeringAgent::PlaceForward(float x, float y, float z) { SetForward(x, y, z); }

void SteeringAgent::PlaceSpeed(float speed) { SetSpeed(speed); }

void SteeringAgent::PlaceUp(float x, float y, float z) { SetUp(x, y, z); }

void SteeringAgent::PlaceSide(float x, float y, float z) { SetSide(x, y, z); }

void SteeringAgent::UpdateProximity() {
    if (m_pProximityToken)
        m_pProximityToken->SetPosition(GetPosition());
}

void SteeringAgent::JoinGrid() {
    // A second join (the AI components join on entering the game and again when loading is done) keeps the
    // member, so the agent is never listed twice.
    if (m_pProximityToken) {
        UpdateProximity();
        return;
    }
    m_pProximityToken = NeighbourGrid::GetInstance()->GetAgentIndex()->CreateMember(static_cast<void*>(this));
}

void SteeringAgent::LeaveGrid() {
    // Deleting null does nothing, so LeaveGrid may be called repeatedly; clearing the pointer lets
    // JoinGrid create a new member.
    delete m_pProximityToken;
    m_pProximityToken = nullptr;
}

void SteeringAgent::FindNeighbours(float radius) {
    // With the search off the list keeps its former content, which ComputeSteering still reads;
    // ClearLists empties it.
    if (!m_parameters.m_neighbour.m_bSearch)
        return;
    m_neighbours.clear();
    if (m_pProximityToken)
        m_pProximityToken->FindNeighbours(GetPosition(), radius, m_neighbours);
}

void SteeringAgent::ClearLists() {
    m_neighbours.clear();
    m_obstacles.clear();
}

void SteeringAgent::FindObstacles(float radius) {
    m_obstacles.clear();
    if (!NeighbourGrid::HasInstance())
        return;
    const SteerVector position = GetPosition();
    const float centre[3] = {position.x, position.y, position.z};
    // The lambda captures nothing and receives the obstacle list through the last argument. Its
    // cast is valid only for objects registered as ObstacleShape pointers.
    NeighbourGrid::GetInstance()->GetObstacleIndex()->GetGrid().ForEachNear(
        centre, radius,
        [](void* object, float, void* list) {
            static_cast<std::vector<ObstacleShape*>*>(list)->push_back(static_cast<ObstacleShape*>(object));
        },
        &m_obstacles);
}

} // namespace QL
