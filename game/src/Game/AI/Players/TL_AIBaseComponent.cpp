/*
 * Keeps a game entity and its steering agent in step and drives the state machine of the derived
 * component. OnPreThink turns a cancelled action into a requested state; OnThink drops last
 * frame's steering wishes, lets UpdateFSM set new ones, then steers the agent and turns the entity
 * to its heading. These steps share the agent data, where RunFSM reads requests and flags and
 * writes back the current state. With the AI disabled the flow reverses and the entity drives the
 * agent.
 */
#include "Game/AI/Players/TL_AIBaseComponent.h"

#include "Game/AI/Players/TL_AIManager.h"
#include "Game/AI/Steering/AIAgent.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/core/TimeManager.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisTimer_cl.h>

#include <cmath>
#include <cstdint>

namespace QL {

V_IMPLEMENT_DYNAMIC(TL_AIBaseComponent, IEntityComponent, &g_tlSerializeModule)

TL_AIBaseComponent::TL_AIBaseComponent() : m_agent(new AIAgent()) {
    using Self = TL_AIBaseComponent;
    Listen<Self>(Signals::LoadingDone, &Self::InitAgent, this);
    Listen<Self>(Signals::Think, &Self::OnThink, this);
    Listen<Self>(Signals::PreThink, &Self::OnPreThink, this);
    Listen<Self>(Signals::RenderDebug, &Self::OnRenderDebug, this);
    Listen<Self>(Signals::EnableAI, &Self::OnEnableAI, this);
    Listen<Self>(Signals::DisableAI, &Self::OnDisableAI, this);
    Listen<Self>(Signals::EnableFSM, &Self::OnEnableFSM, this);
    Listen<Self>(Signals::DisableFSM, &Self::OnDisableFSM, this);

    Provide<float>(Signals::Turn);
    Provide<void>(Signals::TurnStop);
    Provide<void>(Signals::Walk);
    Provide<void>(Signals::Run);
    Provide<void>(Signals::Stop);
    Provide<std::string>(Signals::SetAnimation);
    Provide<float>(Signals::SetAnimationSpeed);
    Provide<void>(Signals::StopAllAnimations);
    Provide<void>(Signals::ActivateEntityCollision);
    Provide<void>(Signals::DeactivateEntityCollision);
    Provide<void>(Signals::EnableAI);
    Provide<void>(Signals::DisableAI);
    Provide<void>(Signals::EnableFSM);
    Provide<void>(Signals::DisableFSM);
    Provide<VisVector_cl>(Signals::GoToPosition);
    Provide<VisVector_cl>(Signals::TurnToPosition);
}

TL_AIBaseComponent::~TL_AIBaseComponent() {
    // GetInstance could create a manager where none is left, so HasInstance is asked first.
    if (TL_AIManager::HasInstance())
        TL_AIManager::GetInstance()->UnregisterAgent(m_agent.get());
    m_agent.reset();
    m_savedState.m_value = -1;
    m_currentAction = nullptr;
}

void TL_AIBaseComponent::Serialize(VArchive& ar) {
    IVObjectComponent::Serialize(ar);
    AIAgentData& data = m_agent->GetData();
    if (ar.IsLoading()) {
        // Reading follows the order of writing: version, agent data, marker. Version 0 carries no
        // agent data, and the marker is read so that the archive stands at the value after it.
        int32_t version = 0;
        ar >> version;
        if (version > 0)
            data.Read(ar, version);
        int32_t marker = 0;
        ar >> marker;
    } else {
        ar << static_cast<int32_t>(kArchiveVersion);
        data.Write(ar);
        ar << VArchive::kEndMarker;
    }
}

void TL_AIBaseComponent::SerializeTail(VArchive& ar) {
    // Derived classes call this after the base Serialize; the version here belongs to their own
    // part and is separate from kArchiveVersion.
    if (ar.IsLoading()) {
        int32_t version = 0;
        int32_t marker = 0;
        ar >> version >> marker;
    } else {
        ar << static_cast<int32_t>(1) << VArchive::kEndMarker;
    }
}

void TL_AIBaseComponent::SetupFromBlueprint(const Blueprint&) {}

void TL_AIBaseComponent::OnAttached() {}

void TL_AIBaseComponent::OnDetached() {}

void TL_AIBaseComponent::AcceptVisitor(AgentVisitor& visitor) { m_agent->AcceptVisitor(visitor); }

bool TL_AIBaseComponent::UpdateFSM() { return true; }

void TL_AIBaseComponent::OnEnterGame() {
    // Registration comes before InitAgent, which lets the agent join the grid only when the
    // manager already lists it.
    TL_AIManager::GetInstance()->RegisterAgent(m_agent.get());
    InitAgent();
}

void TL_AIBaseComponent::OnLeaveGame() {
    if (TL_AIManager::HasInstance())
        TL_AIManager::GetInstance()->UnregisterAgent(m_agent.get());
}

void TL_AIBaseComponent::OnThink() {
    AIAgentData& data = m_agent->GetData();
    if (!data.m_bAiEnabled) {
        SyncAgent();
        return;
    }
    BehaviourParameters& parameters = m_agent->GetParameters();
    // Last frame's wishes go before UpdateFSM runs, so a state function has to enable again
    // whatever it wants in this frame.
    parameters.ClearBehaviours();
    parameters.m_neighbour.m_ignoreList.clear();
    data.m_fSpeedScale = 1.0f;
    data.m_bSteerThisFrame = true;
    // A false answer leaves the agent unsteered and the entity unturned for this frame.
    if (UpdateFSM()) {
        SteerAgent();
        TurnToHeading();
    }
    data.m_bSteerThisFrame = false;
}

void TL_AIBaseComponent::OnPreThink() {
    if (!m_currentAction)
        return;
    const int status = m_currentAction->GetStatus();
    if (status == kActionCancelling || status == kActionCancelled) {
        // State 12 is IDLE. RunFSM takes up the request when the machine next runs.
        m_agent->GetData().m_iRequestedState = 12;
        ReleaseAction();
    }
}

void TL_AIBaseComponent::ReleaseAction() {
    if (!m_currentAction)
        return;
    // The status is set while the reference is still held; after the next line there is no pointer
    // left to set it through.
    m_currentAction->SetStatus(kActionDone);
    m_currentAction = nullptr;
}

void TL_AIBaseComponent::InitAgent() {
    // A grid member outlives no manager: an agent joins only while the live manager lists it.
    if (TL_AIManager::HasInstance() && TL_AIManager::GetInstance()->HasAgent(m_agent.get()))
        m_agent->JoinGrid();
    const GameEntity* owner = GetOwner();
    if (owner && owner->HasAttribute(Attributes::Name))
        m_agent->GetData().m_agentName = owner->GetStringAttribute(Attributes::Name);
    // Steering order is (x, z, y), so the up vector (0, 1, 0) is the entity's z axis and the side
    // (0, 0, 1) its y axis.
    m_agent->PlaceSide(0.0f, 0.0f, 1.0f);
    m_agent->PlaceUp(0.0f, 1.0f, 0.0f);
}

void TL_AIBaseComponent::OnEnableAI() { m_agent->GetData().m_bAiEnabled = true; }

void TL_AIBaseComponent::OnDisableAI() { m_agent->GetData().m_bAiEnabled = false; }

void TL_AIBaseComponent::OnEnableFSM() { m_agent->GetData().m_bFsmEnabled = true; }

void TL_AIBaseComponent::OnDisableFSM() { m_agent->GetData().m_bFsmEnabled = false; }

void TL_AIBaseComponent::StopMoving() {
    AIAgentData& data = m_agent->GetData();
    data.m_bMoving = false;
    data.m_bInMotion = false;
    data.m_fSpeedScale = 1.0f;
    Fire<void>(Signals::Stop);
}

void TL_AIBaseComponent::StartWalking() {
    AIAgentData& data = m_agent->GetData();
    // Walking and running set the same two flags; only the signal tells them apart.
    data.m_bMoving = true;
    data.m_bInMotion = true;
    Fire<void>(Signals::Walk);
}

void TL_AIBaseComponent::StartRunning() {
    AIAgentData& data = m_agent->GetData();
    data.m_bMoving = true;
    data.m_bInMotion = true;
    Fire<void>(Signals::Run);
}

void TL_AIBaseComponent::BeginScriptControl() {
    AIAgentData& data = m_agent->GetData();
    data.m_bScriptControl = true;
    // Only the first of several calls saves the state. If a script begins in state 34 and begins
    // again later, 34 stays saved until EndScriptControl.
    if (m_savedState.m_value == -1)
        m_savedState.m_value = data.m_iCurrentState;
}

void TL_AIBaseComponent::EndScriptControl() {
    AIAgentData& data = m_agent->GetData();
    data.m_bScriptControl = false;
    // A saved -1 means nothing was saved, so a call without a begin changes only the flag.
    if (m_savedState.m_value != -1) {
        data.m_iCurrentState = m_savedState.m_value;
        m_savedState.m_value = -1;
    }
}

SteerVector TL_AIBaseComponent::GetEntityFacing() const {
    const GameEntity* owner = GetOwner();
    if (!owner)
        return kSteerZero;
    const VisVector_cl column = owner->GetRotationMatrix().GetColumn(1);
    // For an unrotated entity the second column is (0, 1, 0), which gives the steering vector (0,
    // 0, -1).
    return SteerVector(-column.x, -column.z, -column.y);
}

SteerVector TL_AIBaseComponent::GetEntityPosition() const {
    const GameEntity* owner = GetOwner();
    return owner ? ToSteer(owner->GetPosition()) : kSteerZero;
}

void TL_AIBaseComponent::SteerAgent() {
    m_agent->UpdateAgent(GetEntityPosition());
    m_agent->DeliverOutbox();
}

void TL_AIBaseComponent::TurnToHeading() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    const float angle = m_agent->AngleTo(GetEntityFacing());
    // Written as a negation so that an angle that is not a number also ends here instead of
    // turning the entity.
    if (!(std::fabs(angle) > kTurnTolerance))
        return;
    const float timeScale = TimeManager::HasInstance() ? TimeManager::GetInstance()->m_timeScale : 1.0f;
    // A frame of 0.01 s at factor 1 turns by 300 × 0.01 = 3 degrees, and at factor 0.5 by 1.5
    // degrees.
    const float turn = kTurnRate * Vision::Timer.GetTimeDifference() * timeScale;
    owner->IncRotationDelta(angle > 0.0f ? turn : -turn, 0.0f, 0.0f);
}

void TL_AIBaseComponent::SyncAgent() {
    // The agent follows the entity while the AI is off, so that steering resumes from the present
    // place and facing and not from old ones.
    if (GetOwner())
        m_agent->DriveAgent(GetEntityPosition(), GetEntityFacing());
}

bool TL_AIBaseComponent::RunFSM(FSM& fsm) {
    AIAgentData& data = m_agent->GetData();
    if (fsm.IsRunning()) {
        // A request is served before the step, so the requested state's function already runs in
        // this frame. It is used up even when NextState finds no such state.
        if (data.m_iRequestedState != -1) {
            m_agent->GetParameters().ClearBehaviours();
            fsm.NextState(data.m_iRequestedState);
            data.m_iRequestedState = -1;
        }
        if (data.m_bFsmEnabled) {
            // Under script control the state function still runs, but its answer moves the machine
            // nowhere.
            if (data.m_bScriptControl)
                fsm.Update();
            else
                fsm.Step();
        }
        if (const FsmStateRecord* current = fsm.GetCurrentState()) {
            // After a step the current record is the one just entered. When IDLE answers 24, the
            // data therefore gets state 34 together with the answer state 34 gave last, or -1 if
            // it never ran.
            data.m_iCurrentState = current->stateId;
            data.m_iLastInput = current->lastInput;
        }
    }
    return data.m_bFsmEnabled && fsm.IsRunning();
}

void TL_AIBaseComponent::StartMachine(FSM& fsm) {
    fsm.SetRunning(true);
    const int state = m_agent->GetData().m_iCurrentState;
    // The state table has to be filled before this call; otherwise NextState only writes a log
    // line and the machine has no current state.
    fsm.NextState(state == -1 ? 0 : state);
}

} // namespace QL
