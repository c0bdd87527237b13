/*
 * Checks how the player movement component swaps its physics body, times and names ball catches,
 * approaches a pass target and plays a pass. A test builds a player, often with a ball, fires
 * signals at it and then compares the logged animations, the attributes and the component's own
 * state. StartTurningForPass sets up the approach and the next Think() carries it out, so their
 * order matters. The log stays in the probe until Take() empties it, and the motion-delta override
 * stays in the physics module, so both carry over between the steps of a test. Tables that build a
 * new player per row free all entities before the next row.
 */
#include "Game/Components/TL_PlayerMovementComponent.h"

#include "Game/States/TL_StatisticManager.h"

#include "game/Components/BallCourtTestSupport.h"
#include "game/Components/PlayerMovementTestSupport.h"

#include <platform/core/animation/VisModel_cl.h>
#include <platform/physics/NxController.h>
#include <platform/physics/vPhysXObject.h>

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using namespace QL;
using gametest::AwayFromFacing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The height (cm) from which a ball at rest falls for the given time.
float FallHeight(float seconds) { return 0.5f * 9.81f * seconds * seconds * 100.0f; }

// A model whose vertices are the corners of its box, which is also its collision box.
VSmartPtr<VisModel_cl> BoxModel(const VisVector_cl& min, const VisVector_cl& max) {
    VSmartPtr<VisModel_cl> model = new VisModel_cl("box.model");
    VisMeshData_cl mesh;
    // The three low bits of the index choose min or max for x, y and z: corner 5 is binary 101 and
    // gives (max.x, min.y, max.z).
    for (int corner = 0; corner < 8; ++corner)
        mesh.m_positions.emplace_back((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                                      (corner & 4) ? max.z : min.z);
    model->SetMeshData(mesh);
    model->SetBoundingBoxes(VisBoundingBox_cl(min, max), VisBoundingBox_cl(min, max));
    return model;
}

// Passes and catches on the physics court: balls have the plug-in's physics objects, and the plug-in's module
// keeps the motion-delta overrides.
class TL_PlayerMovementPassTest : public gametest::BallCourtTest {
protected:
    // The entities go first, while the statistic manager and the physics court still exist, and
    // the base class tears down its own part last.
    void TearDown() override {
        FreeAllEntities();
        TL_StatisticManager::DestroyInstance();
        BallCourtTest::TearDown();
    }

    // The movement component is set up from its blueprint before it is attached. The returned
    // struct holds plain pointers, which must not be used after FreeAllEntities().
    gametest::FieldPlayer NewPlayer(const char* key = "receiver") {
        gametest::FieldPlayer player;
        player.entity = ComponentTest::NewEntity(key);
        player.movement = new TL_PlayerMovementComponent();
        Setup(*player.movement, tltest::FixturePath("blueprints/FieldPlayerMovement.xml").c_str(),
              "TL_PlayerMovementComponent");
        player.probe = new gametest::PlayerProbe();
        EXPECT_TRUE(player.entity->AddComponent(player.movement));
        EXPECT_TRUE(player.entity->AddComponent(player.probe));
        player.SetCondition(100.0f);
        return player;
    }

    // Gives null for a null entity, for an entity without a physics object and for a physics
    // object of another type, so callers assert on the result before using it.
    static vPhysXObject* Physics(GameEntity* entity) {
        return entity ? dynamic_cast<vPhysXObject*>(entity->GetPhysicsObject()) : nullptr;
    }
    static bool Overridden(const GameEntity* entity) {
        return vPhysXModule::GetInstance()->HasMotionDeltaOverride(entity);
    }
    static std::vector<std::string> Catches(const std::vector<std::string>& log) {
        std::vector<std::string> catches;
        // rfind() with start position 0 can only match at the beginning, which makes this a prefix
        // test: "anim:anim_catch_45_deg" is kept, "anim:anim_jog_forward" is not.
        for (const std::string& entry : log)
            if (entry.rfind("anim:anim_catch_", 0) == 0)
                catches.push_back(entry);
        return catches;
    }
};

TEST_F(TL_PlayerMovementPassTest, EnteringTheGameBuildsTheCapsuleAndHullPhysicsReplacesIt) {
    VSmartPtr<VisModel_cl> model = BoxModel(VisVector_cl(-50, -20, 0), VisVector_cl(50, 20, 180));
    gametest::FieldPlayer player = NewPlayer();
    player.entity->SetPosition(VisVector_cl(0, 0, 0));
    // The model has to be set before EnterGame, which builds the body at once. Its box is 100
    // wide, 40 deep and 180 high.
    player.entity->SetModel(model);
    player.Fire(Signals::EnterGame);
    MovementBody* capsule = player.movement->GetMovementBody();
    ASSERT_NE(capsule, nullptr);
    // The kind of body shows in the physics object: the capsule has a controller and no actor, the
    // hull an actor and no controller. The object is fetched again after each switch, because the
    // old pointer need not outlive the body it belonged to.
    vPhysXObject* object = Physics(player.entity);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetController(), nullptr);
    EXPECT_TRUE(object->GetController()->getCollision());
    EXPECT_TRUE(object->IsControllerGravityEnabled());
    EXPECT_TRUE(object->GetControllerGravityVelocity() == VisVector_cl(0.0f, 0.0f, -8.0f));
    EXPECT_EQ(player.Moving(), 0);

    player.Fire(Signals::ActivateHullPhysics);
    MovementBody* hull = player.movement->GetMovementBody();
    ASSERT_NE(hull, nullptr);
    EXPECT_NE(hull, capsule);
    object = Physics(player.entity);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetController(), nullptr);
    EXPECT_NE(object->GetActor(), nullptr);

    // Default physics brings back a controller body, so the switch works in both directions within
    // one stay in the game.
    player.Fire(Signals::EnableDefaultPhysic);
    EXPECT_NE(player.movement->GetMovementBody(), hull);
    object = Physics(player.entity);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetController(), nullptr);
    EXPECT_EQ(object->GetActor(), nullptr);

    // Leaving the game releases the body and empties the entity's physics-object slot.
    player.Fire(Signals::LeaveGame);
    EXPECT_EQ(player.movement->GetMovementBody(), nullptr);
    EXPECT_EQ(player.entity->GetPhysicsObject(), nullptr);
    // Moving is 0 for a player standing in the game and -1 once he has left it.
    EXPECT_EQ(player.Moving(), -1);
}

TEST_F(TL_PlayerMovementPassTest, BallisticTimeToPointFindsTheRootThatReachesTheTarget) {
    const VisVector_cl start(0.0f, 0.0f, 200.0f);
    // Launched at (5, 0, 5) m/s: at t the ball is at (5t, 0, 5t - 4.905t²) m from the start.
    const auto along = [&](float t, float y = 0.0f) {
        // The formula in centimetres: 5 m/s is 500 per second and half of 9.81 m/s² is 490.5. At t
        // = 0.8 the point is 400 along x and 400 - 313.92 = 86.08 above the start.
        return start + VisVector_cl(500.0f * t, y, 500.0f * t - 490.5f * t * t);
    };
    struct Case {
        const char* name;
        VisVector_cl velocity;
        VisVector_cl target;
        float expected;
    };
    // A height below the peak is passed twice, so the horizontal position has to pick the root.
    // The point for 0.2 s lies at x = 100 and height 80.38; the ball is at that height again after
    // about 0.82 s, but then at x = 410. The last target, 200 up, lies above the peak of 500² / (2
    // * 981) = 127.4, so no root exists and the answer is -1.
    const Case cases[] = {
        {"at rest, target higher", VisVector_cl(0, 0, 0), start + VisVector_cl(0, 0, 100), -1.0f},
        {"at rest, target lower", VisVector_cl(0, 0, 0), start - VisVector_cl(0, 0, FallHeight(0.25f)), 0.25f},
        {"falling branch", VisVector_cl(500, 0, 500), along(0.8f), 0.8f},
        {"rising branch", VisVector_cl(500, 0, 500), along(0.2f), 0.2f},
        {"off the line: the nearer root", VisVector_cl(500, 0, 500), along(0.8f, 50.0f), 0.8f},
        {"never that high", VisVector_cl(500, 0, 500), start + VisVector_cl(100, 0, 200), -1.0f},
    };
    GameEntity* ball = NewBall(start);
    vPhysXObject* physics = Physics(ball);
    ASSERT_NE(physics, nullptr);
    // One ball serves all the cases: no simulation step runs in between, so it stays at the start
    // position and only its velocity changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        physics->SetVelocity(c.velocity);
        EXPECT_NEAR(BallisticTimeToPoint(ball, c.target), c.expected, 1e-3f);
    }
    // Without a physics object there is no velocity to work with, and the answer is the same -1 as
    // for a point out of reach. Callers must therefore test for a negative time before using it.
    GameEntity* plain = ComponentTest::NewEntity("plain");
    ASSERT_EQ(plain->GetPhysicsObject(), nullptr);
    EXPECT_EQ(BallisticTimeToPoint(plain, VisVector_cl(0, 0, 0)), -1.0f);
    EXPECT_EQ(BallisticTimeToPoint(nullptr, VisVector_cl(0, 0, 0)), -1.0f);
}

TEST_F(TL_PlayerMovementPassTest, CatchStartsWhenTheLeadTimeOfTheBallsAngleCoversTheFlight) {
    struct Case {
        const char* name;
        float degrees;
        float lead;
    };
    // The lead time grows as the ball comes from further behind, from 0.25 s in front to 0.35 s at
    // the back. The angles lie well inside their sectors, so this table does not fix the sector
    // borders.
    const Case cases[] = {
        {"front", 10.0f, 0.25f},        {"front side", 50.0f, 0.28f}, {"side", 100.0f, 0.3f},
        {"behind side", 145.0f, 0.33f}, {"behind", 175.0f, 0.35f},
    };
    for (const Case& c : cases) {
        // Each sector is tried 5 ms on either side of its lead time. In front, a flight of 0.245 s
        // (a drop of 29.4 cm) starts the catch, while 0.255 s (31.9 cm) leaves it pending.
        for (float flight : {c.lead - 0.005f, c.lead + 0.005f}) {
            SCOPED_TRACE(std::string(c.name) + (flight < c.lead ? ", in time" : ", too early"));
            gametest::FieldPlayer player = NewPlayer();
            // A ball at rest 10 m away, falling onto the receiver's spot in `flight` seconds.
            GameEntity* ball = NewBall(AwayFromFacing(c.degrees) * 1000.0f + VisVector_cl(0, 0, FallHeight(flight)));
            // The ball must be known before the approach starts and Think() runs. Without one the
            // catch would start at once, and the "too early" half of the cases would fail.
            player.TakeBall(ball);
            player.Fire(Signals::StartTurningForPass, VisVector_cl(0, 0, 0));
            EXPECT_TRUE(player.movement->IsApproachingPass());
            player.Think();
            const bool caught = flight < c.lead;
            EXPECT_EQ(Catches(player.probe->Take()).size(), caught ? 1u : 0u);
            EXPECT_EQ(player.movement->IsCatchPending(), !caught);
            // Within 20 units of the target the receiver keeps his input.
            EXPECT_FALSE(player.Bool(Attributes::blockInput));
            FreeAllEntities();
        }
    }
}

TEST_F(TL_PlayerMovementPassTest, CatchNameFollowsTheBallsAngleAndSide) {
    struct Case {
        float degrees;
        const char* name;
    };
    // The pairs 34 and 40, 100 and 140, and 140 and 170 enclose the borders between sectors. The
    // sign of the angle goes into the name except at the back, where 170 and -170 both give
    // anim_catch_180_deg.
    const Case cases[] = {
        {0.0f, "anim_catch_0_deg"},      {34.0f, "anim_catch_0_deg"},      {40.0f, "anim_catch_45_deg"},
        {-40.0f, "anim_catch_-45_deg"},  {100.0f, "anim_catch_90_deg"},    {-100.0f, "anim_catch_-90_deg"},
        {140.0f, "anim_catch_135_deg"},  {-140.0f, "anim_catch_-135_deg"}, {170.0f, "anim_catch_180_deg"},
        {-170.0f, "anim_catch_180_deg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        gametest::FieldPlayer player = NewPlayer();
        GameEntity* ball = NewBall(AwayFromFacing(c.degrees) * 300.0f);
        player.TakeBall(ball);
        // StartCatchBall plays the animation at once, with no flight time check and no Think(). It
        // also blocks throwing and sets the action state to 2; a pass sets 1.
        player.Fire(Signals::StartCatchBall);
        EXPECT_THAT(player.probe->Take(), ElementsAre(std::string("anim:") + c.name));
        EXPECT_TRUE(player.Bool(Attributes::blockThrowing));
        EXPECT_EQ(player.entity->GetIntAttribute(Attributes::movingActionState), 2);
        FreeAllEntities();
    }
}

TEST_F(TL_PlayerMovementPassTest, CatchWithoutARememberedBallStartsStraightAway) {
    gametest::FieldPlayer player = NewPlayer();
    player.Fire(Signals::StartCatchBall);
    EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_catch_0_deg"));

    // A removed ball reads as none.
    GameEntity* ball = NewBall(AwayFromFacing(170.0f) * 300.0f);
    player.TakeBall(ball);
    EXPECT_EQ(player.movement->GetBall(), ball);
    ball->Free();
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(player.movement->GetBall(), nullptr);
    player.Fire(Signals::StartTurningForPass, VisVector_cl(0, 0, 0));
    player.Think();
    EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_catch_0_deg"));
    EXPECT_FALSE(player.movement->IsCatchPending());
}

TEST_F(TL_PlayerMovementPassTest, ApproachHandsTheOverrideToThePhysicsModuleUntilTheCatchEnds) {
    gametest::FieldPlayer player = NewPlayer();
    // The override request alone stays with the component. Only the start of the approach passes
    // it to the physics module, which is why the module has no entry yet.
    player.Fire(Signals::OverrideMotionDelta, VisVector_cl(100.0f, 0.0f, 0.0f));
    EXPECT_FALSE(Overridden(player.entity));
    player.Fire(Signals::StartTurningForPass, VisVector_cl(0, 0, 0));
    ASSERT_TRUE(Overridden(player.entity));
    EXPECT_TRUE(vPhysXModule::GetInstance()->GetMotionDeltaOverride(player.entity) == VisVector_cl(100.0f, 0.0f, 0.0f));
    // A second request while overridden hands nothing over again.
    player.Fire(Signals::OverrideMotionDelta, VisVector_cl(0.0f, 50.0f, 0.0f));
    player.Fire(Signals::StartTurningForPass, VisVector_cl(0, 0, 0));
    EXPECT_TRUE(vPhysXModule::GetInstance()->GetMotionDeltaOverride(player.entity) == VisVector_cl(100.0f, 0.0f, 0.0f));

    // No ball was given, so this Think() starts the catch whose end is reported below. Take() then
    // throws away the log.
    player.Think();
    player.probe->Take();
    // Set by hand: the target is the player's own spot, so the approach has not blocked the input,
    // and without this line the check after the animation's end would prove nothing.
    player.SetBool(Attributes::blockInput, true);
    player.Ended("anim_catch_0_deg");
    EXPECT_FALSE(Overridden(player.entity));
    EXPECT_FALSE(player.Bool(Attributes::blockInput));
    EXPECT_FALSE(player.Bool(Attributes::blockThrowing));
    EXPECT_FALSE(player.movement->IsApproachingPass());
    // The end of the catch animation arms the component for the next catch, so pending is true
    // again although no approach is running.
    EXPECT_TRUE(player.movement->IsCatchPending());
    EXPECT_EQ(player.Moving(), 0);

    // With the ball in the hands, the next think gives the motion back to the animation.
    player.Fire(Signals::StartTurningForPass, VisVector_cl(0, 0, 0));
    ASSERT_TRUE(Overridden(player.entity));
    player.entity->AddTag("HasBall");
    player.Think();
    EXPECT_FALSE(Overridden(player.entity));
}

TEST_F(TL_PlayerMovementPassTest, ApproachMovesTowardTheTargetByTheDesiredActionWithoutTurning) {
    struct Case {
        const char* name;
        VisVector_cl target;
        int desiredAction;
        std::vector<std::string> fired;
        bool blocked;
    };
    // The 20 units are measured on the ground: (15, 10) is 18.03 away, and the height of 300 does
    // not count. Beyond them the input is blocked even for the desired action 0, which only clears
    // the motion queue.
    const Case cases[] = {
        {"within 20 units", VisVector_cl(15, 10, 300), 1, {}, false},
        {"jog", VisVector_cl(500, 0, 0), 1, {"anim:anim_jog_forward"}, true},
        {"run", VisVector_cl(500, 0, 0), 2, {"anim:anim_runcycle"}, true},
        {"stop", VisVector_cl(500, 0, 0), 0, {"ClearMotionQue"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::FieldPlayer player = NewPlayer();
        player.entity->SetIntAttribute(Attributes::DesiredMovingAction, c.desiredAction);
        player.Fire(Signals::StartTurningForPass, c.target);
        player.Think();
        std::vector<std::string> fired = player.probe->Take();
        // No ball was given: the catch starts at once.
        ASSERT_FALSE(fired.empty());
        EXPECT_EQ(fired.front(), "anim:anim_catch_0_deg");
        // The catch entry comes first and is cut off, so the table lists only what the approach
        // itself fires.
        fired.erase(fired.begin());
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(player.Bool(Attributes::blockInput), c.blocked);
        EXPECT_EQ(player.entity->GetRotationDelta().x, 0.0f);
        // Moving to the target must not turn the player: his rotation delta stays 0 and his
        // desired direction is still the one he started with.
        EXPECT_TRUE(player.movement->GetDesiredDirection() == gametest::kStartFacing);
        FreeAllEntities();
    }
}

TEST_F(TL_PlayerMovementPassTest, PassPlaysItsAnimationAndItsEndFreesTheThrow) {
    gametest::FieldPlayer player = NewPlayer();
    GameEntity* receiver = ComponentTest::NewEntity("other");
    player.entity->Broadcast<VisTypedEngineObject_cl*>(Signals::PassBegin, receiver);
    EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_pass_regular_01"));
    EXPECT_TRUE(player.Bool(Attributes::blockThrowing));
    EXPECT_EQ(player.entity->GetIntAttribute(Attributes::movingActionState), 1);
    // The end of the animation has to be reported for throwing to be freed. It starts no follow-up
    // animation, so the log stays empty after the earlier Take().
    player.Ended("anim_pass_regular_01");
    EXPECT_FALSE(player.Bool(Attributes::blockThrowing));
    EXPECT_THAT(player.probe->Take(), IsEmpty());

    player.Fire(Signals::SetBallFlightTimeTimePass, 1.25f);
    EXPECT_FLOAT_EQ(player.movement->GetBallFlightTime(), 1.25f);
}

} // namespace
