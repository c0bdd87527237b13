/*
 * Shoots a ball across a test court and checks how the goal nets, a field player and a keeper
 * react, then compares a keeper's step with and without his body parts. GoalNetCourtTest loads the
 * scene, sets the collision groups and hangs both cloth nets; GoalNetMatchTest adds the characters
 * and the contact and trigger reports. Components put on the ball store the collision signals it
 * receives, while the tests run frames and read the net shapes from the null renderer's last draw
 * list. The managers are singletons that outlive a test, so the tear-downs free the entities first
 * and then destroy them.
 */
#include "Game/AI/Players/GoalKeeperAction.h"
#include "Game/AI/Players/TL_AIManager.h"
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/Components/CollisionGroups.h"
#include "Game/Components/TL_BallManager.h"
#include "Game/Components/TL_ClothComponent.h"
#include "Game/Components/TL_ClothManager.h"
#include "Game/Components/TL_PlayerBallCollisionComponent.h"
#include "Game/Components/TL_TriggerListener.h"
#include "Game/States/TL_SelectionLogic.h"
#include "game/attributes/Attributes.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/Signals.h"

#include "HallTestSupport.h"

#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxCloth.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxuStream.h>

#include <platform/core/math/VisQuaternion_cl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace QL;

namespace {

// Keeps one speed per net signal in order of arrival, so the size of the list is the number of
// collisions and its first entry belongs to the first hit.
class NetCollisions : public IEntityComponent {
public:
    NetCollisions() {
        // The component both declares the signal and listens to it, so the entity it is attached
        // to has the signal without help from another component.
        Provide<float>(Signals::BallNet_Collision);
        Listen<NetCollisions, float>(Signals::BallNet_Collision, &NetCollisions::OnNet, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnNet(float speed) { m_speeds.push_back(speed); }
    std::vector<float> m_speeds;
};

// Records the characters the ball met through its contact report.
class CharacterContacts : public IEntityComponent {
public:
    // Keeper and player contacts go to separate lists, which lets a test tell that the right kind
    // of signal came and that the other kind did not.
    CharacterContacts() {
        using Self = CharacterContacts;
        Provide<VisTypedEngineObject_cl*>(Signals::BallKeeper_Collision);
        Provide<VisTypedEngineObject_cl*>(Signals::BallPlayer_Collision);
        Listen<Self, VisTypedEngineObject_cl*>(Signals::BallKeeper_Collision, &Self::OnKeeper, this);
        Listen<Self, VisTypedEngineObject_cl*>(Signals::BallPlayer_Collision, &Self::OnPlayer, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnKeeper(VisTypedEngineObject_cl* character) { m_keepers.push_back(character); }
    void OnPlayer(VisTypedEngineObject_cl* character) { m_players.push_back(character); }
    std::vector<VisTypedEngineObject_cl*> m_keepers;
    std::vector<VisTypedEngineObject_cl*> m_players;
};

// The test court with both nets, set up as the game set-up does it, and a shot into the right goal.
class GoalNetCourtTest : public gametest::BallCourtTest {
protected:
    void SetUp() override {
        BallCourtTest::SetUp();
        // Kept in a member because the tear-down finds the directory again by comparing this exact
        // string.
        m_generated = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_generated.c_str()));
        ASSERT_TRUE(Vision::LoadWorld("Scenes\\TestCourt.vscene"));
        // The set-up's group switches and the first shapes of the floor and the goals.
        for (const auto& pair : std::vector<std::pair<int, int>>{{9, 12}, {9, 13}})
            gScene->setGroupCollisionFlag(pair.first, pair.second, true);
        // With the two pairs above, these are the pairs of kHallSwitches: 9 is the ball's group,
        // and 12 and 13 are the body parts of field players and keepers. The ball therefore meets
        // the characters' parts, while 7 and 12, for instance, pass through each other.
        for (const auto& pair : std::vector<std::pair<int, int>>{
                 {9, 11}, {9, 10}, {9, 8}, {11, 12}, {7, 12}, {7, 13}, {7, 0}, {7, 2}, {7, 11}})
            gScene->setGroupCollisionFlag(pair.first, pair.second, false);
        Frames(1);
        // The three actors must exist in the scene under these names, since the lookup result is
        // used at once. Shape 0 alone gets the group; further shapes of an actor keep theirs.
        for (const auto& [key, group] : std::vector<std::pair<std::string, int>>{{"floor", CollisionGroup::kFloor},
                                                                                 {"goal1", CollisionGroup::kGoalFrame},
                                                                                 {"goal2", CollisionGroup::kGoalFrame}})
            FindSceneActorByName(gScene, key.c_str())->getShape(0)->setGroup(group);
        // The nets are loaded before the entities that show them are made, and the tear-down
        // releases them in the opposite order.
        TL_ClothManager::GetInstance()->LoadGoalNets();
        for (const char* side : {"left", "right"}) {
            GameEntity* net = CreateEntity((std::string("cloth_") + side).c_str(), "XMLData\\blueprints\\goalnet.xml");
            GenericSignalData query;
            // For the left side this gives ClothFiles\goalnet_left.nxb. The signal carries a
            // pointer to the local query, which is gone at the end of this loop pass, so a
            // listener must not keep it.
            query.SetString(Attributes::GetPhysXCollectionPath, std::string("ClothFiles\\goalnet_") + side + ".nxb");
            net->Fire<GenericSignalData*>(Signals::InitClothComponent, &query);
        }
    }
    void TearDown() override {
        // Entities go before the managers, so that no entity is left when the nets are released
        // and the singletons destroyed.
        FreeAllEntities();
        TL_ClothManager::GetInstance()->ReleaseGoalNets();
        TL_ClothManager::DestroyInstance();
        // The match's keeper has the goalkeeper AI.
        TL_AIManager::DestroyInstance();
        NeighbourGrid::DestroyInstance();
        TL_SelectionLogic::DestroyInstance();
        TL_BallManager::DestroyInstance();
        // Runs from the last index down, because removing an entry shifts those behind it. With
        // three directories and a match at 1, index 0 is still right afterwards.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_generated)
                VisFile_cl::RemoveDataDirectory(i);
        BallCourtTest::TearDown();
    }

    std::string m_generated;
};

// Shoots from x = 1200 at a point at x = 2060 and watches 600 frames for three things: how far the
// right net is pushed, that the left one stays still, and how deep the ball gets.
TEST_F(GoalNetCourtTest, AShotIntoTheRightGoalBulgesTheRightNetAndSendsOneNetCollision) {
    VisBaseEntity_cl* rightNet = Vision::Game.SearchEntity("goalnet_right");
    ASSERT_NE(rightNet, nullptr);
    ASSERT_NE(rightNet->GetMesh(), nullptr);
    // A reference to the mesh's own positions, the undeformed shape that each frame's cloth is
    // measured against.
    const std::vector<VisVector_cl>& rest = rightNet->GetMesh()->GetMeshData().m_positions;
    // The result is dropped; the call makes sure the manager exists before the ball is created and
    // tagged.
    TL_BallManager::GetInstance();
    GameEntity* ball = NewBall(VisVector_cl(1200.0f, 0.0f, 120.0f));
    ball->AddTag("activeBall");
    auto* collisions = new NetCollisions();
    ball->AddComponent(collisions);
    Frames(1);
    ball->Fire<VisVector_cl>(Signals::ShootBallToPoint, VisVector_cl(2060.0f, 40.0f, 110.0f, 90.0f));

    bool bulged = false;
    // Kept beside the flag so that a failure prints how far the net did move.
    float deepest = 0.0f;
    float farthest = 0.0f;
    // The left net, which nothing touches, sleeps where it was made.
    const std::vector<VisVector_cl>& leftRest =
        Vision::Game.SearchEntity("goalnet_left")->GetMesh()->GetMeshData().m_positions;
    float leftMoved = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        // The maximum is taken in each frame because the ball rolls back out, so its last position
        // would not tell how deep it went.
        farthest = std::max(farthest, Actor(ball)->getGlobalPosition().x);
        for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D()) {
            if (item.m_kind == "entity" && item.m_name == "goalnet_left")
                for (size_t i = 0; i < item.m_deformedPositions.size(); ++i)
                    leftMoved = std::max(leftMoved, item.m_deformedPositions[i].GetDistance(leftRest[i]));
            if (item.m_kind != "entity" || item.m_name != "goalnet_right")
                continue;
            // Stops the test before the loop below could index past the end of either list.
            ASSERT_EQ(item.m_deformedPositions.size(), rest.size());
            for (size_t i = 0; i < rest.size(); ++i) {
                const float moved = item.m_deformedPositions[i].GetDistance(rest[i]);
                deepest = std::max(deepest, moved);
                // Once set, the flag stays set: vertex distances of 0.5, 3.0 and 1.0 leave it true
                // and deepest at 3.0.
                bulged = bulged || moved > 2.0f;
            }
        }
    }
    EXPECT_EQ(collisions->m_speeds.size(), 1u);
    // The count check above lets the test go on after a failure; this one ends it, as the next
    // line reads the first entry.
    ASSERT_FALSE(collisions->m_speeds.empty());
    EXPECT_GT(collisions->m_speeds[0], 1000.0f);
    EXPECT_TRUE(bulged) << deepest;
    EXPECT_LT(leftMoved, 0.01f);
    // The net actors stopped the ball behind the cloth; slowed, it rolled back out of the goal.
    EXPECT_GT(farthest, 2060.0f);
    // Together with the line above, the ball's centre must pass the target's x of 2060 but stay
    // less than 40 beyond it.
    EXPECT_LT(farthest, 2100.0f);
}

// The same court with a field player and a keeper from their blueprints, the ball contact report and the trigger
// listener registered, as the game set-up leaves the match.
class GoalNetMatchTest : public GoalNetCourtTest {
protected:
    // The base set-up comes first because the reports are registered on the scene with its world
    // loaded. Both reports are in place before the characters are spawned.
    void SetUp() override {
        GoalNetCourtTest::SetUp();
        m_report = std::make_unique<BallContactReport>();
        gScene->setUserContactReport(m_report.get());
        m_listener = std::make_unique<TL_TriggerListener>();
        gScene->setUserTriggerReport(m_listener.get());
        TakeReports();
        m_player = Spawn("fieldplayer", "XMLData\\blueprints\\player.xml", VisVector_cl(600.0f, 500.0f, 0.0f));
        m_keeper = Spawn("keeper", "XMLData\\blueprints\\keeper.xml", VisVector_cl(-1850.0f, 0.0f, 0.0f));
        ASSERT_NE(m_player, nullptr);
        ASSERT_NE(m_keeper, nullptr);
        EXPECT_EQ(OtherReports(), std::vector<std::string>());
        // The AI stays out of it.
        m_keeper->Fire<void>(Signals::DisableAI);
    }
    void TearDown() override {
        // The scene holds raw pointers to both reports, so they are taken off here, before the
        // unique_ptrs below destroy them. The group pairs are switched back on for later tests.
        if (gScene) {
            gScene->setUserTriggerReport(nullptr);
            gScene->setUserContactReport(nullptr);
            gametest::RestoreHallSwitches();
        }
        FreeAllEntities();
        m_listener.reset();
        m_report.reset();
        GoalNetCourtTest::TearDown();
    }

    // Gives null if the entity could not be made, which the set-up asserts on. The position is set
    // before InitFunction, so initialisation already sees the character in its place.
    static GameEntity* Spawn(const char* key, const char* blueprint, const VisVector_cl& position) {
        GameEntity* character = NewEntity(key, blueprint);
        if (!character)
            return nullptr;
        character->SetPosition(position);
        character->InitFunction();
        return character;
    }
    static VisVector_cl Bone(const GameEntity* character, const char* name) {
        VisVector_cl translation;
        VisQuaternion_cl rotation;
        const int bone = character->GetMesh()->GetSkeleton()->GetBoneIndexByName(name);
        // A failed lookup marks the test as failed but does not end it, since a fatal assertion
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(character->GetBoneCurrentWorldSpaceTransformation(bone, translation, rotation)) << name;
        return translation;
    }
    // Throws the ball from there so that it reaches the target after the given time.
    static void Throw(GameEntity* ball, const VisVector_cl& from, const VisVector_cl& target, float time) {
        NxActor* actor = Actor(ball);
        actor->setGlobalPosition(from);
        actor->setAngularVelocity(VisVector_cl(0, 0, 0));
        VisVector_cl velocity = (target - from) * (1.0f / time);
        // Straight-line velocity would fall short by half of gravity times time squared, so the
        // upward speed makes up for it. Over 350 units in 0.35 s at equal height, the ball flies
        // at 1000 per second with 171.7 upwards, and rises about 15 on the way. The time must be
        // above zero.
        velocity.z += 0.5f * 981.0f * time;
        actor->setLinearVelocity(velocity);
        // The entity is moved along with its actor, so the two agree before the next frame.
        ball->SetPosition(from);
    }

    // Owned here while the scene uses them through raw pointers, so they must live until the
    // tear-down has unregistered them.
    std::unique_ptr<BallContactReport> m_report;
    std::unique_ptr<TL_TriggerListener> m_listener;
    GameEntity* m_player = nullptr;
    GameEntity* m_keeper = nullptr;
};

TEST_F(GoalNetMatchTest, TheBallBouncesOffTheKeepersBodyAndAShotIntoTheRightGoalIsCaughtByItsNet) {
    struct Expected {
        GameEntity* character;
        int group;
    } characters[] = {{m_player, CollisionGroup::kFieldPlayerPart}, {m_keeper, CollisionGroup::kKeeperPart}};
    for (const Expected& c : characters) {
        SCOPED_TRACE(c.character->GetObjectKey());
        auto* body = c.character->GetComponentOfType<TL_PlayerBallCollisionComponent>();
        ASSERT_NE(body, nullptr);
        ASSERT_FALSE(body->GetParts().empty());
        for (const auto& part : body->GetParts()) {
            // The group is what the pair switches act on, and the user data leads from a body part
            // back to its character.
            EXPECT_EQ(part.second->getShape(0)->getGroup(), c.group);
            EXPECT_EQ(part.second->getUserData(), c.character);
        }
    }

    TL_BallManager::GetInstance();
    GameEntity* ball = NewBall(VisVector_cl(-1500.0f, 0.0f, 120.0f));
    ball->AddTag("activeBall");
    auto* contacts = new CharacterContacts();
    ball->AddComponent(contacts);
    auto* collisions = new NetCollisions();
    ball->AddComponent(collisions);
    Frames(2);

    // Thrown at the keeper's chest, the ball comes back off his body.
    const VisVector_cl chest = Bone(m_keeper, "Spine1");
    // The ball starts 350 in front of the chest on the side of larger x and flies towards smaller
    // x. That is why the smallest x marks its deepest point and a positive x velocity means it
    // came back.
    const VisVector_cl from(chest.x + 350.0f, chest.y, chest.z);
    Throw(ball, from, chest, 0.35f);
    float nearest = from.x;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        nearest = std::min(nearest, Actor(ball)->getGlobalPosition().x);
    }
    ASSERT_FALSE(contacts->m_keepers.empty());
    EXPECT_EQ(contacts->m_keepers[0], m_keeper);
    EXPECT_TRUE(contacts->m_players.empty());
    // Allows the ball's centre to get up to 20 behind the chest bone before it counts as having
    // passed through.
    EXPECT_GT(nearest, chest.x - 20.0f) << "the ball went through the keeper";
    EXPECT_GT(Actor(ball)->getLinearVelocity().x, 0.0f) << "the ball came back";
    EXPECT_TRUE(collisions->m_speeds.empty());

    // A shot into the right goal, far from both characters.
    const VisVector_cl start(1200.0f, 0.0f, 120.0f);
    // Both velocities are cleared as well, otherwise the ball would carry its rebound into the
    // shot.
    Actor(ball)->setGlobalPosition(start);
    Actor(ball)->setLinearVelocity(VisVector_cl(0, 0, 0));
    Actor(ball)->setAngularVelocity(VisVector_cl(0, 0, 0));
    ball->SetPosition(start);
    Frames(1);
    // Cleared after the extra frame, so that the final check covers the shot alone. The player
    // list and the net speeds are left as they are: both were expected empty so far, and the
    // single net hit counts for the whole test.
    contacts->m_keepers.clear();
    ball->Fire<VisVector_cl>(Signals::ShootBallToPoint, VisVector_cl(2060.0f, 40.0f, 110.0f, 90.0f));
    VisBaseEntity_cl* rightNet = Vision::Game.SearchEntity("goalnet_right");
    ASSERT_NE(rightNet, nullptr);
    const std::vector<VisVector_cl>& rest = rightNet->GetMesh()->GetMeshData().m_positions;
    float deepest = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D())
            if (item.m_kind == "entity" && item.m_name == "goalnet_right")
                for (size_t i = 0; i < item.m_deformedPositions.size() && i < rest.size(); ++i)
                    deepest = std::max(deepest, item.m_deformedPositions[i].GetDistance(rest[i]));
    }
    EXPECT_EQ(collisions->m_speeds.size(), 1u);
    EXPECT_GT(deepest, 2.0f);
    EXPECT_TRUE(contacts->m_keepers.empty());
    EXPECT_TRUE(contacts->m_players.empty());
    EXPECT_TRUE(m_player->IsAlive());
    EXPECT_TRUE(m_keeper->IsAlive());
}

// The clip's Root travels 60 along the keeper's left; the blend from the idle takes a little of it.
TEST_F(GoalNetMatchTest, AStepMovesTheKeeperAmongHisOwnBodyPartsAsFarAsWithoutThem) {
    // Makes one step to the left and returns the horizontal distance covered. The second call
    // starts where the first ended, so displacements are compared and not positions.
    const auto stepLeft = [this]() {
        Frames(2);
        const VisVector_cl start = m_keeper->GetPosition();
        GoalKeeperAction step;
        step.kind = 1;
        step.direction = 5;
        step.variant = -2;
        m_keeper->Fire<GoalKeeperAction>(Signals::DoGoalKeeperAction, step);
        // No frame runs between the signal and this check, so the state has to change while the
        // signal is handled.
        EXPECT_EQ(m_keeper->GetIntAttribute(Attributes::KeeperState), 1);
        Frames(90);
        EXPECT_EQ(m_keeper->GetIntAttribute(Attributes::KeeperState), 0) << "back to idle";
        VisVector_cl moved = m_keeper->GetPosition() - start;
        moved.z = 0.0f;
        return moved;
    };
    auto* body = m_keeper->GetComponentOfType<TL_PlayerBallCollisionComponent>();
    // Without parts, both runs would be the same and the comparison would prove nothing.
    ASSERT_FALSE(body->GetParts().empty());
    const VisVector_cl withParts = stepLeft();
    m_keeper->RemoveComponent(body);
    const VisVector_cl withoutParts = stepLeft();
    // The bounds fit a Root travel of 60 less the blend: a step of 57 passes, while 40 or 61
    // fails.
    EXPECT_GT(withoutParts.GetLength(), 45.0f);
    EXPECT_LE(withoutParts.GetLength(), 60.5f);
    // Compared by axis, because lengths would hide a sideways push: (0, 57) and (5, 57) differ by
    // about 0.2 in length but by 5 in x.
    EXPECT_NEAR(withParts.x, withoutParts.x, 2.0f);
    EXPECT_NEAR(withParts.y, withoutParts.y, 2.0f);
}

} // namespace
