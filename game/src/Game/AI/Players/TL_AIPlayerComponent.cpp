/*
 * Runs a computer-controlled player through a small state machine that alternates between standing
 * idle and walking around a home point. Entering the game sets that point from the team number,
 * fills the state table and starts the machine. From then on each state function returns an input,
 * and the table turns it into the next state. The states share the agent's data and behaviour
 * parameters, so the walking target and the pause timer persist from one update to the next.
 */
#include "Game/AI/Players/TL_AIPlayerComponent.h"

#include "Game/AI/Steering/AIAgent.h"

#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "game/support/MersenneTwister.h"

#include <cmath>
#include <cstdlib>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_AIPlayerComponent, TL_AIBaseComponent, &g_tlSerializeModule)

namespace {

// States and inputs are numbered separately: input 6 leads to state 12 from all three states, and
// input 13 leads to state 14 from idle and wandering.
enum : int { kStateInit = 0, kStateIdle = 12, kStateWandering = 14 };
enum : int { kInputInit = 0, kInputWait = 6, kInputWandering = 13 };

} // namespace

TL_AIPlayerComponent::TL_AIPlayerComponent() : m_fsm(this) {
    // The handlers are registered through the base class, but OnEnterGame is virtual, so the
    // signal still reaches the override below.
    Listen<TL_AIBaseComponent>(Signals::EnterGame, &TL_AIBaseComponent::OnEnterGame, this);
    Listen<TL_AIBaseComponent>(Signals::LeaveGame, &TL_AIBaseComponent::OnLeaveGame, this);
}

TL_AIPlayerComponent::~TL_AIPlayerComponent() = default;

void TL_AIPlayerComponent::Serialize(VArchive& ar) {
    TL_AIBaseComponent::Serialize(ar);
    SerializeTail(ar);
}

bool TL_AIPlayerComponent::UpdateFSM() { return RunFSM(m_fsm); }

void TL_AIPlayerComponent::StartFSM() { StartMachine(m_fsm); }

void TL_AIPlayerComponent::OnEnterGame() {
    TL_AIBaseComponent::OnEnterGame();
    SetHomeFromTeam();
}

const char* TL_AIPlayerComponent::GetComponentName() const { return "TL_AIPlayerComponent"; }

void TL_AIPlayerComponent::SetHomeFromTeam() {
    const GameEntity* owner = GetOwner();
    const std::string team = owner ? owner->GetStringAttribute(AttributeId(kAttributeString, "TEAM_ID")) : "";
    // atoi gives 0 for text without a leading number, which counts as even and puts the home on
    // the positive x side; team "1" gets the negative side.
    const int number = std::atoi(team.c_str());
    const float side = number % 2 == 0 ? 1.0f : -1.0f;
    GetAgent()->GetData().m_wanderCentre = SteerVector(side * kHomeDistance, 0.0f, 1.0f);
    // The states have to be registered before the machine is started.
    BuildStateTable();
    StartFSM();
}

void TL_AIPlayerComponent::BuildStateTable() {
    // Entry i of inputs belongs with entry i of next: in the idle row, input 13 is paired with
    // state 14.
    const struct {
        int state;
        FsmStateFunction function;
        int inputs[2];
        int next[2];
    } table[] = {
        {kStateInit,
         static_cast<FsmStateFunction>(&TL_AIPlayerComponent::StateInit),
         {kInputInit, kInputWait},
         {kStateInit, kStateIdle}},
        {kStateIdle,
         static_cast<FsmStateFunction>(&TL_AIPlayerComponent::StateIdle),
         {kInputWait, kInputWandering},
         {kStateIdle, kStateWandering}},
        {kStateWandering,
         static_cast<FsmStateFunction>(&TL_AIPlayerComponent::StateWandering),
         {kInputWait, kInputWandering},
         {kStateIdle, kStateWandering}},
    };
    for (const auto& row : table) {
        FsmStateRecord record;
        record.stateId = row.state;
        record.function = row.function;
        for (int i = 0; i < 2; ++i)
            m_fsm.AddTransition(record, row.inputs[i], row.next[i]);
        m_fsm.AddState(record);
    }
}

int TL_AIPlayerComponent::StateInit() {
    AIAgent* agent = GetAgent();
    agent->GetParameters().ResetBehaviours();
    // Starts the steering agent from the entity's own position and facing, so that both agree
    // before the first move.
    agent->PlaceAgent(GetEntityPosition(), GetEntityFacing());
    return kInputWait;
}

int TL_AIPlayerComponent::StateIdle() {
    StopMoving();
    AIAgent* agent = GetAgent();
    AIAgentData& data = agent->GetData();
    // While m_bWandering is false the interval is not even tested, and the returned input keeps
    // the machine in idle.
    if (!data.m_bWandering || agent->IntervalElapsed(data.m_fIdleInterval))
        return kInputWait;
    data.m_fIdleInterval = kIdleInterval;
    data.ResetMovementChecks();
    if (!AIAgent::Chance(kWanderChance) && data.m_bWandering)
        return kInputWandering;
    return kInputWait;
}

int TL_AIPlayerComponent::StateWandering() {
    AIAgent* agent = GetAgent();
    AIAgentData& data = agent->GetData();
    BehaviourParameters& parameters = agent->GetParameters();
    parameters.m_behaviours.m_bPriority = true;
    parameters.EnableBehaviour(AVOIDNEIGHBORS_BEHAVIOR, 1.0f);
    parameters.m_neighbour.m_fMinTimeToCollision = kNeighbourCollisionTime;

    // This is a reference into the agent's parameters, so each assignment to it below changes the
    // target used for steering.
    SteerVector& target = parameters.m_target.m_targetPoint;
    data.m_currentTargetPos = target;
    const SteerVector position = agent->GetPosition();
    // A target of almost zero length stands for "none chosen yet".
    if (target.LengthSquared() < kNoTarget) {
        const SteerVector candidate = RandomPointAround(data.m_wanderCentre, data.m_fWanderingRadius - 0.5f);
        // A point is taken only if the agent is closer to it than the wandering radius; otherwise
        // the target stays unchanged and a later update can draw again.
        if (data.m_fWanderingRadius > (position - candidate).Length())
            target = candidate;
    }

    if (AIAgent::WithinSquare(position, target, data.m_fTargetPrecision)) {
        const SteerVector& centre = data.m_wanderCentre;
        // Exact comparison works because the target was copied from the centre further down.
        // Reaching the centre ends the trip, and clearing the target lets the next one draw a new
        // point.
        if (target.x == centre.x && target.y == centre.y && target.z == centre.z) {
            data.ResetMovementChecks();
            StopMoving();
            parameters.DisableBehaviour(SEEKFORTARGET_BEHAVIOR);
            target = kSteerZero;
            return kInputWait;
        }
        // At the outer point the agent stands still while frame times add up to kWaitAtPoint.
        // Seeking is switched off meanwhile and comes back on once the pause is over.
        if (data.m_fProgressTimer < kWaitAtPoint) {
            StopMoving();
            parameters.DisableBehaviour(SEEKFORTARGET_BEHAVIOR);
            data.m_fProgressTimer += data.m_fFrameTime;
            return kInputWandering;
        }
        // Reset here so that the pause of the next trip starts from zero, then the agent heads
        // back to the centre.
        data.m_fProgressTimer = 0.0f;
        parameters.EnableBehaviour(SEEKFORTARGET_BEHAVIOR, kSeekWeight);
        target = centre;
    } else {
        data.m_fCurrentTargetDistance = (position - target).Length();
        parameters.EnableBehaviour(SEEKFORTARGET_BEHAVIOR, kSeekWeight);
    }
    StartWalking();
    return kInputWandering;
}

// Turns the unit direction of centre by a random angle about the y axis and steps r along it, so
// the point lies at distance r. For centre (3, 0, 4), r 10 and 90 degrees, the direction (0.6, 0,
// 0.8) becomes (0.8, 0, -0.6) and the result is (11, 0, -2).
SteerVector TL_AIPlayerComponent::RandomPointAround(const SteerVector& centre, float r) {
    SteerVector u = centre;
    const float length = centre.Length();
    // Avoids dividing by zero; a centre at the origin has no direction to turn, so it is returned
    // itself.
    if (length != 0.0f)
        u = centre * (1.0f / length);
    const float a = RandomFloat(0.0f, 360.0f) * kRadiansPerDegree;
    const float s = std::sin(a);
    const float c = std::cos(a);
    const SteerVector turned(s * u.z + c * u.x, u.y, c * u.z - s * u.x);
    return centre + turned * r;
}

} // namespace QL
