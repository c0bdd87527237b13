/*
 * Covers what all AI components share, mostly through the scripted component and in places through
 * the keeper. The flags, requests and numbers in the agent data decide what a frame does: follow
 * the entity, run a state function, or turn towards the agent's heading. Further tests cover the
 * archive layout and the bond with the AI manager, whose list and grid must lose an agent
 * whichever way its component goes. Most tests create an entity, fire the enabling signals, run
 * whole frames and then read the agent data back.
 */
#include "Game/AI/Players/TL_AIBaseComponent.h"

#include "Game/AI/Actions/IAction.h"

#include "game/AI/Players/AIComponentTestSupport.h"
#include "game/AI/Players/ScriptedAI.h"

#include <platform/base/VArchive.h>
#include <platform/core/math/VisMath_cl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace QL;

namespace {

// An action with no behaviour of its own; its status is changed only from outside, by the test or
// by the component that holds it.
class SimpleAction : public IAction {
public:
    SimpleAction() : IAction(true) {}
    void Cancel(ActionQueue&) override {}
};

// The agent's heading: the entity's facing turned by the angle (degrees, counter-clockwise seen from above).
void TurnAgentFrom(TL_AIBaseComponent& ai, float degrees) {
    // The turn starts from the entity's present facing and not from the agent's old heading, so
    // repeated calls do not add up.
    const SteerVector facing = ai.GetEntityFacing();
    const float t = degrees * 3.14159265f / 180.0f;
    // Steering space: x, up, engine y. A counter-clockwise turn about the engine's z.
    const float x = facing.x * std::cos(t) - facing.z * std::sin(t);
    // Facing (1, 0, 0) turned by 90 degrees gives x = 0 and z = 1, which is the engine's +y.
    const float z = facing.x * std::sin(t) + facing.z * std::cos(t);
    ai.GetAgent()->PlaceForward(x, 0.0f, z);
}

class TL_AIBaseComponentTest : public aitest::AIComponentTest {
protected:
    aitest::ScriptedAI* NewScripted(GameEntity** entity, const VisVector_cl& position = VisVector_cl(0, 0, 0)) {
        return NewAIEntity<aitest::ScriptedAI>("scripted", position, 0.0f, entity);
    }
};

// Also shows that entering the game has put the agent on the manager's list, and that the two
// pairs of signals each change their own flag in the agent data. LeaveGame takes the agent off the
// list again.
TEST_F(TL_AIBaseComponentTest, SignalsSwitchAIAndTheMachineAndEnterGameRegisters) {
    GameEntity* entity = nullptr;
    aitest::ScriptedAI* ai = NewScripted(&entity);
    ASSERT_NE(ai, nullptr);
    ASSERT_TRUE(TL_AIManager::HasInstance());
    EXPECT_TRUE(TL_AIManager::GetInstance()->HasAgent(ai->GetAgent()));
    AIAgentData& data = ai->GetAgent()->GetData();
    EXPECT_FALSE(data.m_bAiEnabled);
    EXPECT_FALSE(data.m_bFsmEnabled);
    entity->Fire<void>(Signals::EnableAI);
    entity->Fire<void>(Signals::EnableFSM);
    EXPECT_TRUE(data.m_bAiEnabled);
    EXPECT_TRUE(data.m_bFsmEnabled);
    entity->Fire<void>(Signals::DisableAI);
    entity->Fire<void>(Signals::DisableFSM);
    EXPECT_FALSE(data.m_bAiEnabled);
    EXPECT_FALSE(data.m_bFsmEnabled);
    EXPECT_EQ(ai->GetAgent()->GetSide(), SteerVector(0, 0, 1));
    EXPECT_EQ(ai->GetAgent()->GetUp(), SteerVector(0, 1, 0));
    for (const SignalId* id : {&Signals::Turn, &Signals::Walk, &Signals::Run, &Signals::Stop, &Signals::GoToPosition,
                               &Signals::TurnToPosition, &Signals::StopAllAnimations})
        EXPECT_TRUE(entity->HasSignal(*id)) << id->GetName();
    entity->Fire<void>(Signals::LeaveGame);
    EXPECT_FALSE(TL_AIManager::GetInstance()->HasAgent(ai->GetAgent()));
}

TEST_F(TL_AIBaseComponentTest, WithTheMachineOffBehavioursAreClearedAndTheEntityNeverTurns) {
    GameEntity* entity = nullptr;
    aitest::ScriptedAI* ai = NewScripted(&entity);
    AIAgent* agent = ai->GetAgent();
    entity->Fire<void>(Signals::EnableAI);
    // The agent now looks 90 degrees away from the entity, so a turn would be due. The unchanged
    // orientation below therefore comes from the machine being off, not from a lack of anything to
    // turn to.
    TurnAgentFrom(*ai, 90.0f);
    const VisVector_cl orientation = entity->GetOrientation();
    for (int i = 0; i < 5; ++i) {
        // The settings are made again in each round because the frame wipes them: the behaviour
        // goes off, its weight returns to 1, the ignore list empties and the speed scale returns
        // to 1.
        agent->GetParameters().EnableBehaviour(SEEKFORTARGET_BEHAVIOR, 2.0f);
        agent->GetParameters().m_neighbour.m_ignoreList.push_back(agent);
        agent->GetData().m_fSpeedScale = 4.0f;
        Frame({entity});
        EXPECT_FALSE(agent->GetParameters().m_behaviours.m_active[SEEKFORTARGET_BEHAVIOR]);
        EXPECT_EQ(agent->GetParameters().m_behaviours.m_weights[SEEKFORTARGET_BEHAVIOR], 1.0f);
        EXPECT_TRUE(agent->GetParameters().m_neighbour.m_ignoreList.empty());
        EXPECT_EQ(agent->GetData().m_fSpeedScale, 1.0f);
        EXPECT_FALSE(agent->GetData().m_bSteerThisFrame);
        EXPECT_EQ(entity->GetOrientation(), orientation);
    }
    // State 0 was never run in the five frames, although AI itself was on.
    EXPECT_EQ(ai->m_calls[0], 0);
}

TEST_F(TL_AIBaseComponentTest, WithAIOffTheAgentFollowsTheEntity) {
    GameEntity* entity = nullptr;
    aitest::ScriptedAI* ai = NewScripted(&entity, VisVector_cl(10, 20, 30));
    // The engine's (100, -50, 5) becomes (100, 5, -50) for the agent, as steering space keeps the
    // height second.
    entity->SetPosition(VisVector_cl(100, -50, 5));
    entity->SetOrientation(VisVector_cl(90, 0, 0));
    Frame({entity});
    aitest::ExpectNear(ai->GetAgent()->GetPosition(), SteerVector(100, 5, -50));
    aitest::ExpectNear(ai->GetAgent()->GetForward(), ai->GetEntityFacing());
    // Heading 90: the facing is +x.
    aitest::ExpectNear(ai->GetEntityFacing(), SteerVector(1, 0, 0));
    EXPECT_EQ(ai->m_calls[0], 0);
}

TEST_F(TL_AIBaseComponentTest, ScriptControlRunsTheStateEveryFrameWithoutTransitions) {
    GameEntity* entity = nullptr;
    aitest::ScriptedAI* ai = NewScripted(&entity);
    entity->Fire<void>(Signals::EnableAI);
    entity->Fire<void>(Signals::EnableFSM);
    // One frame runs state 0, whose default answer 6 leads to 12. State 12 itself has not been
    // called yet, which the count further down relies on.
    Frame({entity});
    ASSERT_EQ(ai->GetAgent()->GetData().m_iCurrentState, 12);
    ai->BeginScriptControl();
    EXPECT_EQ(ai->GetSavedState().m_value, 12);
    // Input 13 would normally lead from 12 to 14. Under script control it is only noted as the
    // last input, so four frames make four calls of the same state.
    ai->m_answers[12] = 13;
    for (int i = 0; i < 4; ++i)
        Frame({entity});
    EXPECT_EQ(ai->m_calls[12], 4);
    EXPECT_EQ(ai->GetAgent()->GetData().m_iCurrentState, 12);
    EXPECT_EQ(ai->GetAgent()->GetData().m_iLastInput, 13);
    // The number is changed behind the machine's back to show that EndScriptControl brings back
    // the saved 12. It also clears the saved state to -1, and the next frame follows input 13 to
    // 14 as usual.
    ai->GetAgent()->GetData().m_iCurrentState = 14;
    ai->EndScriptControl();
    EXPECT_FALSE(ai->GetAgent()->GetData().m_bScriptControl);
    EXPECT_EQ(ai->GetAgent()->GetData().m_iCurrentState, 12);
    EXPECT_EQ(ai->GetSavedState().m_value, -1);
    Frame({entity});
    EXPECT_EQ(ai->GetAgent()->GetData().m_iCurrentState, 14);
}

TEST_F(TL_AIBaseComponentTest, ARequestedStateAppliesBeforeThatFramesStateFunction) {
    GameEntity* entity = nullptr;
    aitest::ScriptedAI* ai = NewScripted(&entity);
    entity->Fire<void>(Signals::EnableAI);
    entity->Fire<void>(Signals::EnableFSM);
    Frame({entity});
    // The order list is emptied after the first frame, so it holds only what the next frame runs.
    // A single 14 proves that state 12 did not get a last call before the switch.
    ai->m_order.clear();
    ai->GetAgent()->GetParameters().EnableBehaviour(FOLLOWPATH_BEHAVIOR, 3.0f);
    ai->GetAgent()->GetData().m_iRequestedState = 14;
    Frame({entity});
    EXPECT_EQ(ai->m_order, std::vector<int>{14});
    EXPECT_EQ(ai->GetAgent()->GetData().m_iRequestedState, -1);
    EXPECT_EQ(ai->GetAgent()->GetData().m_iCurrentState, 14);
    // A request for a missing state stays where it is and logs the number.
    ai->GetAgent()->GetData().m_iRequestedState = 22;
    Frame({entity});
    EXPECT_EQ(ai->GetAgent()->GetData().m_iCurrentState, 14);
    EXPECT_TRUE(Logged("FSM::NextState : can't find state 22"));
}

TEST_F(TL_AIBaseComponentTest, TurningHasADeadBandAStepAndConverges) {
    GameEntity* entity = nullptr;
    aitest::ScriptedAI* ai = NewScripted(&entity);
    // Half speed makes the time scale visible in the step; at scale 1 a forgotten factor would go
    // unnoticed.
    TimeManager::GetInstance()->m_timeScale = 0.5f;
    const float heading = entity->GetOrientation().x;

    TurnAgentFrom(*ai, 3.0f);
    ASSERT_NEAR(ai->GetAgent()->AngleTo(ai->GetEntityFacing()), 3.0f, 1e-3f);
    // Exactly 3 degrees: built from the float angle itself.
    const float exact = ai->GetAgent()->AngleTo(ai->GetEntityFacing());
    // Rounding may put the measured angle just above 3, where a turn is right. The dead band is
    // therefore checked only when the measured value lies within it.
    if (std::fabs(exact) <= 3.0f) {
        ai->TurnToHeading();
        EXPECT_TRUE(entity->GetRotationDelta().IsZero());
    }

    TurnAgentFrom(*ai, 10.0f);
    ai->TurnToHeading();
    // The turn rate is 300 degrees per second of scaled time. A frame of 0.02 s at half speed
    // would give 300 * 0.02 * 0.5 = 3 degrees.
    const float step = 300.0f * Vision::Timer.GetTimeDifference() * 0.5f;
    EXPECT_FLOAT_EQ(entity->GetRotationDelta().x, step);
    // TurnToHeading only fills the rotation delta; the entity's orientation changes when the delta
    // is applied.
    entity->ApplyRotationDelta();
    EXPECT_NEAR(entity->GetOrientation().x, heading + step, 1e-3f);

    // Destroying the time manager drops the half scale set above, so the loop below also shows
    // that turning works without an instance made beforehand.
    TimeManager::DestroyInstance();
    TurnAgentFrom(*ai, -90.0f);
    int frames = 0;
    // The loop ends inside the dead band, or after 100 frames if the turn overshoots back and
    // forth or goes the wrong way.
    while (std::fabs(ai->GetAgent()->AngleTo(ai->GetEntityFacing())) > 3.0f && frames < 100) {
        ai->TurnToHeading();
        entity->ApplyRotationDelta();
        ++frames;
    }
    EXPECT_LT(frames, 100);
    EXPECT_LE(std::fabs(ai->GetAgent()->AngleTo(ai->GetEntityFacing())), 3.0f);
    // The tolerance follows from the dead band: two unit vectors 3 degrees apart differ by 2 *
    // sin(1.5 degrees), about 0.052.
    aitest::ExpectNear(ai->GetEntityFacing(), ai->GetAgent()->GetForward(), 0.06f);
}

TEST_F(TL_AIBaseComponentTest, AnEndingActionRequestsIdleAndIsReleased) {
    GameEntity* entity = nullptr;
    aitest::ScriptedAI* ai = NewScripted(&entity);
    // Both ending statuses must lead to the same result: a request for state 12, the action marked
    // as done and no current action left.
    for (int status : {kActionCancelling, kActionCancelled}) {
        IActionPtr action = new SimpleAction();
        ai->SetCurrentAction(action);
        // The first round leaves 12 here, which would let the check in the second round pass
        // without any request being made.
        ai->GetAgent()->GetData().m_iRequestedState = -1;
        Frame({entity});
        EXPECT_EQ(ai->GetCurrentAction(), action.GetPtr());
        action->SetStatus(status);
        // Only the think step is called and AI is off, so the request stays in the agent data
        // where it can be read.
        entity->PreThinkFunction();
        EXPECT_EQ(ai->GetAgent()->GetData().m_iRequestedState, 12);
        EXPECT_EQ(action->GetStatus(), kActionDone);
        EXPECT_EQ(ai->GetCurrentAction(), nullptr);
    }
}

// The archive is closed before the bytes are handed back, so the result holds the complete stream.
std::vector<uint8_t> Save(VTypedObject& object) {
    std::vector<uint8_t> bytes;
    VArchive ar("ai", bytes);
    object.Serialize(ar);
    ar.Close();
    return bytes;
}

// No bytes may be left over. That catches a reader that takes fewer fields than were written, even
// when the values it did read are right.
void Load(VTypedObject& object, const std::vector<uint8_t>& bytes) {
    VArchive ar("ai", bytes.data(), bytes.size());
    object.Serialize(ar);
    EXPECT_FALSE(ar.IsError());
    EXPECT_EQ(ar.GetRemainingBytes(), 0);
}

TEST_F(TL_AIBaseComponentTest, ArchivesRestoreTheAgentDataAndSkipItForVersionZero) {
    VSmartPtr<TL_AIKeeperComponent> saved = new TL_AIKeeperComponent();
    AIAgentData& data = saved->GetAgent()->GetData();
    data.m_iCurrentState = 35;
    data.m_fWanderingRadius = 123.0f;
    data.m_bWandering = true;
    data.m_wanderCentre = SteerVector(1, 2, 3);
    const std::vector<uint8_t> bytes = Save(*saved);

    VSmartPtr<TL_AIKeeperComponent> loaded = new TL_AIKeeperComponent();
    Load(*loaded, bytes);
    EXPECT_EQ(loaded->GetAgent()->GetData().m_iCurrentState, 35);
    EXPECT_EQ(loaded->GetAgent()->GetData().m_fWanderingRadius, 123.0f);
    EXPECT_EQ(loaded->GetAgent()->GetData().m_wanderCentre, SteerVector(1, 2, 3));

    // The layout: the component's base part, version 2, the agent data, marker, then version 1 and marker.
    std::vector<uint8_t> expected;
    {
        // The qualified call writes the base part alone, without the component's own data. The
        // rest is then written by hand, so a change in order, version or markers shows up as a
        // difference in the bytes.
        VArchive ar("ai", expected);
        saved->IVObjectComponent::Serialize(ar);
        ar << int32_t(2);
        data.Write(ar);
        ar << VArchive::kEndMarker << int32_t(1) << VArchive::kEndMarker;
        ar.Close();
    }
    EXPECT_EQ(bytes, expected);

    std::vector<uint8_t> versionZero;
    {
        VArchive ar("ai", versionZero);
        saved->IVObjectComponent::Serialize(ar);
        // Version 0 is followed directly by the marker, with no agent data between them. A reader
        // that still expected the data would take the marker for it and run out of step.
        ar << int32_t(0) << VArchive::kEndMarker << int32_t(1) << VArchive::kEndMarker;
        ar.Close();
    }
    VSmartPtr<TL_AIKeeperComponent> skipped = new TL_AIKeeperComponent();
    Load(*skipped, versionZero);
    EXPECT_EQ(skipped->GetAgent()->GetData().m_iCurrentState, -1);
    EXPECT_FALSE(skipped->GetAgent()->GetData().m_bWandering);

    // The loaded keeper resumes its state when it enters the game.
    GameEntity* entity = NewEntity("keeper", BlueprintOf<TL_AIKeeperComponent>().c_str());
    // The component is added with its state already loaded, and InitFunction comes after that. The
    // machine must then start in 35 instead of its usual first state.
    entity->AddComponent(loaded);
    entity->InitFunction();
    ASSERT_NE(loaded->GetFSM().GetCurrentState(), nullptr);
    EXPECT_EQ(loaded->GetFSM().GetCurrentState()->stateId, 35);
}

TEST_F(TL_AIBaseComponentTest, AgentsJoinTheGridOnceAndDestroyedOnesLeaveIt) {
    std::vector<GameEntity*> entities(3);
    std::vector<TL_AIKeeperComponent*> keepers;
    const char* keys[] = {"k0", "k1", "k2"};
    for (int i = 0; i < 3; ++i)
        keepers.push_back(
            NewAIEntity<TL_AIKeeperComponent>(keys[i], VisVector_cl(10.0f * i, 0, 0), 0.0f, &entities[i]));
    // The agents are already registered when LoadingDone arrives, so a count of 3 shows that none
    // of them is entered twice.
    FireGlobal(Signals::LoadingDone);
    EXPECT_EQ(GridCount(), 3);
    AIAgent* survivor = keepers[0]->GetAgent();
    entities[1]->Free();
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(GridCount(), 2);
    EXPECT_EQ(TL_AIManager::GetInstance()->GetAgents().size(), 2u);
    // The search has to be switched on before neighbours are collected. The result includes the
    // searching agent itself: with k1 gone, the two entries are k0 and k2, which stand 20 apart.
    survivor->GetParameters().m_neighbour.m_bSearch = true;
    survivor->FindNeighbours(1000.0f);
    ASSERT_EQ(survivor->GetNeighbours().size(), 2u);
    for (SteeringAgent* neighbour : survivor->GetNeighbours())
        EXPECT_TRUE(neighbour == survivor || neighbour == keepers[2]->GetAgent());
}

TEST_F(TL_AIBaseComponentTest, ARemovedComponentLeavesTheManagersList) {
    GameEntity* entity = nullptr;
    TL_AIKeeperComponent* keeper = NewAIEntity<TL_AIKeeperComponent>("keeper", VisVector_cl(0, 0, 0), 0.0f, &entity);
    // Fetched before the removal, because the keeper may be gone afterwards. From then on only the
    // manager's list is looked at, not the agent.
    AIAgent* agent = keeper->GetAgent();
    ASSERT_TRUE(TL_AIManager::GetInstance()->HasAgent(agent));
    entity->RemoveComponent(keeper);
    EXPECT_TRUE(TL_AIManager::GetInstance()->GetAgents().empty());
    TL_AIManager::GetInstance()->HandleDebugCommand(4);
    TL_AIManager::DestroyInstance();
    EXPECT_EQ(GridCount(), 0);
}

TEST_F(TL_AIBaseComponentTest, ASetUpThatDropsTheComponentTakesItOffTheManagersList) {
    GameEntity* entity = nullptr;
    TL_AIKeeperComponent* keeper = NewAIEntity<TL_AIKeeperComponent>("keeper", VisVector_cl(0, 0, 0), 0.0f, &entity);
    ASSERT_TRUE(TL_AIManager::GetInstance()->HasAgent(keeper->GetAgent()));
    // A blueprint without the AI component: the set-up again drops it as stale.
    const std::string plain = tltest::FixturePath("blueprints/Entity.xml");
    // Setting the variable runs the set-up again with the new blueprint. The old keeper pointer
    // must not be used after this, so the next check asks the entity.
    ASSERT_TRUE(entity->SetVariable("blueprint", plain.c_str()));
    EXPECT_EQ(entity->GetComponentOfType<TL_AIKeeperComponent>(), nullptr);
    EXPECT_TRUE(TL_AIManager::GetInstance()->GetAgents().empty());
    TL_AIManager::GetInstance()->HandleDebugCommand(4);
    TL_AIManager::DestroyInstance();
    EXPECT_EQ(GridCount(), 0);
}

TEST_F(TL_AIBaseComponentTest, LeavingAfterTheManagerIsGoneCreatesNoNewOne) {
    GameEntity* entity = nullptr;
    NewAIEntity<TL_AIKeeperComponent>("keeper", VisVector_cl(0, 0, 0), 0.0f, &entity);
    // The manager goes first, so the entity leaves the game without one. Leaving must look for an
    // existing manager and not ask for one in a way that creates it.
    TL_AIManager::DestroyInstance();
    entity->Free();
    Vision::Game.FreeRemovedEntities();
    EXPECT_FALSE(TL_AIManager::HasInstance());
    // An agent of an entity that stays joins again when it next enters the game.
    GameEntity* other = nullptr;
    TL_AIKeeperComponent* keeper = NewAIEntity<TL_AIKeeperComponent>("other", VisVector_cl(0, 0, 0), 0.0f, &other);
    // Destroying the manager must also clear the agent's token for the grid, or the agent would
    // keep pointing into a grid that no longer exists.
    TL_AIManager::DestroyInstance();
    EXPECT_EQ(keeper->GetAgent()->GetProximityToken(), nullptr);
    FireGlobal(Signals::LoadingDone);
    EXPECT_EQ(keeper->GetAgent()->GetProximityToken(), nullptr);
    // LoadingDone alone did not bring the agent back; only entering the game does. The LoadingDone
    // that follows must not add it a second time.
    other->Fire<void>(Signals::EnterGame);
    EXPECT_NE(keeper->GetAgent()->GetProximityToken(), nullptr);
    FireGlobal(Signals::LoadingDone);
    EXPECT_EQ(GridCount(), 1);
}

} // namespace
