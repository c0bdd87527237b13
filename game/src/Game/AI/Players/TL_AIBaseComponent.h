#pragma once

#include "Game/AI/Actions/IAction.h"
#include "Game/AI/Players/FSM.h"
#include "Game/AI/Steering/SteerVector.h"
#include "game/entities/IEntityComponent.h"

#include <memory>

class VArchive;

namespace QL {

class AIAgent;
class AgentVisitor;

// The computer-controlled brain of a game entity: it owns a steering agent with its AI data, keeps agent and entity
// in step every frame and runs the state machine of the concrete component (keeper or field player). Agent
// vectors are in steering coordinates: entity positions go to the agent as (x, z, y).
class TL_AIBaseComponent : public IEntityComponent {
    V_DECLARE_DYNAMIC(TL_AIBaseComponent)

public:
    static constexpr int kArchiveVersion = 2;
    // Half-width of the dead band of TurnToHeading, degrees.
    static constexpr float kTurnTolerance = 3.0f;
    // Degrees per second of a turn, before the game clock's time factor.
    static constexpr float kTurnRate = 300.0f;

    TL_AIBaseComponent();
    // Unregisters the agent first, so the manager never lists a deleted agent.
    ~TL_AIBaseComponent() override;

    // Version 2, the agent data, the end marker; a read takes the agent data only for a version above 0.
    void Serialize(VArchive& ar) override;
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;

    virtual void AcceptVisitor(AgentVisitor& visitor);
    // Steers the agent this frame when true.
    virtual bool UpdateFSM();
    // Running, then the recorded state, or INIT when there is none.
    virtual void StartFSM() = 0;
    // Registers the agent with the AI manager (creating it), then InitAgent.
    virtual void OnEnterGame();
    // Unregisters the agent from a live AI manager.
    virtual void OnLeaveGame();
    virtual void OnThink();

    void OnPreThink();
    // Joins the neighbour grid while registered with the live AI manager, takes the entity's Name, sets the axes.
    void InitAgent();
    void OnRenderDebug() {}
    void OnEnableAI();
    void OnDisableAI();
    void OnEnableFSM();
    void OnDisableFSM();

    void StopMoving();
    void StartWalking();
    void StartRunning();
    void BeginScriptControl();
    void EndScriptControl();
    // The entity's facing in steering coordinates: the negated second column of its rotation.
    SteerVector GetEntityFacing() const;
    // The entity position in steering coordinates.
    SteerVector GetEntityPosition() const;

    void SteerAgent();
    void TurnToHeading();
    void SyncAgent();
    // Status 6, reference dropped.
    void ReleaseAction();
    void SetCurrentAction(IAction* action) { m_currentAction = action; }
    IAction* GetCurrentAction() const { return m_currentAction; }

    AIAgent* GetAgent() const { return m_agent.get(); }
    const TL_FsmState& GetSavedState() const { return m_savedState; }

protected:
    // The shared step of the concrete machines: a pending request, then Update under script control or Step,
    // then the current state copied into the agent data.
    bool RunFSM(FSM& fsm);
    void StartMachine(FSM& fsm);
    // The concrete tail: version 1 and the end marker.
    static void SerializeTail(VArchive& ar);

private:
    std::unique_ptr<AIAgent> m_agent;
    IActionPtr m_currentAction;
    TL_FsmState m_savedState{-1, TL_FsmState::kNamedCount};
};

} // namespace QL
