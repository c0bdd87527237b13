/*
 * These tests drive the TL_AIManager singleton through its life: creation, Init, frames and debug
 * commands, archiving and destruction, then check what is left in the navigation singletons, the
 * grid and the agents. The fixture adds a data directory so that scenes can be loaded by bare file
 * name. The managers are process-wide state, so a test either destroys them itself or leaves that
 * to TearDown, and expectations on counts rely on starting clean.
 */
#include "Game/AI/Players/TL_AIManager.h"

#include "Game/AI/Navigation/EventClusterEntity.h"
#include "Game/AI/Navigation/EventPointEntity.h"
#include "Game/AI/Navigation/ObstacleEntity.h"
#include "Game/AI/Proximity/BinGrid.h"

#include "game/AI/Players/AIComponentTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/core/scene/VisGame_cl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace QL;

namespace {

// The navigation fixtures with the AI tests' clocks and log.
class TL_AIManagerTest : public aitest::AIComponentTest {
protected:
    void SetUp() override {
        aitest::AIComponentTest::SetUp();
        m_directory = tltest::FixturePath("ai");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_directory.c_str()));
    }
    void TearDown() override {
        // The world is replaced and the base fixture torn down before the navigation singletons
        // go, so this order covers tests that load a scene and never destroy the manager
        // themselves.
        Vision::LoadWorld();
        aitest::AIComponentTest::TearDown();
        NavMeshManager::DestroyInstance();
        ObstacleManager::DestroyInstance();
        EventPointManager::DestroyInstance();
        EventClusterFactory::DestroyInstance();
        // The search runs from the highest index down and stops at the first match, so one entry
        // is removed for the one SetUp added, and the index is not used again after the list has
        // shrunk.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_directory) {
                VisFile_cl::RemoveDataDirectory(i);
                break;
            }
    }

    static bool NavigationSingletonsExist() {
        return NeighbourGrid::HasInstance() && NavMeshManager::HasInstance() && ObstacleManager::HasInstance() &&
               EventPointManager::HasInstance() && EventClusterFactory::HasInstance();
    }
    // This is not the negation of the check above. With two of the five singletons alive both
    // functions return false, so a half-finished Init or destruction fails whichever one a test
    // expects.
    static bool NoNavigationSingleton() {
        return !NeighbourGrid::HasInstance() && !NavMeshManager::HasInstance() && !ObstacleManager::HasInstance() &&
               !EventPointManager::HasInstance() && !EventClusterFactory::HasInstance();
    }

    // Kept as a member because TearDown finds the directory again by comparing this string.
    std::string m_directory;
};

TEST_F(TL_AIManagerTest, InitCreatesTheNavigationSingletonsAndLoadsTheScenesMeshesAndClusters) {
    ASSERT_TRUE(Vision::LoadWorld("NavTest.vscene"));
    TL_AIManager::GetInstance()->Init();
    EXPECT_TRUE(NavigationSingletonsExist());
    EXPECT_EQ(NavMeshManager::GetInstance()->GetMeshCount(), 1);
    EXPECT_EQ(EventClusterFactory::GetInstance()->GetClusters().size(), 1u);
    EXPECT_EQ(EventPointManager::GetInstance()->GetPointCount(), 2);
    // A second call creates nothing new and loads nothing twice.
    NavMeshManager* meshes = NavMeshManager::GetInstance();
    TL_AIManager::GetInstance()->Init();
    // The unchanged pointer shows that the mesh manager was not recreated, and a count of 1
    // instead of 2 shows that the scene's mesh was not added again.
    EXPECT_EQ(NavMeshManager::GetInstance(), meshes);
    EXPECT_EQ(NavMeshManager::GetInstance()->GetMeshCount(), 1);
    TL_AIManager::DestroyInstance();
    EXPECT_TRUE(NoNavigationSingleton());
    EXPECT_EQ(AIManager::GetCurrent(), nullptr);
}

TEST_F(TL_AIManagerTest, DestructionTakesEveryAgentOffTheGridAndDisablesIt) {
    // The test owns the agents, so they outlive the manager and can still be inspected after its
    // destruction.
    std::vector<std::unique_ptr<AIAgent>> agents;
    TL_AIManager* manager = TL_AIManager::GetInstance();
    // The manager is already the current one before Init has run.
    EXPECT_EQ(AIManager::GetCurrent(), manager);
    manager->Init();
    for (int i = 0; i < 3; ++i) {
        agents.push_back(std::make_unique<AIAgent>());
        manager->RegisterAgent(agents.back().get());
        agents.back()->JoinGrid();
        agents.back()->PlaceAt(10.0f * i, 0.0f, 0.0f);
        // Both flags are switched on by hand so that finding them false later proves the
        // destruction cleared them.
        agents.back()->GetData().m_bAiEnabled = true;
        agents.back()->GetData().m_bFsmEnabled = true;
    }
    EXPECT_EQ(GridCount(), 3);
    TL_AIManager::DestroyInstance();
    for (const auto& agent : agents) {
        EXPECT_EQ(agent->GetProximityToken(), nullptr);
        EXPECT_FALSE(agent->GetData().m_bAiEnabled);
        EXPECT_FALSE(agent->GetData().m_bFsmEnabled);
    }
    EXPECT_TRUE(NoNavigationSingleton());
    EXPECT_EQ(AIManager::GetCurrent(), nullptr);
}

// One keeper entity lives through fifty managers, joining a fresh grid each round. The grid must
// empty every time, while its page count must not grow after the first round.
TEST_F(TL_AIManagerTest, FiftyRoundsAllocateTheGridStorageOnce) {
    GameEntity* entity = nullptr;
    NewAIEntity<TL_AIKeeperComponent>("keeper", VisVector_cl(300, 200, 0), 0.0f, &entity);
    // A placeholder until round 0 stores the real count. That round then compares the count with
    // itself, so the rounds from 1 to 49 are the ones that can detect growth.
    int pages = -1;
    for (int round = 0; round < 50; ++round) {
        TL_AIManager::GetInstance()->Init();
        // The signals are repeated in every round because the entity stays the same while the
        // manager is new. After one frame the keeper must be counted on the grid again.
        entity->Fire<void>(Signals::EnterGame);
        FireGlobal(Signals::LoadingDone);
        entity->Fire<void>(Signals::EnableAI);
        Frame({entity});
        ASSERT_EQ(GridCount(), 1) << round;
        TL_AIManager::DestroyInstance();
        ASSERT_EQ(GridCount(), 0);
        if (round == 0)
            pages = BinGrid::GetAllocatedPageCount();
        ASSERT_EQ(BinGrid::GetAllocatedPageCount(), pages) << round;
    }
}

TEST_F(TL_AIManagerTest, DebugCommandsStepTheSelectionAndToggleTheDebugViews) {
    TL_AIManager* manager = TL_AIManager::GetInstance();
    // With no agent registered, stepping either way has nothing to select, so the selection stays
    // at -1.
    const struct {
        int start;
        int command;
        int selected;
    } none[] = {{-1, 8, -1}, {-1, 9, -1}, {-1, 4, -1}, {-1, 0, -1}};
    for (const auto& c : none) {
        manager->SetSelectedAgent(c.start);
        manager->HandleDebugCommand(c.command);
        EXPECT_EQ(manager->GetSelectedAgent(), c.selected) << c.command;
    }

    // The agents are locals, so they are unregistered at the end of the test, before the manager
    // could be left with pointers to dead objects.
    AIAgent agents[3];
    for (AIAgent& agent : agents)
        manager->RegisterAgent(&agent);
    // Command 8 steps forward and passes through "none": -1, 0, 1, 2, then -1 again. Command 9
    // steps back but wraps straight from 0 to 2, so it never returns to -1 here. The other
    // commands listed must leave a selection of 1 alone. Command 4 is kept out of the table
    // because it would flip the debug views tested below.
    const struct {
        int start;
        int command;
        int selected;
    } three[] = {{-1, 8, 0}, {0, 8, 1}, {2, 8, -1}, {-1, 9, 2}, {0, 9, 2}, {2, 9, 1}, {1, 9, 0},
                 {1, 0, 1},  {1, 1, 1}, {1, 2, 1},  {1, 3, 1},  {1, 5, 1}, {1, 6, 1}, {1, 7, 1}};
    for (const auto& c : three) {
        manager->SetSelectedAgent(c.start);
        manager->HandleDebugCommand(c.command);
        EXPECT_EQ(manager->GetSelectedAgent(), c.selected) << c.start << " " << c.command;
    }
    manager->HandleDebugCommand(4);
    for (const AIAgent& agent : agents)
        EXPECT_TRUE(agent.IsDebugViewOn());
    manager->HandleDebugCommand(4);
    for (const AIAgent& agent : agents)
        EXPECT_FALSE(agent.IsDebugViewOn());
    for (AIAgent& agent : agents)
        manager->UnregisterAgent(&agent);
}

TEST_F(TL_AIManagerTest, TheAgentOfAnEntityIsThatOfItsAIComponent) {
    GameEntity* keeperEntity = nullptr;
    TL_AIKeeperComponent* keeper =
        NewAIEntity<TL_AIKeeperComponent>("keeper", VisVector_cl(0, 0, 0), 0.0f, &keeperEntity);
    GameEntity* playerEntity = nullptr;
    TL_AIPlayerComponent* player =
        NewAIEntity<TL_AIPlayerComponent>("player", VisVector_cl(0, 0, 0), 0.0f, &playerEntity);
    GameEntity* plain = CreateEntity("plain", EntityBlueprint().c_str());
    EXPECT_EQ(TL_AIManager::GetAgentOfEntity(keeperEntity), keeper->GetAgent());
    EXPECT_EQ(TL_AIManager::GetAgentOfEntity(playerEntity), player->GetAgent());
    // An entity without an AI component gives null, as does a null argument, so callers must check
    // the result.
    EXPECT_EQ(TL_AIManager::GetAgentOfEntity(plain), nullptr);
    EXPECT_EQ(TL_AIManager::GetAgentOfEntity(nullptr), nullptr);
    // A component is no entity.
    EXPECT_EQ(TL_AIManager::GetAgentOfEntity(keeper), nullptr);
}

TEST_F(TL_AIManagerTest, TheDebugTextDescribesTheAgentLineByLine) {
    AIAgent agent;
    AIAgentData& d = agent.GetData();
    d.m_uiAgentId = 7;
    d.m_agentName = "Keeper";
    d.m_bFsmEnabled = true;
    d.m_iCurrentState = 12;
    d.m_iLastInput = 6;
    d.m_bWandering = true;
    d.m_bDefend = true;
    // The text shows the length of this vector: the square root of 9 + 16 is 5.
    d.m_appliedForce = SteerVector(3, 0, 4);
    d.m_fTurnAngle = -12.5f;
    d.m_fCurrentTargetDistance = 42.25f;
    d.m_fProgressTimer = 1.5f;
    d.m_currentTargetPos = SteerVector(1, 2, 3);
    agent.GetParameters().EnableBehaviour(SEEKFORTARGET_BEHAVIOR, 0.01f);
    agent.GetParameters().EnableBehaviour(AVOIDNEIGHBORS_BEHAVIOR, 1.0f);
    AgentDebugText text;
    // The lines are compared exactly and in order, including the spelling "FSM-Stade" and the
    // doubled colons. State 12 must print as IDLE and input 6 as WAIT, and m_fProgressTimer
    // appears under the label MovementTimer.
    const std::vector<std::string> expected = {"ID : 7",
                                               "Name : Keeper",
                                               "Is Script Controlled: : NO",
                                               "Is FSM Active: : YES",
                                               "FSM-Stade : IDLE",
                                               "FSM-Input : WAIT",
                                               "Behavior : WANDERING Is Active",
                                               "Behavior : DEFEND Is Active",
                                               "Steering Speed : 0",
                                               "Velocity : 0",
                                               "SteeringForce : 5",
                                               "SteeringAngle : -12.5",
                                               "SEEKFORTARGET_BEHAVIOR : 0.01",
                                               "AVOIDNEIGHBORS_BEHAVIOR : 1",
                                               "Current-Target Distance : 42.25",
                                               "RespawnTimer : 0",
                                               "RespawnCheckDistance : 0",
                                               "MovementTimer : 1.5",
                                               "MovementDistance : 0",
                                               "Current-Target Pos : x: 1.00,y: 2.00, z: 3.00"};
    EXPECT_EQ(text.Describe(agent), expected);

    d.m_bScriptControl = true;
    EXPECT_EQ(text.Describe(agent)[2], "Is Script Controlled: : YES");
    // Script control changes the text of the input line but does not remove it, so the index is
    // still 5. GetLines returns the result of the latest Describe call.
    EXPECT_EQ(text.GetLines()[5], "FSM-Input : NOT AVAILABLE");
    d.m_bFsmEnabled = false;
    d.m_bWandering = false;
    d.m_bDefend = false;
    agent.GetParameters().ClearBehaviours();
    // Of the 20 lines, six disappear: the state and input lines, the two behaviour flags and the
    // two steering weights. Steering Speed therefore moves up to index 4.
    EXPECT_EQ(text.Describe(agent).size(), 14u);
    EXPECT_EQ(text.GetLines()[3], "Is FSM Active: : NO");
    EXPECT_EQ(text.GetLines()[4], "Steering Speed : 0");
}

std::vector<uint8_t> SaveManager() {
    std::vector<uint8_t> bytes;
    VArchive ar("manager", bytes);
    ar << *TL_AIManager::GetInstance();
    ar.Close();
    return bytes;
}

TEST_F(TL_AIManagerTest, ReadingAnArchiveFreesTheScenesClustersAndPointsFirst) {
    ASSERT_TRUE(Vision::LoadWorld("NavTest.vscene"));
    TL_AIManager::GetInstance()->Init();
    const std::vector<uint8_t> bytes = SaveManager();
    std::vector<VisBaseEntity_cl*> scene;
    EXPECT_EQ(Vision::Game.SearchEntity("EVENTCLUSTER", scene), 1);
    EXPECT_EQ(Vision::Game.SearchEntity("EVENTPOINT", scene), 2);
    // The second search appends to the vector instead of replacing its contents, yet returns only
    // its own matches: 1 cluster + 2 points = 3.
    ASSERT_EQ(scene.size(), 3u);
    // These references keep the entity objects alive after the read has freed them, so IsFreed can
    // still be asked.
    std::vector<VSmartPtr<VisBaseEntity_cl>> held(scene.begin(), scene.end());

    VArchive ar("manager", bytes.data(), bytes.size());
    ar >> *TL_AIManager::GetInstance();
    EXPECT_FALSE(ar.IsError());
    for (const auto& entity : held)
        EXPECT_TRUE(entity->IsFreed());
    ar.Close();
    // The references are dropped before the engine disposes of the removed entities.
    held.clear();
    Vision::Game.FreeRemovedEntities();

    // The layout: version 1, the factory, the marker, then the game manager's version 1 and marker.
    std::vector<uint8_t> tail(bytes.end() - 12, bytes.end());
    std::vector<uint8_t> expectedTail;
    {
        // The expected bytes are written through the same archive class, so the comparison does
        // not depend on a hand-written byte order. Two markers and one int32_t fill the 12 bytes
        // cut from the end.
        VArchive out("tail", expectedTail);
        out << VArchive::kEndMarker << int32_t(1) << VArchive::kEndMarker;
        out.Close();
    }
    EXPECT_EQ(tail, expectedTail);
    EXPECT_EQ(bytes[0], 1);
}

TEST_F(TL_AIManagerTest, AnAgentWritingToAMissingAgentStepsSafely) {
    VSmartPtr<TL_AIKeeperComponent> saved = new TL_AIKeeperComponent();
    AgentMessage& outbox = saved->GetAgent()->GetData().m_outbox;
    // No agent with this id exists in the test, so the pending message can never reach a receiver.
    outbox.m_iReceiver = 99;
    outbox.m_bPending = true;
    saved->GetAgent()->GetData().m_bAiEnabled = true;
    saved->GetAgent()->GetData().m_bFsmEnabled = true;
    std::vector<uint8_t> bytes;
    {
        VArchive ar("ai", bytes);
        // The same Serialize call writes here and reads below; the way the archive was constructed
        // decides the direction.
        saved->Serialize(ar);
        ar.Close();
    }
    VSmartPtr<TL_AIKeeperComponent> loaded = new TL_AIKeeperComponent();
    {
        VArchive ar("ai", bytes.data(), bytes.size());
        loaded->Serialize(ar);
        ASSERT_FALSE(ar.IsError());
    }
    GameEntity* entity = NewEntity("keeper", BlueprintOf<TL_AIKeeperComponent>().c_str());
    entity->AddComponent(loaded);
    entity->InitFunction();
    for (int i = 0; i < 10; ++i)
        Frame({entity});
    EXPECT_TRUE(loaded->GetAgent()->GetData().m_outbox.m_bPending);
    // Each of the ten frames tries the delivery once and counts it, and the message stays pending
    // instead of being dropped.
    EXPECT_EQ(loaded->GetAgent()->GetData().m_outbox.m_iDeliveries, 10);
}

TEST_F(TL_AIManagerTest, ObstaclesOutliveTheManagerThatOwnedTheirSpheres) {
    ASSERT_TRUE(Vision::LoadWorld("NavTest.vscene"));
    TL_AIManager::GetInstance()->Init();
    std::vector<VisBaseEntity_cl*> found;
    ASSERT_EQ(Vision::Game.SearchEntity("OBSTACLE", found), 2);
    // A think pass runs while the manager is still alive, so the obstacles have been through a
    // normal update before it is destroyed.
    Vision::Game.RunThinkPass();
    TL_AIManager::DestroyInstance();
    for (int i = 0; i < 5; ++i) {
        // Only the second obstacle moves, from x = 0 to 20 in steps of 5, so the passes cover both
        // a moving and a resting obstacle without a manager.
        found[1]->SetPosition(VisVector_cl(5.0f * i, 0, 0));
        Vision::Game.RunThinkPass();
    }
    for (VisBaseEntity_cl* entity : found)
        EXPECT_EQ(dynamic_cast<ObstacleEntity*>(entity)->GetSphere(), nullptr);
}

} // namespace
