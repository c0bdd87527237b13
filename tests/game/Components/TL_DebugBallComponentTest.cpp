/*
 * Tests the debug arrow on the ball, from its set-up to the force it applies. Signals change two
 * values: ImpulseForceChanged the arrow's length, which sets the strength, and ImpulseOnBall the
 * aim angles. Neither reaches the arrow's direction until the ball handles Think with the display
 * switched on, so tests call Display and then Lines before they read a direction or fire
 * ApplyImpulseOnBall. Both changes scale with the frame time, which is why the helpers fix the
 * timer step and TearDown restores it.
 */
#include "Game/Components/TL_DebugBallComponent.h"

#include "game/support/StringUtils.h"

#include "game/Components/BallCourtTestSupport.h"

#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace QL;

namespace {

// Records the forces that reach the ball.
class ForceProbe : public IEntityComponent {
public:
    // Only listens, because the ball already has the signal from its own components.
    ForceProbe() { Listen<ForceProbe, VisVector_cl>(Signals::ApplyForceOnBall, &ForceProbe::OnForce, this); }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnForce(VisVector_cl force) { m_forces.push_back(force); }
    std::vector<VisVector_cl> m_forces;
};

class TL_DebugBallComponentTest : public gametest::BallCourtTest {
protected:
    void TearDown() override {
        // The timer is global, so a step left at 10 or 120 frames per second would carry over into
        // later tests.
        Vision::Timer.SetFixedTimeStep(kFrameTime);
        BallCourtTest::TearDown();
    }

    static TL_DebugBallComponent* Debug(GameEntity* ball) {
        // Accepts null so that a failed creation shows up as a failed check in the test and not as
        // a crash here.
        return ball ? ball->GetComponentOfType<TL_DebugBallComponent>() : nullptr;
    }

    // A game entity with only a debug ball component, set up from the properties, in the game.
    static GameEntity* BareBall(const char* arrowLength = nullptr) {
        GameEntity* ball = NewEntity("bare", BareBlueprint().c_str());
        Blueprint node;
        // Without a length the attribute is left out altogether, which exercises the component's
        // own default.
        if (arrowLength)
            node.SetAttribute("arrowlength", arrowLength);
        auto* debug = new TL_DebugBallComponent();
        // Set-up runs before the component is attached and before InitFunction, so it cannot rely
        // on having an owner.
        debug->SetupFromBlueprint(node);
        ball->AddComponent(debug);
        ball->InitFunction();
        return ball;
    }

    static std::string BareBlueprint() { return tltest::FixturePath("blueprints/DebugBallOnly.xml"); }

    static void SetFrameRate(float framesPerSecond) {
        Vision::Timer.SetFixedTimeStep(1.0f / framesPerSecond);
        // The new step shows in GetTimeDifference only after an update, so the timer is advanced
        // once here.
        Vision::Timer.Update(0.0f);
    }

    // Turns the aim to the angles through the impulse signal, at 10 frames per second.
    static void AimAt(const TL_DebugBallComponent& debug, float polar, float azimuth) {
        SetFrameRate(10.0f);
        // The component adds four times the frame time per unit of impulse, 0.4 at 10 frames per
        // second. Dividing by that lands on the angle in one signal: going from 0.2 to 1.0 needs
        // an impulse of 2.
        const float step = 4.0f * Vision::Timer.GetTimeDifference();
        SignalRegistry::GetInstance()->Fire<VisVector_cl>(
            Signals::ImpulseOnBall,
            VisVector_cl((polar - debug.GetAim()[0]) / step, (azimuth - debug.GetAim()[1]) / step, 0.0f));
    }

    static void Global(const GlobalSignalId<void>& id) { SignalRegistry::GetInstance()->Fire<void>(id); }
    static void ForceChanged(bool up) { SignalRegistry::GetInstance()->Fire<bool>(Signals::ImpulseForceChanged, up); }
    static void Display(int value) { SignalRegistry::GetInstance()->Fire<int>(Signals::ToggleDebugDisplay, value); }

    // The font lines one think of the ball prints.
    static std::vector<VisDrawList_cl::Item2D> Lines(GameEntity* ball) {
        VisDrawList_cl& list = VisNullRenderer_cl::GetInstance().GetCurrentDrawList();
        // Drops items drawn earlier, so that only what this one think prints is returned. The list
        // is emptied again at the end for the next caller.
        list.Clear();
        // Think also updates the arrow's position and direction, so some tests call Lines for that
        // effect and ignore the result.
        ball->Fire<void>(Signals::Think);
        std::vector<VisDrawList_cl::Item2D> lines;
        for (const VisDrawList_cl::Item2D& item : list.Get2D())
            if (item.m_kind == "fonttext")
                lines.push_back(item);
        list.Clear();
        return lines;
    }
};

TEST_F(TL_DebugBallComponentTest, TheMatchBallCarriesItWithTheArrowScaledToTheBlueprintsLength) {
    GameEntity* ball = NewBall(VisVector_cl(0.0f, 0.0f, 100.0f));
    TL_DebugBallComponent* debug = Debug(ball);
    ASSERT_NE(debug, nullptr);
    EXPECT_STREQ(debug->GetComponentName(), "TL_DebugBallComponent");
    EXPECT_FLOAT_EQ(debug->GetArrowLength(), 0.8f);
    EXPECT_TRUE(ball->HasSignal(Signals::ApplyForceOnBall));
    EXPECT_TRUE(ball->HasSignal(Signals::PlayAnimationTask));
    EXPECT_FALSE(debug->IsDisplayOn());

    VisBaseEntity_cl* arrow = debug->GetArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_STREQ(arrow->GetTypeId()->GetClassName(), "VisBaseEntity_cl");
    ASSERT_NE(arrow->GetMesh(), nullptr) << "the arrow model resolves whatever the letter case";
    // The model is 100 long along x, so a length of 0.8 shows as 80. Only x follows the length,
    // while y and z stay at 0.5.
    EXPECT_NEAR(arrow->GetMesh()->GetBoundingBox().m_vMax.x, 100.0f, 0.01f);
    EXPECT_EQ(arrow->GetScaling(), VisVector_cl(0.8f, 0.5f, 0.5f));
    // Without the font file the built-in font prints.
    EXPECT_NE(debug->GetFont(), nullptr);
}

TEST_F(TL_DebugBallComponentTest, AnUnconfiguredBallHasTheShortestArrowAndASecondSetupReusesIt) {
    GameEntity* ball = BareBall();
    TL_DebugBallComponent* debug = Debug(ball);
    ASSERT_NE(debug, nullptr);
    EXPECT_FLOAT_EQ(debug->GetArrowLength(), TL_DebugBallComponent::kMinLength);
    VisBaseEntity_cl* arrow = debug->GetArrow();
    ASSERT_NE(arrow, nullptr);
    // An unchanged entity count after the second set-up shows that no second arrow was created
    // beside the first.
    const int entities = Vision::Game.GetEntityCount();

    Blueprint node;
    node.SetAttribute("arrowlength", "1.1");
    debug->SetupFromBlueprint(node);
    EXPECT_EQ(debug->GetArrow(), arrow);
    EXPECT_EQ(Vision::Game.GetEntityCount(), entities);
    EXPECT_EQ(arrow->GetScaling(), VisVector_cl(1.1f, 0.5f, 0.5f));
}

TEST_F(TL_DebugBallComponentTest, TheForceButtonsChangeTheLengthByHalfAUnitPerSecondAtAnyFrameRate) {
    for (const float framesPerSecond : {30.0f, 120.0f}) {
        SCOPED_TRACE(framesPerSecond);
        GameEntity* ball = BareBall("0.3");
        TL_DebugBallComponent* debug = Debug(ball);
        ASSERT_NE(debug, nullptr);
        SetFrameRate(framesPerSecond);
        const int second = static_cast<int>(framesPerSecond);
        // Each signal adds half the frame time: 0.5/30 at 30 frames per second, so 30 signals give
        // 0.5 and raise 0.3 to 0.8. At 120 frames the steps are a quarter as big and four times as
        // many.
        for (int i = 0; i < second; ++i)
            ForceChanged(true);
        EXPECT_NEAR(debug->GetArrowLength(), 0.8f, 1e-4f);
        for (int i = 0; i < second; ++i)
            ForceChanged(true);
        EXPECT_NEAR(debug->GetArrowLength(), 1.3f, 1e-4f) << "two seconds raise it by 1.0";
        for (int i = 0; i < second; ++i)
            ForceChanged(true);
        // The third second would reach 1.8, but the length stops at 1.3.
        EXPECT_FLOAT_EQ(debug->GetArrowLength(), 1.3f);
        EXPECT_EQ(debug->GetArrow()->GetScaling(), VisVector_cl(1.3f, 0.5f, 0.5f));
        // Three seconds would take off 1.5, more than the whole range of 1.0, so the lower stop at
        // 0.3 is reached as well.
        for (int i = 0; i < 3 * second; ++i)
            ForceChanged(false);
        EXPECT_FLOAT_EQ(debug->GetArrowLength(), 0.3f);
        // Signals are global, so the ball of the first rate must be gone before the next one is
        // created.
        ball->Free();
        Vision::Game.FreeRemovedEntities();
    }
}

TEST_F(TL_DebugBallComponentTest, TheAimStartsAlongTheBallsFacingAndTheImpulseTurnsItByFourTimesTheFrameTime) {
    GameEntity* ball = NewEntity("bare", BareBlueprint().c_str());
    // The ball is turned before InitFunction, since the aim is taken from its rotation matrix when
    // it enters the game.
    ball->SetOrientation(30.0f, 0.0f, 0.0f);
    ball->AddComponent(new TL_DebugBallComponent());
    ball->InitFunction();
    TL_DebugBallComponent* debug = Debug(ball);
    ASSERT_NE(debug, nullptr);
    const float* rotation = ball->GetRotationMatrix().GetFloatArray();
    EXPECT_FLOAT_EQ(debug->GetAim()[0], -rotation[1]);
    EXPECT_FLOAT_EQ(debug->GetAim()[1], -rotation[4]);
    EXPECT_FLOAT_EQ(debug->GetAim()[2], -rotation[7]);

    SetFrameRate(10.0f);
    const float first = debug->GetAim()[0];
    const float second = debug->GetAim()[1];
    // With a factor of 0.4 the impulse (1, -2, 5) turns the aim by 0.4 and -0.8. The third
    // component is ignored, so the 5 must change nothing.
    SignalRegistry::GetInstance()->Fire<VisVector_cl>(Signals::ImpulseOnBall, VisVector_cl(1.0f, -2.0f, 5.0f));
    EXPECT_NEAR(debug->GetAim()[0], first + 0.4f, 1e-5f);
    EXPECT_NEAR(debug->GetAim()[1], second - 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(debug->GetAim()[2], -rotation[7]);
}

TEST_F(TL_DebugBallComponentTest, WithTheDisplayOffTheArrowIsParkedAndNothingIsPrinted) {
    GameEntity* ball = NewBall(VisVector_cl(100.0f, 50.0f, 100.0f));
    TL_DebugBallComponent* debug = Debug(ball);
    ASSERT_NE(debug, nullptr);
    EXPECT_TRUE(Lines(ball).empty());
    // With the display off the arrow is not hidden but moved to this fixed spot away from the
    // ball.
    EXPECT_EQ(debug->GetArrow()->GetPosition(), VisVector_cl(4000.0f, 0.0f, 0.0f));

    Display(1);
    EXPECT_EQ(Lines(ball).size(), 3u);
    EXPECT_EQ(debug->GetArrow()->GetPosition(), ball->GetPosition());
    Display(0);
    EXPECT_TRUE(Lines(ball).empty());
    EXPECT_EQ(debug->GetArrow()->GetPosition(), VisVector_cl(4000.0f, 0.0f, 0.0f));
}

TEST_F(TL_DebugBallComponentTest, TheDisplayPointsTheArrowAndPrintsTheStrengthAndTheBallsSpeed) {
    GameEntity* ball = NewBall(VisVector_cl(100.0f, 50.0f, 100.0f));
    TL_DebugBallComponent* debug = Debug(ball);
    ASSERT_NE(debug, nullptr);
    Actor(ball)->setLinearVelocity(VisVector_cl(600.0f, 0.0f, 800.0f));
    // Polar angle 90°, azimuth 0: level along +x.
    AimAt(*debug, 1.5707964f, 0.0f);
    Display(1);
    const std::vector<VisDrawList_cl::Item2D> lines = Lines(ball);

    // The direction carries the arrow's length: a level unit vector along x times 0.8. The arrow
    // entity's own direction is normalised, hence 1.0 below.
    EXPECT_NEAR(debug->GetDirection().x, 0.8f, 1e-5f);
    EXPECT_NEAR(debug->GetDirection().y, 0.0f, 1e-5f);
    EXPECT_NEAR(debug->GetDirection().z, 0.0f, 1e-5f);
    VisBaseEntity_cl* arrow = debug->GetArrow();
    EXPECT_EQ(arrow->GetPosition(), ball->GetPosition());
    EXPECT_NEAR(arrow->GetDirection().x, 1.0f, 1e-5f);
    EXPECT_NEAR(arrow->GetDirection().z, 0.0f, 1e-5f);

    ASSERT_EQ(lines.size(), 3u);
    const float strength = 0.8f - 0.3f;
    EXPECT_EQ(lines[0].m_text, FormatString("%s %f\n", "Speed: ", strength));
    // Two spaces, because the label ends in one and the format adds another.
    EXPECT_EQ(lines[0].m_text.rfind("Speed:  0.5", 0), 0u);
    // With strength 0.5 the force is 150000. Divided by 60 it is 2500, by 100000 it is 0.025, and
    // times 3600 it is 90.
    EXPECT_EQ(lines[1].m_text, FormatString("%s %f\n", "Speed: ", strength * 300000.0f / 60.0f / 100000.0f * 3600.0f));
    EXPECT_EQ(lines[1].m_text.rfind("Speed:  90.0", 0), 0u);
    // The velocity (600, 0, 800) has length 1000. The factor 0.036 turns centimetres per second
    // into km/h and gives 36.
    EXPECT_EQ(lines[2].m_text, "kmh: 36.000000\n");
    const float rows[] = {12.0f, 32.0f, 52.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(lines[i].m_x1, 10.0f);
        EXPECT_FLOAT_EQ(lines[i].m_y1, rows[i]);
        EXPECT_EQ(lines[i].m_color, 0xFF64A0FFu);
        EXPECT_FLOAT_EQ(lines[i].m_fScale, 1.0f);
        EXPECT_FALSE(lines[i].m_bClipped);
        EXPECT_EQ(lines[i].m_pFont, debug->GetFont());
    }
}

TEST_F(TL_DebugBallComponentTest, ABallWithoutAnActorShowsZeroKmh) {
    GameEntity* ball = BareBall();
    Display(1);
    const std::vector<VisDrawList_cl::Item2D> lines = Lines(ball);
    ASSERT_EQ(lines.size(), 3u);
    // The speed line is still printed without a physics actor, so the display keeps its three
    // lines.
    EXPECT_EQ(lines[2].m_text, "kmh: 0.000000\n");
}

TEST_F(TL_DebugBallComponentTest, TheImpulseButtonFiresTheForceAlongTheArrowAndTheBallPhysicsReceivesIt) {
    GameEntity* ball = NewBall(VisVector_cl(0.0f, 0.0f, 100.0f));
    TL_DebugBallComponent* debug = Debug(ball);
    ASSERT_NE(debug, nullptr);
    auto* probe = new ForceProbe();
    ball->AddComponent(probe);

    // Never shown: the direction is zero, and so is the force.
    Global(Signals::ApplyImpulseOnBall);
    ASSERT_EQ(probe->m_forces.size(), 1u);
    // Normalising a zero vector must give zero and not a division by zero, which would send
    // invalid numbers to the physics.
    EXPECT_EQ(probe->m_forces[0], VisVector_cl(0.0f, 0.0f, 0.0f));

    // Neither angle lies on an axis, so each component of the force is different from zero and
    // gets checked.
    AimAt(*debug, 1.0f, 2.0f);
    Display(1);
    Lines(ball);
    // Copied before the impulse, because firing normalises the component's direction in place.
    const VisVector_cl direction = debug->GetDirection();
    const float norm = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    ASSERT_GT(norm, 0.0f);
    Global(Signals::ApplyImpulseOnBall);
    ASSERT_EQ(probe->m_forces.size(), 2u);
    // The strength is the length above the minimum of 0.3, so 0.5 here and a force of 150000.
    // Dividing by the norm keeps the length from counting twice.
    const float scale = (0.8f - 0.3f) * 300000.0f;
    EXPECT_NEAR(probe->m_forces[1].x, direction.x / norm * scale, 1.0f);
    EXPECT_NEAR(probe->m_forces[1].y, direction.y / norm * scale, 1.0f);
    EXPECT_NEAR(probe->m_forces[1].z, direction.z / norm * scale, 1.0f);
    EXPECT_NEAR(debug->GetDirection().x, direction.x / norm, 1e-6f) << "normalised in place";

    // The shortest arrow pushes with nothing.
    for (int i = 0; i < 100; ++i)
        ForceChanged(false);
    Global(Signals::ApplyImpulseOnBall);
    ASSERT_EQ(probe->m_forces.size(), 3u);
    EXPECT_EQ(probe->m_forces[2], VisVector_cl(0.0f, 0.0f, 0.0f));
}

TEST_F(TL_DebugBallComponentTest, TheForceMovesTheBallThroughItsPhysics) {
    GameEntity* ball = NewBall(VisVector_cl(0.0f, 0.0f, 500.0f));
    ASSERT_NE(Actor(ball), nullptr);
    AimAt(*Debug(ball), 1.5707964f, 0.0f);
    Display(1);
    // Called for the think, which sets the direction. Without it the impulse would push with zero
    // force.
    Lines(ball);
    const VisVector_cl direction = Debug(ball)->GetDirection();
    Global(Signals::ApplyImpulseOnBall);
    // The force acts on the velocity in a simulation step, so one frame has to pass before it is
    // read.
    Frames(1);
    const VisVector_cl velocity = Actor(ball)->getLinearVelocity();
    // Gravity alone would leave x at rest.
    EXPECT_GT(direction.x, 0.0f);
    EXPECT_GT(velocity.x, 1.0f);
}

TEST_F(TL_DebugBallComponentTest, TheArrowGoesWithTheComponent) {
    GameEntity* ball = BareBall();
    VisBaseEntity_cl* arrow = Debug(ball)->GetArrow();
    ASSERT_NE(arrow, nullptr);
    // The hold keeps the object's memory after the entity is disposed of, so that IsAlive can
    // still be asked. It has to be given back before the last clean-up.
    arrow->AddMemoryHold();
    ball->Free();
    Vision::Game.FreeRemovedEntities();
    // A second pass collects an arrow that is freed only while the first pass destroys the ball.
    Vision::Game.FreeRemovedEntities();
    EXPECT_FALSE(arrow->IsAlive());
    arrow->RemoveMemoryHold();
    Vision::Game.FreeRemovedEntities();
}

TEST_F(TL_DebugBallComponentTest, TheArchiveHoldsTheComponentDataAVersionByteAndTheEndMarker) {
    TL_DebugBallComponent debug;
    // The qualified call skips the override and writes the base class data alone, which gives the
    // length to measure from.
    const std::vector<uint8_t> base = Archive([&](VArchive& ar) { debug.IVObjectComponent::Serialize(ar); });
    const std::vector<uint8_t> bytes = Archive([&](VArchive& ar) { debug.Serialize(ar); });
    // One version byte and four marker bytes follow the base data.
    ASSERT_EQ(bytes.size(), base.size() + 5);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + base.size(), bytes.end()),
              (std::vector<uint8_t>{1, 0xA1, 0xA1, 0xA1, 0x00}));
    TL_DebugBallComponent loaded;
    VArchive ar("test", bytes.data(), bytes.size());
    loaded.Serialize(ar);
    EXPECT_FALSE(ar.IsError());
    // Nothing left over means that loading also consumes the end marker, so data stored after the
    // component would be read from the right place.
    EXPECT_EQ(ar.GetRemainingBytes(), 0);
}

} // namespace
