#include "Game/Components/CollisionGroups.h"
#include "Game/Components/TL_BallManager.h"
#include "Game/Components/TL_ClothComponent.h"
#include "Game/Components/TL_ClothManager.h"
#include "game/attributes/Attributes.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/Signals.h"

#include "BallCourtTestSupport.h"

#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxCloth.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxuStream.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace QL;

namespace {

class NetCollisions : public IEntityComponent {
public:
    NetCollisions() {
        Provide<float>(Signals::BallNet_Collision);
        Listen<NetCollisions, float>(Signals::BallNet_Collision, &NetCollisions::OnNet, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnNet(float speed) { m_speeds.push_back(speed); }
    std::vector<float> m_speeds;
};

// The test court with both nets, set up as the game set-up does it, and a shot into the right goal.
class GoalNetCourtTest : public gametest::BallCourtTest {
protected:
    void SetUp() override {
        BallCourtTest::SetUp();
        m_generated = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_generated.c_str()));
        ASSERT_TRUE(Vision::LoadWorld("Scenes\\TestCourt.vscene"));
        // The set-up's group switches and the first shapes of the floor and the goals.
        for (const auto& pair : std::vector<std::pair<int, int>>{{9, 12}, {9, 13}})
            gScene->setGroupCollisionFlag(pair.first, pair.second, true);
        for (const auto& pair : std::vector<std::pair<int, int>>{
                 {9, 11}, {9, 10}, {9, 8}, {11, 12}, {7, 12}, {7, 13}, {7, 0}, {7, 2}, {7, 11}})
            gScene->setGroupCollisionFlag(pair.first, pair.second, false);
        Frames(1);
        for (const auto& [key, group] : std::vector<std::pair<std::string, int>>{{"floor", CollisionGroup::kFloor},
                                                                                 {"goal1", CollisionGroup::kGoalFrame},
                                                                                 {"goal2", CollisionGroup::kGoalFrame}})
            FindSceneActorByName(gScene, key.c_str())->getShape(0)->setGroup(group);
        TL_ClothManager::GetInstance()->LoadGoalNets();
        for (const char* side : {"left", "right"}) {
            GameEntity* net = CreateEntity((std::string("cloth_") + side).c_str(), "XMLData\\blueprints\\goalnet.xml");
            GenericSignalData query;
            query.SetString(Attributes::GetPhysXCollectionPath, std::string("ClothFiles\\goalnet_") + side + ".nxb");
            net->Fire<GenericSignalData*>(Signals::InitClothComponent, &query);
        }
    }
    void TearDown() override {
        FreeAllEntities();
        TL_ClothManager::GetInstance()->ReleaseGoalNets();
        TL_ClothManager::DestroyInstance();
        TL_BallManager::DestroyInstance();
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_generated)
                VisFile_cl::RemoveDataDirectory(i);
        BallCourtTest::TearDown();
    }

    std::string m_generated;
};

TEST_F(GoalNetCourtTest, AShotIntoTheRightGoalBulgesTheRightNetAndSendsOneNetCollision) {
    VisBaseEntity_cl* rightNet = Vision::Game.SearchEntity("goalnet_right");
    ASSERT_NE(rightNet, nullptr);
    ASSERT_NE(rightNet->GetMesh(), nullptr);
    const std::vector<VisVector_cl>& rest = rightNet->GetMesh()->GetMeshData().m_positions;
    TL_BallManager::GetInstance();
    GameEntity* ball = NewBall(VisVector_cl(1200.0f, 0.0f, 120.0f));
    ball->AddTag("activeBall");
    auto* collisions = new NetCollisions();
    ball->AddComponent(collisions);
    Frames(1);
    ball->Fire<VisVector_cl>(Signals::ShootBallToPoint, VisVector_cl(2060.0f, 40.0f, 110.0f, 90.0f));

    bool bulged = false;
    float deepest = 0.0f;
    float farthest = 0.0f;
    // The left net, which nothing touches, sleeps where it was made.
    const std::vector<VisVector_cl>& leftRest =
        Vision::Game.SearchEntity("goalnet_left")->GetMesh()->GetMeshData().m_positions;
    float leftMoved = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        farthest = std::max(farthest, Actor(ball)->getGlobalPosition().x);
        for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D()) {
            if (item.m_kind == "entity" && item.m_name == "goalnet_left")
                for (size_t i = 0; i < item.m_deformedPositions.size(); ++i)
                    leftMoved = std::max(leftMoved, item.m_deformedPositions[i].GetDistance(leftRest[i]));
            if (item.m_kind != "entity" || item.m_name != "goalnet_right")
                continue;
            ASSERT_EQ(item.m_deformedPositions.size(), rest.size());
            for (size_t i = 0; i < rest.size(); ++i) {
                const float moved = item.m_deformedPositions[i].GetDistance(rest[i]);
                deepest = std::max(deepest, moved);
                bulged = bulged || moved > 2.0f;
            }
        }
    }
    EXPECT_EQ(collisions->m_speeds.size(), 1u);
    ASSERT_FALSE(collisions->m_speeds.empty());
    EXPECT_GT(collisions->m_speeds[0], 1000.0f);
    EXPECT_TRUE(bulged) << deepest;
    EXPECT_LT(leftMoved, 0.01f);
    // The net actors stopped the ball behind the cloth; slowed, it rolled back out of the goal.
    EXPECT_GT(farthest, 2060.0f);
    EXPECT_LT(farthest, 2100.0f);
}

} // namespace
