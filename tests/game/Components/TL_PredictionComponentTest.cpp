/*
 * Checks the component that samples an entity's motion and predicts its velocity, its future
 * positions and the point where a shot crosses the goal line. Characters get their motion from a
 * sliding root bone: an animation update yields a delta, the physics message that follows makes
 * the component queue it with the frame time, and the velocity comes from both queues. Balls get
 * theirs from the velocity of their physics actor. The frame time in the TimeManager and the
 * animation step must agree, and the random generator is shared by the whole program, so tests set
 * both themselves. The goal zone tests at the end call a free function and need no entity.
 */
#include "Game/Components/TL_PredictionComponent.h"

#include "game/attributes/Attributes.h"
#include "game/signals/GenericSignalData.h"
#include "game/support/MersenneTwister.h"

#include "game/Components/BallCourtTestSupport.h"
#include "platform/core/animation/AnimationTestSupport.h"

#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/animation/VisAnimFinalSkeletalResult_cl.h>
#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisSkeletalAnimControl_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>

#include <gtest/gtest.h>

using namespace QL;

namespace {

constexpr float kUpdate = 0.02f;

TL_PredictionComponent* Prediction(GameEntity* entity) {
    return entity ? entity->GetComponentOfType<TL_PredictionComponent>() : nullptr;
}

// A character whose root bone slides, so each animation update hands over a motion delta in object space.
class Walker {
public:
    // The order matters: the skeleton must be in the model before the animation configuration is
    // made from it, and that call fills in m_result, which Slide() needs. The entity and the
    // result are plain pointers, so a Walker must not be used after its entity is gone.
    explicit Walker(GameEntity* entity) : m_entity(entity), m_model(new VisModel_cl("walker.model")) {
        m_model->SetSkeleton(tltest::MakeTestSkeleton());
        m_entity->SetMesh(m_model);
        m_entity->SetAnimConfig(VisAnimConfig_cl::CreateSkeletalConfig(m_model, &m_result));
        m_entity->CreatePhysicsObject(false);
    }

    // Per second of animation, in object space; (0, 0, 0) hands over zero deltas.
    void Slide(const VisVector_cl& perSecond) {
        // The speed is per second, so an update of 0.02 s at -250 hands over a delta of -5. The
        // flag is set again each time because StopHandingOver() clears it.
        m_control = VisSkeletalAnimControl_cl::Create(
            m_model->GetSkeleton(), tltest::MakeSlideSequence("slide", "Root", 1.0f, VisVector_cl(0, 0, 0), perSecond),
            1, 1.0f, true);
        m_result->SetSkeletalAnimInput(m_control);
        m_entity->GetAnimConfig()->SetFlags(VIS_ANIMCONFIG_MOTIONDELTA);
    }
    void StopHandingOver() { m_entity->GetAnimConfig()->SetFlags(0); }

    // One animation update of 0.02 s, then the physics update message.
    void Update() const {
        // The animations must run first: the physics message makes the component pick up the delta
        // that this update has just produced.
        Vision::Animations.UpdateAnimations(kUpdate);
        Vision::Game.SendPhysicsMessage(VIS_MSG_PHYSICS_UPDATE_BEGIN);
    }

private:
    GameEntity* m_entity;
    VSmartPtr<VisModel_cl> m_model;
    VisAnimFinalSkeletalResult_cl* m_result = nullptr;
    VSmartPtr<VisSkeletalAnimControl_cl> m_control;
};

class TL_PredictionComponentTest : public gametest::BallCourtTest {
protected:
    void SetUp() override {
        BallCourtTest::SetUp();
        // The component reads its frame time here, while Walker::Update() passes the same step to
        // the animations. If the two differed, a delta of -5 would no longer come out as 5 / 0.02
        // = 250 per second.
        TimeManager::GetInstance()->m_scaledFrameTime = kUpdate;
    }

    static GameEntity* NewCharacter() { return CreateEntity("receiver", "Receiver.xml"); }

    // A ball at the position flying at the velocity, its position recorded once.
    GameEntity* FlyingBall(const VisVector_cl& position, const VisVector_cl& velocity) {
        GameEntity* ball = NewBall(position);
        // Null means that the ball or its actor could not be made, so tests assert on the result
        // before they use it.
        if (!ball || !Actor(ball))
            return nullptr;
        Actor(ball)->setLinearVelocity(velocity);
        // Fired on the ball alone instead of sending the physics message to the whole game, so no
        // other entity takes a sample.
        ball->Fire<void>(Signals::PhysicsUpdateBegin);
        return ball;
    }
};

// Compares x, y and z but not w, which tests check separately where it counts. A tolerance of 0
// demands equal values.
void ExpectNear(const VisVector_cl& actual, const VisVector_cl& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TL_PredictionComponentTest, ItIsCreatedByNameActiveWhileAttachedAndStoresOneVersionByte) {
    GameEntity* character = NewCharacter();
    TL_PredictionComponent* prediction = Prediction(character);
    ASSERT_NE(prediction, nullptr);
    EXPECT_STREQ(prediction->GetComponentName(), "TL_PredictionComponent");
    EXPECT_TRUE(prediction->IsActive());
    EXPECT_TRUE(character->HasSignal(Signals::GetFuturePos));
    EXPECT_TRUE(character->HasSignal(Signals::StartTurningForPass));

    VSmartPtr<TL_PredictionComponent> loose = new TL_PredictionComponent();
    // The base class part is archived on its own by a qualified call, so the size difference is
    // exactly what the component adds: one byte with the value 1.
    const std::vector<uint8_t> base = Archive([&](VArchive& ar) { loose->VisTypedEngineObject_cl::Serialize(ar); });
    const std::vector<uint8_t> bytes = Archive([&](VArchive& ar) { loose->Serialize(ar); });
    ASSERT_EQ(bytes.size(), base.size() + 1);
    EXPECT_EQ(bytes.back(), 1);

    character->RemoveComponent(prediction);
    EXPECT_FALSE(loose->IsActive());
}

TEST_F(TL_PredictionComponentTest, VelocityFromTheAnimationsMotion) {
    GameEntity* character = NewCharacter();
    TL_PredictionComponent* prediction = Prediction(character);
    ASSERT_NE(prediction, nullptr);
    Walker walker(character);
    character->SetIntAttribute(Attributes::Moving, 1);

    struct Step {
        const char* name;
        void (*act)(Walker&, GameEntity&);
        VisVector_cl velocity;
        size_t queued;
    };
    // The rows build on each other and must stay in this order, since the queues carry over. The
    // velocity is the sum of the deltas divided by the sum of the frame times, over at most five
    // samples. In the sixth row a zero pushes out the oldest sample: 4 * -5 / (5 * 0.02) = -200.
    // After the restart, one zero and one -5 give -5 / 0.04 = -125.
    const Step steps[] = {
        {"5 cm per update", [](Walker& w, GameEntity&) { w.Slide(VisVector_cl(0, -250, 0)); }, {0, -250, 0}, 1},
        {"second", [](Walker&, GameEntity&) {}, {0, -250, 0}, 2},
        {"third", [](Walker&, GameEntity&) {}, {0, -250, 0}, 3},
        {"fourth", [](Walker&, GameEntity&) {}, {0, -250, 0}, 4},
        {"fifth", [](Walker&, GameEntity&) {}, {0, -250, 0}, 5},
        {"no delta while moving: a zero averages in",
         [](Walker& w, GameEntity&) { w.StopHandingOver(); },
         {0, -200, 0},
         5},
        {"a zero delta restarts the average",
         [](Walker& w, GameEntity&) { w.Slide(VisVector_cl(0, 0, 0)); },
         {0, 0, 0},
         1},
        {"moving again", [](Walker& w, GameEntity&) { w.Slide(VisVector_cl(0, -250, 0)); }, {0, -125, 0}, 2},
        {"no delta and Moving 0 empties the queues",
         [](Walker& w, GameEntity& c) {
             // Both conditions are needed to empty the queues: with Moving at 1 a missing delta
             // counts as a zero sample, as the sixth row shows. The last row adds that such a zero
             // goes only into a queue that already holds something.
             w.StopHandingOver();
             c.SetIntAttribute(Attributes::Moving, 0);
         },
         {0, 0, 0},
         0},
        {"an empty queue stays empty while moving without delta",
         [](Walker&, GameEntity& c) { c.SetIntAttribute(Attributes::Moving, 1); },
         {0, 0, 0},
         0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(walker, *character);
        walker.Update();
        ExpectNear(prediction->GetVelocity(), step.velocity, 0.01f);
        EXPECT_EQ(prediction->GetMotionDeltas().size(), step.queued);
        EXPECT_EQ(prediction->GetFrameTimes().size(), step.queued);
    }
    // ExpectNear() leaves out w, so it is checked here.
    EXPECT_FLOAT_EQ(prediction->GetVelocity().w, 1.0f);
}

TEST_F(TL_PredictionComponentTest, TheHeadingTurnsTheObjectSpaceDeltaIntoTheWorld) {
    GameEntity* character = NewCharacter();
    TL_PredictionComponent* prediction = Prediction(character);
    Walker walker(character);
    // The slide stays the same in object space throughout the test. Only the heading changes, so
    // each new direction in the queue comes from the rotation alone.
    walker.Slide(VisVector_cl(0, -250, 0));

    // A fresh character faces -y: its matrix element negated is -0.
    walker.Update();
    ASSERT_EQ(prediction->GetMotionDeltas().size(), 1u);
    ExpectNear(prediction->GetMotionDeltas().back(), VisVector_cl(0, -5, 0), 0.001f);

    character->SetOrientation(90.0f, 0.0f, 0.0f);
    // The negated second column of the rotation matrix is the way the character faces. At 90
    // degrees it is +x, which turns the object-space delta (0, -5, 0) into (5, 0, 0).
    ExpectNear(-character->GetRotationMatrix().GetColumn(1), VisVector_cl(1, 0, 0), 1e-6f);
    walker.Update();
    ExpectNear(prediction->GetMotionDeltas().back(), VisVector_cl(5, 0, 0), 0.001f);

    character->SetOrientation(180.0f, 0.0f, 0.0f);
    walker.Update();
    ExpectNear(prediction->GetMotionDeltas().back(), VisVector_cl(0, 5, 0), 0.001f);

    // Both queues have to be emptied together, because a delta and its frame time form one sample.
    prediction->OnClearMotionQue();
    EXPECT_TRUE(prediction->GetMotionDeltas().empty());
    EXPECT_TRUE(prediction->GetFrameTimes().empty());
}

TEST_F(TL_PredictionComponentTest, AStoppedClockGivesThePlainSumOfTheDeltas) {
    GameEntity* character = NewCharacter();
    TL_PredictionComponent* prediction = Prediction(character);
    Walker walker(character);
    walker.Slide(VisVector_cl(0, -250, 0));
    // Has to come after SetUp(), which set the frame time to 0.02. With both frame times at 0
    // there is nothing to divide by, so the velocity is the sum of the deltas: -5 and -5 give -10.
    TimeManager::GetInstance()->Reset();
    walker.Update();
    walker.Update();
    ExpectNear(prediction->GetVelocity(), VisVector_cl(0, -10, 0), 0.001f);
    EXPECT_EQ(prediction->GetSample(TL_PredictionComponent::kTrackedFrames - 1).frameTime, 0.0f);
}

TEST_F(TL_PredictionComponentTest, FuturePositionsOfABallAndOfACharacter) {
    GameEntity* ball = FlyingBall(VisVector_cl(0, 0, 100), VisVector_cl(1000, 0, 500));
    ASSERT_NE(ball, nullptr);
    TL_PredictionComponent* prediction = Prediction(ball);
    ASSERT_NE(prediction, nullptr);
    ExpectNear(prediction->GetVelocity(), VisVector_cl(1000, 0, 500), 0.01f);

    // One position lies at the end of the time span. In 0.5 s the ball moves 500 along x, and its
    // height is 100 + 250 less a fall of 122.65, which gives 227.35. A count of 0 gives an empty
    // list.
    std::vector<VisVector_cl> positions = prediction->GetFuturePositions(0.5f, 1);
    ASSERT_EQ(positions.size(), 1u);
    ExpectNear(positions[0], VisVector_cl(500.0f, 0.0f, 227.35f), 0.02f);
    EXPECT_TRUE(prediction->GetFuturePositions(0.5f, 0).empty());
    EXPECT_EQ(prediction->GetFuturePositions(1.0f, 4).size(), 4u);

    // The query answers the same, 0.5 s ahead.
    GenericSignalData query;
    // The answer is written into the data object that the caller passes by pointer. When nothing
    // can be predicted the attribute is simply absent, so a caller has to ask Contains() before
    // reading it.
    ball->Fire<GenericSignalData*>(Signals::GetFuturePos, &query);
    ASSERT_TRUE(query.Contains(Attributes::GetFuturePosAttrib));
    ExpectNear(query.GetVector(Attributes::GetFuturePosAttrib), VisVector_cl(500.0f, 0.0f, 227.35f), 0.02f);

    // At rest: no positions, and the query stays unanswered.
    Actor(ball)->setLinearVelocity(VisVector_cl(0, 0, 0));
    EXPECT_TRUE(prediction->GetFuturePositions(0.5f, 1).empty());
    GenericSignalData unanswered;
    ball->Fire<GenericSignalData*>(Signals::GetFuturePos, &unanswered);
    EXPECT_FALSE(unanswered.Contains(Attributes::GetFuturePosAttrib));

    // A character goes straight on from its newest sample.
    GameEntity* character = NewCharacter();
    character->SetPosition(VisVector_cl(100, 200, 0));
    Walker walker(character);
    walker.Slide(VisVector_cl(0, -250, 0));
    walker.Update();
    // The positions divide the time span evenly and end with it: at -250 per second from y = 200,
    // 0.5 s gives 75 and 1 s gives -50. No fall is added for a character, so z stays 0.
    positions = Prediction(character)->GetFuturePositions(1.0f, 2);
    ASSERT_EQ(positions.size(), 2u);
    ExpectNear(positions[0], VisVector_cl(100, 75, 0), 0.01f);
    ExpectNear(positions[1], VisVector_cl(100, -50, 0), 0.01f);
}

TEST_F(TL_PredictionComponentTest, TheDebugDisplayDrawsFifteenWhiteCubesOfTheFuturePath) {
    GameEntity* ball = FlyingBall(VisVector_cl(0, 0, 100), VisVector_cl(1000, 0, 500));
    ASSERT_NE(ball, nullptr);
    // The toggle goes through the registry and not to this ball, so it is switched off again at
    // the end of the test. Rendering a frame before the physics signal keeps earlier items out of
    // the list that is counted.
    SignalRegistry::GetInstance()->Fire<int>(Signals::ToggleDebugDisplay, 1);
    EXPECT_TRUE(Prediction(ball)->IsDebugDisplayOn());
    VisNullRenderer_cl::GetInstance().RenderFrame();
    ball->Fire<void>(Signals::PhysicsUpdateBegin);
    // These point into the renderer's list, so the cubes are checked before the next frame is
    // rendered.
    std::vector<const VisDrawList_cl::Item3D*> cubes;
    for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Get3D())
        if (item.m_kind == "cube")
            cubes.push_back(&item);
    ASSERT_EQ(cubes.size(), 15u);
    EXPECT_FLOAT_EQ(cubes[0]->m_fSize, 12.0f);
    // The size falls by 14 over the 14 steps from the first cube to the last, so the last ones are
    // no longer positive: 12 - 14 = -2.
    EXPECT_FLOAT_EQ(cubes[14]->m_fSize, -2.0f);
    EXPECT_EQ(cubes[0]->m_color, VColorRef(255, 255, 255));
    SignalRegistry::GetInstance()->Fire<int>(Signals::ToggleDebugDisplay, 0);
    EXPECT_FALSE(Prediction(ball)->IsDebugDisplayOn());
    VisNullRenderer_cl::GetInstance().RenderFrame();
}

// The goal plane is x = 2000, with z up. The side axis points along -y, so a positive sideways
// offset lowers y.
ThrowInfo GoalLine() {
    ThrowInfo frame;
    frame.upAxis = VisVector_cl(0, 0, 1);
    frame.sideAxis = VisVector_cl(0, -1, 0);
    frame.origin = VisVector_cl(2000, 0, 0);
    return frame;
}

TEST_F(TL_PredictionComponentTest, ShotsAgainstTheGoalLine) {
    GameEntity* ball = FlyingBall(VisVector_cl(1000, 100, 150), VisVector_cl(2000, 0, 0));
    ASSERT_NE(ball, nullptr);
    TL_PredictionComponent* prediction = Prediction(ball);

    ShotPrediction shot = prediction->PredictShot(GoalLine(), 0.0f);
    EXPECT_TRUE(shot.valid);
    // The plane is 1000 away and the ball flies at 2000 per second, so it crosses after 0.5 s,
    // having fallen from 150 to about 27.4. With a spread of 0 the seen point is the crossing
    // point itself.
    ExpectNear(shot.crossPoint, VisVector_cl(2000, 100, 27.4f), 0.05f);
    EXPECT_NEAR(shot.timeToPlane, 0.5f, 1e-5f);
    ExpectNear(shot.seenPoint, shot.crossPoint, 0.0f);
    // A unit vector on the ground from the frame's origin to the ball: (1000 - 2000, 100 - 0) =
    // (-1000, 100), divided by its length of 1004.99. The ball's height of 150 is left out.
    ExpectNear(shot.approach, VisVector_cl(-0.995037f, 0.0995037f, 0), 1e-5f);
    ExpectNear(shot.frame.origin, VisVector_cl(2000, 0, 0), 0.0f);

    // The perceived point: r1 along the side axis, then r2 up, from the program's generator in that order.
    GetRandomGenerator().Seed(1234u);
    const float r1 = RandomFloat(-10.0f, 10.0f);
    const float r2 = RandomFloat(-10.0f, 10.0f);
    // Seeding again with the same value makes PredictShot() draw the numbers that were just read.
    // Another draw added inside it, or a swapped order, would break the comparison. The side axis
    // is -y, so r1 is subtracted from y = 100.
    GetRandomGenerator().Seed(1234u);
    shot = prediction->PredictShot(GoalLine(), 10.0f);
    ExpectNear(shot.seenPoint, VisVector_cl(2000, 100 - r1, shot.crossPoint.z + r2), 1e-4f);

    struct Case {
        const char* name;
        VisVector_cl velocity;
    };
    const Case invalid[] = {
        {"parallel to the plane", VisVector_cl(0, 500, 0)},
        {"moving away from the plane", VisVector_cl(-2000, 0, 0)},
        {"at rest", VisVector_cl(0, 0, 0)},
    };
    for (const Case& testCase : invalid) {
        SCOPED_TRACE(testCase.name);
        Actor(ball)->setLinearVelocity(testCase.velocity);
        // The spread of 10 is passed on purpose: without a crossing the seen point is exactly the
        // frame's origin, with no random offset. The other fields keep their neutral values, so
        // callers must look at valid first.
        shot = prediction->PredictShot(GoalLine(), 10.0f);
        EXPECT_FALSE(shot.valid);
        ExpectNear(shot.crossPoint, VisVector_cl(0, 0, 0), 0.0f);
        EXPECT_FLOAT_EQ(shot.crossPoint.w, 1.0f);
        ExpectNear(shot.seenPoint, VisVector_cl(2000, 0, 0), 0.0f);
        EXPECT_EQ(shot.timeToPlane, 0.0f);
    }
}

TEST(ComputeGoalZoneTest, RowsByHeight) {
    const ThrowInfo frame = GoalLine();
    // Heights map to signed rows of uneven size: 100 and 220 are one row apart, and so are 220 and
    // 240. The points lie on the origin's x and y, so only the height differs between them.
    const std::pair<float, int> rows[] = {{-10.0f, 0}, {-40.0f, -1}, {100.0f, 1}, {220.0f, 2},
                                          {240.0f, 3}, {300.0f, 4},  {0.0f, 0},   {-150.0f, -3}};
    for (const auto& [z, row] : rows) {
        SCOPED_TRACE(z);
        EXPECT_EQ(ComputeGoalZone(VisVector_cl(2000, 0, z), frame).second, row);
    }
}

TEST(ComputeGoalZoneTest, ColumnsAlongTheSideAxis) {
    ThrowInfo frame;
    // The axis has a length of 60 here, where GoalLine() uses a unit vector. The expected columns
    // do not simply follow y, since 150 gives 3 and 185 gives 2, so each pair has to be kept as it
    // stands.
    frame.sideAxis = VisVector_cl(0, 60, 0);
    const std::pair<float, int> columns[] = {{185.0f, 2},   {150.0f, 3},   {-100.0f, -2}, {400.0f, 6},
                                             {-210.0f, -3}, {-175.0f, -2}, {0.0f, 0},     {-1000.0f, -5}};
    for (const auto& [y, column] : columns) {
        SCOPED_TRACE(y);
        EXPECT_EQ(ComputeGoalZone(VisVector_cl(0, y, 100), frame).first, column);
    }
}

} // namespace
