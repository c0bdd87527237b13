/*
 * Runs an agent's frame: the clock step feeds every timer, the neighbour and obstacle lists are
 * refreshed for the steering, and the steering sum is integrated once the update interval is full.
 * The turn angle is then measured between the resulting heading and the last force applied. The
 * progress, interval and follow helpers work on the same data record and use the frame time that
 * the last clock step left there, so UpdateAgent or DriveAgent has to run before them in a frame.
 */
#include "Game/AI/Steering/AIAgent.h"

#include "Game/AI/Obstacles/ObstacleManager.h"
#include "Game/AI/Players/AIManager.h"

#include "game/support/MersenneTwister.h"

#include <platform/core/render/IVRenderInterface.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace QL {

namespace {

bool IsFinite(const SteerVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Turning by t about the up axis.
SteerVector TurnAboutUp(const SteerVector& v, float t) {
    // With t = pi / 2, (0, 0, 1) becomes (1, 0, 0): a positive turn goes from +z towards +x, and
    // the height is kept.
    const float s = std::sin(t);
    const float c = std::cos(t);
    return SteerVector(s * v.z + c * v.x, v.y, c * v.z - s * v.x);
}

constexpr float kPi = 3.14159265358979f;

} // namespace

AIAgent::AIAgent() : m_pData(new AIAgentData()), m_self(std::make_shared<AIAgent*>(this)) {}

// The cell is shared with the references handed out and can outlive the agent, so it is emptied
// here rather than left pointing at freed memory.
AIAgent::~AIAgent() { *m_self = nullptr; }

void AIAgent::OnAgentUpdated() {}

void AIAgent::AcceptVisitor(AgentVisitor& visitor) { visitor.Visit(*this); }

void AIAgent::PlaceAgent(const SteerVector& position, const SteerVector& heading) {
    AIAgentData& d = *m_pData;
    d.m_vector7 = position;
    d.m_vector26 = position;
    d.m_respawnCheckPoint = position;
    // The heading is integrated as a force by the first update.
    d.m_appliedForce = heading;
    d.m_accumulatedForce = heading;
    d.m_vector27 = heading;
    d.m_bFlag25 = true;
    PlaceForward(heading.x, heading.y, heading.z);
    PlaceAt(position.x, position.y, position.z);
    PlaceSpeed(1e-7f);
}

float AIAgent::StepClock() {
    m_clock.Update();
    // A stall of 2.5 counts as 1.0, which bounds the step that the timers and the integration see.
    m_pData->m_fFrameTime = std::min(m_clock.GetElapsedTime(), 1.0f);
    return m_pData->m_fFrameTime;
}

void AIAgent::UpdateAgent(const SteerVector& position) {
    // Stepped before the early return, so the frame time stays current for IntervalElapsed and
    // MadeProgress even when the rest is skipped.
    const float dt = StepClock();
    AIAgentData& d = *m_pData;
    if (!IsFinite(position) || !d.m_bAiEnabled)
        return;
    PlaceAt(position.x, position.y, position.z);

    const BehaviourSet& behaviours = GetParameters().m_behaviours;
    if (d.m_bAiEnabled && d.m_bMoving) {
        if (behaviours.m_active[AVOIDNEIGHBORS_BEHAVIOR])
            FindNeighbours(3.0f * GetRadius());
        // Neighbours are searched on every active step, obstacles only once this timer reaches
        // 1.0. The timer restarts even when obstacle avoidance is off, so switching it on can take
        // up to a second to show.
        d.m_fObstacleTimer += dt;
        if (d.m_fObstacleTimer >= 1.0f) {
            d.m_fObstacleTimer = 0.0f;
            if (behaviours.m_active[AVOIDOBSTACLE_BEHAVIOR])
                FindObstacles(3.0f * GetRadius());
        }
    } else {
        ClearLists();
        // The first active step then searches obstacles at once.
        d.m_fObstacleTimer = 1.0f;
    }

    // With an interval of 0.1 and steps of 0.04, the third step integrates 0.12 at once. The force
    // is applied over the whole accumulated time, so the 0.02 beyond the interval is used and not
    // carried over. An interval of 0 integrates on every step.
    d.m_fAccumulatedTime += dt;
    if (d.m_fAccumulatedTime >= d.m_fUpdateInterval) {
        const SteerVector steering = ComputeSteering(dt);
        const SteerVector accumulated = d.m_accumulatedForce + steering;
        // A steering sum that is not finite would carry into the heading: that update integrates nothing.
        if (IsFinite(accumulated)) {
            d.m_appliedForce = accumulated;
            ApplyForce(d.m_appliedForce, d.m_fAccumulatedTime);
        }
        // Cleared even when nothing was integrated; otherwise a bad accumulated force would spoil
        // every later sum as well.
        d.m_fAccumulatedTime = 0.0f;
        d.m_accumulatedForce = kSteerZero;
    }

    const SteerVector forward = GetForward();
    const float angle = AngleBetween(forward, d.m_appliedForce);
    // The angle itself has no side; the vertical part of the cross product supplies the sign.
    const float cross = d.m_appliedForce.Cross(forward).y;
    d.m_fTurnAngle = cross < 0.0f ? -angle : (cross > 0.0f ? angle : 0.0f);
}

void AIAgent::DriveAgent(const SteerVector& position, const SteerVector& direction) {
    const float dt = StepClock();
    // The force goes first, so that the given position and heading are what remains whatever the
    // integration did to them.
    ApplyForce(direction, dt);
    PlaceAt(position.x, position.y, position.z);
    PlaceForward(direction.x, direction.y, direction.z);
}

float AIAgent::AngleTo(const SteerVector& direction) const {
    const float angle = AngleBetween(GetForward(), direction);
    // Same cross product as the turn angle but the opposite sign: a direction that would give a
    // turn angle of -30 gives 30 here.
    const float cross = direction.Cross(GetForward()).y;
    return cross < 0.0f ? angle : (cross > 0.0f ? -angle : 0.0f);
}

// One timer serves all callers: a second call in the same frame counts that frame twice, and
// checks with different intervals disturb each other.
bool AIAgent::IntervalElapsed(float interval) {
    AIAgentData& d = *m_pData;
    d.m_fCheckTimer += d.m_fFrameTime;
    if (interval <= d.m_fCheckTimer) {
        d.m_fCheckTimer = 0.0f;
        return false;
    }
    return true;
}

bool AIAgent::MadeProgress(float interval, float distance) {
    AIAgentData& d = *m_pData;
    d.m_fProgressTimer += d.m_fFrameTime;
    if (!(d.m_fProgressTimer > interval))
        return false;
    d.m_fProgressTimer = 0.0f;
    const SteerVector position = GetPosition();
    // Measured in a straight line from the position saved at the previous check, so an agent that
    // circles back to it counts as not having moved.
    const float moved = (position - d.m_movementStart).Length();
    d.m_movementStart = position;
    return moved < distance;
}

// A percent of 30 passes for the remainders 0 to 30, and a negative one never passes.
bool AIAgent::Chance(int percent) { return static_cast<int>(GetRandomGenerator().Next() % 100u) <= percent; }

bool AIAgent::WithinSquare(const SteerVector& a, const SteerVector& b, float distance) {
    // Height is ignored and each axis is tested alone: points 9 apart on both x and z pass for a
    // distance of 10, though they are about 12.7 apart.
    return std::fabs(a.x - b.x) < distance && std::fabs(a.z - b.z) < distance;
}

bool AIAgent::InWanderArea() const {
    return WithinSquare(GetPosition(), m_pData->m_wanderCentre, m_pData->m_fWanderingRadius + 25.0f);
}

SteerVector AIAgent::FollowPoint() const {
    const AIAgent* target = m_pData->m_targetAgent.Get();
    if (!target)
        return kSteerZero;
    const SteerVector& offset = m_pData->m_followOffset;
    const SteerVector heading = target->GetForward();
    SteerVector direction;
    // The components are compared exactly, so 0.9 picks no direction. x is looked at first, and z
    // counts only when y is neither 1 nor -1.
    if (offset.x == 1.0f)
        direction = heading;
    else if (offset.x == -1.0f)
        direction = TurnAboutUp(heading, kPi);
    else if (offset.y != 1.0f && offset.y != -1.0f) {
        if (offset.z == 1.0f)
            direction = TurnAboutUp(heading, kPi / 2.0f);
        else if (offset.z == -1.0f)
            direction = TurnAboutUp(heading, -kPi / 2.0f);
    }
    return target->GetPosition() + direction * m_pData->m_fFollowDistance;
}

void AIAgent::DeliverOutbox() {
    AgentMessage& outbox = m_pData->m_outbox;
    if (!outbox.m_bPending)
        return;
    // Counts attempts, not successes: a message that finds no manager or is refused stays pending,
    // and the next call tries again with a higher count.
    ++outbox.m_iDeliveries;
    AIManager* manager = AIManager::GetCurrent();
    if (manager && manager->DeliverMessage(outbox))
        outbox.m_bPending = false;
}

void AIAgent::DrawDebugView() const {
    if (!m_bDebugView)
        return;
    const AIAgentData& d = *m_pData;
    const BehaviourParameters& p = GetParameters();
    const VisVector_cl position = ToEngine(GetPosition());
    const VisVector_cl origin = position + VisVector_cl(0.0f, 0.0f, 25.0f);
    // Blue is the total steering force, red the target part, green the neighbours, white the
    // obstacles and cyan the path.
    const struct {
        const SteerVector& force;
        unsigned char r, g, b;
    } lines[] = {
        {GetLastSteeringForce(), 0, 0, 255},    {p.m_target.m_lastForce, 255, 0, 0},
        {p.m_neighbour.m_lastForce, 0, 255, 0}, {p.m_obstacle.m_lastForce, 255, 255, 255},
        {p.m_path.m_lastForce, 0, 255, 255},
    };
    for (const auto& line : lines)
        Vision::Game.DrawSingleLine(origin, origin + ToEngine(line.force * 100.0f), line.r, line.g, line.b);

    const VColorRef white(255, 255, 255, 255);
    if (d.m_bAiEnabled && d.m_bWandering) {
        VisRenderContext_cl::GetCurrentContext()->GetRenderInterface()->RenderSphere(
            ToEngine(d.m_wanderCentre), d.m_fWanderingRadius, white, VSimpleRenderState_t(1, 1), 3, 14, 14);
        Vision::Game.DrawCube(ToEngine(p.m_target.m_targetPoint), 100.0f, VColorRef(255, 0, 0, 255));
    }
    const float radius = GetRadius();
    Vision::Game.DrawCube(position + VisVector_cl(0.0f, 0.0f, radius / 2.0f), radius, white);
    for (const ObstacleShape* obstacle : GetObstacles())
        ObstacleManager::DrawShape(*obstacle);
    const std::string id = "ID:" + std::to_string(d.m_uiAgentId);
    Vision::Game.DrawMessage3D(id.c_str(), position + VisVector_cl(0.0f, 0.0f, 20.0f));
}

} // namespace QL
