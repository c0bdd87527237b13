/*
 * Plays the ball handling of a character from taking the ball to holding, aiming, throwing,
 * passing and dropping it, on a court with real entities, physics actors and shaders. Tests fire
 * the signals that animation and input would send, then read the outcome from probes on the ball,
 * the character, keepers and receivers, from the two cross entities, or from the ball's body. A
 * usual throw goes Handler, Take, allowTargeting on, Think, ThrowBallRelease; without
 * allowTargeting the release leaves the ball in the hand. Time comes from the global engine timer,
 * which the fixture sets to a fixed step, so counted Think calls stand for known seconds.
 */
#include "Game/Components/TL_BallHandlingComponent.h"

#include "Game/Components/TL_BallManager.h"
#include "Game/Components/TL_PredictionComponent.h"
#include "game/attributes/Attributes.h"
#include "game/signals/SignalNameTable.h"
#include "game/support/MersenneTwister.h"

#include "game/Components/BallCourtTestSupport.h"

#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisShaderManager_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace QL;

namespace {

// Records, in order, the signals that reach its entity, and the last vector and number of each.
class SignalProbe : public IEntityComponent {
public:
    // Declares the signals as well as listening, so the probe also works on a bare entity without
    // other components. An entity may carry several probes: a handler has one from Handler and may
    // get another through Probe.
    SignalProbe() {
        using Self = SignalProbe;
        for (const SignalId* id : {&Signals::MakeBallKinematic, &Signals::MakeBallDynamic}) {
            Provide<void>(*id);
        }
        Provide<VisVector_cl>(Signals::Teleport);
        Provide<VisVector_cl>(Signals::MoveKinematicBall);
        Provide<VisVector_cl>(Signals::ThrowBallToPoint);
        Provide<VisVector_cl>(Signals::PassBallOnPointUsingSpeedVec);
        Provide<VisVector_cl>(Signals::OverrideMotionDelta);
        Provide<VisVector_cl>(Signals::StartTurningForPass);
        Provide<float>(Signals::SetBallFlightTimeTimePass);
        Provide<VisTypedEngineObject_cl*>(Signals::TakeBallBegin);
        Provide<VisTypedEngineObject_cl*>(Signals::PlayerAquiresBall);
        Provide<VisTypedEngineObject_cl*>(Signals::DisablePlayerBallCollision);
        Provide<VisTypedEngineObject_cl*>(Signals::WaitForColActivation);
        Listen<Self>(Signals::MakeBallKinematic, &Self::OnMakeBallKinematic, this);
        Listen<Self>(Signals::MakeBallDynamic, &Self::OnMakeBallDynamic, this);
        Listen<Self, VisVector_cl>(Signals::Teleport, &Self::OnTeleport, this);
        Listen<Self, VisVector_cl>(Signals::MoveKinematicBall, &Self::OnMoveKinematicBall, this);
        Listen<Self, VisVector_cl>(Signals::ThrowBallToPoint, &Self::OnThrowBallToPoint, this);
        Listen<Self, VisVector_cl>(Signals::PassBallOnPointUsingSpeedVec, &Self::OnPassBallOnPointUsingSpeedVec, this);
        Listen<Self, VisVector_cl>(Signals::OverrideMotionDelta, &Self::OnOverrideMotionDelta, this);
        Listen<Self, VisVector_cl>(Signals::StartTurningForPass, &Self::OnStartTurningForPass, this);
        Listen<Self, float>(Signals::SetBallFlightTimeTimePass, &Self::OnSetBallFlightTimeTimePass, this);
        Listen<Self, VisTypedEngineObject_cl*>(Signals::TakeBallBegin, &Self::OnTakeBallBegin, this);
        Listen<Self, VisTypedEngineObject_cl*>(Signals::PlayerAquiresBall, &Self::OnPlayerAquiresBall, this);
        Listen<Self, VisTypedEngineObject_cl*>(Signals::DisablePlayerBallCollision, &Self::OnDisablePlayerBallCollision,
                                               this);
        Listen<Self, VisTypedEngineObject_cl*>(Signals::WaitForColActivation, &Self::OnWaitForColActivation, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

    void OnMakeBallKinematic() { m_log.push_back("MakeBallKinematic"); }
    void OnMakeBallDynamic() { m_log.push_back("MakeBallDynamic"); }
    void OnTeleport(VisVector_cl v) { Vector("Teleport", v); }
    void OnMoveKinematicBall(VisVector_cl v) { Vector("MoveKinematicBall", v); }
    void OnThrowBallToPoint(VisVector_cl v) { Vector("ThrowBallToPoint", v); }
    void OnPassBallOnPointUsingSpeedVec(VisVector_cl v) { Vector("PassBallOnPointUsingSpeedVec", v); }
    void OnOverrideMotionDelta(VisVector_cl v) { Vector("OverrideMotionDelta", v); }
    void OnStartTurningForPass(VisVector_cl v) { Vector("StartTurningForPass", v); }
    // Logged by hand instead of through a helper, since this is the one signal here that carries a
    // number.
    void OnSetBallFlightTimeTimePass(float value) {
        m_log.push_back("SetBallFlightTimeTimePass");
        m_numbers["SetBallFlightTimeTimePass"] = value;
    }
    void OnTakeBallBegin(VisTypedEngineObject_cl* object) { Object("TakeBallBegin", object); }
    void OnPlayerAquiresBall(VisTypedEngineObject_cl* object) { Object("PlayerAquiresBall", object); }
    void OnDisablePlayerBallCollision(VisTypedEngineObject_cl* object) { Object("DisablePlayerBallCollision", object); }
    void OnWaitForColActivation(VisTypedEngineObject_cl* object) { Object("WaitForColActivation", object); }

    // Tests clear this list to look at a single step. The three maps below are not cleared with it
    // and keep the last value from earlier steps, so a check on a map alone does not prove that
    // the signal came again.
    std::vector<std::string> m_log;
    std::map<std::string, VisVector_cl> m_vectors;
    std::map<std::string, float> m_numbers;
    // Reading a missing name with [] inserts a null pointer, so a signal that was not heard shows
    // up as null and not as an error.
    std::map<std::string, VisTypedEngineObject_cl*> m_objects;

private:
    void Vector(const char* name, const VisVector_cl& v) {
        m_log.push_back(name);
        m_vectors[name] = v;
    }
    void Object(const char* name, VisTypedEngineObject_cl* object) {
        m_log.push_back(name);
        m_objects[name] = object;
    }
};

using Log = std::vector<std::string>;

// Adds the model data, the fixed engine time and the helpers for handlers, probes and throws to
// the ball court.
class TL_BallHandlingTest : public gametest::BallCourtTest {
protected:
    // The step goes to the court and is used again in SetUp for the engine timer, so both run at
    // the same rate. A derived fixture picks another one through this parameter.
    explicit TL_BallHandlingTest(float step = 1.0f / 60.0f) : BallCourtTest(step) {}

    void SetUp() override {
        BallCourtTest::SetUp();
        m_models = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_models.c_str()));
        SetEngineFrameTime(m_step);
    }
    // Entities go before the shaders are unloaded, because the crosses carry a shader set that
    // uses the cross technique. The base class comes last.
    void TearDown() override {
        TL_BallManager::DestroyInstance();
        FreeAllEntities();
        Vision::Shaders.UnloadAll();
        // Runs backwards so that a removal does not move entries still to be checked.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_models)
                VisFile_cl::RemoveDataDirectory(i);
        BallCourtTest::TearDown();
    }

    static void SetEngineFrameTime(float seconds) {
        // The update right after makes the timer take up the new step at once. Think() below runs
        // no engine frame, so without it the component could still see the old frame time.
        Vision::Timer.SetFixedTimeStep(seconds);
        Vision::Timer.Update(0.0f);
    }

    // A ball handler of the fixture blueprint at the position, attacking the goal at x = 2000, at full condition.
    GameEntity* Handler(const VisVector_cl& position, const char* key = "handler", const char* tags = nullptr,
                        const char* blueprint = "BallHandler.xml") {
        GameEntity* entity = NewEntity(key, blueprint);
        // Passes the failure on as null instead of crashing here; Handling() accepts that null
        // too.
        if (!entity)
            return nullptr;
        entity->SetPosition(position);
        entity->InitFunction();
        if (tags)
            entity->AddTag(tags);
        // The release event and the cross input come from the animation and input components in the game.
        auto* events = new SignalProbe();
        // These two are declared on top of the probe's own signals, and nobody listens to them
        // through the probe. Without the declaration the tests could not fire them at the
        // component.
        events->Provide<float>(Signals::ThrowBallRelease);
        events->Provide<VisVector_cl>(Signals::MoveCrossTarget);
        entity->AddComponent(events);
        // Side 1 attacks towards +x and -1 towards -x. A test that changes the side afterwards has
        // to call ResetTargetCross() again, because the cross was placed for side 1 here.
        entity->SetIntAttributeByName("Side", 1);
        entity->SetFloatAttributeByName("CurrentCondition", 100.0f);
        entity->SetBoolAttribute(Attributes::allowTargeting, false);
        // In the game the side is known when the character enters the game.
        Handling(entity)->ResetTargetCross();
        return entity;
    }

    // Gives null both for a missing entity and for one without the component.
    static TL_BallHandlingComponent* Handling(GameEntity* entity) {
        return entity ? entity->GetComponentOfType<TL_BallHandlingComponent>() : nullptr;
    }

    // Read the probe's values before the entity is freed; the helpers and tests here keep to that
    // order.
    static SignalProbe* Probe(GameEntity* entity) {
        auto* probe = new SignalProbe();
        entity->AddComponent(probe);
        return probe;
    }

    // The character takes the ball.
    static void Take(GameEntity* character, GameEntity* ball) {
        // Taking has two steps: the first signal makes the character remember the ball, the second
        // puts it in the hand. The second alone does nothing.
        character->Fire<VisTypedEngineObject_cl*>(Signals::TakeBallBegin, ball);
        character->Fire<void>(Signals::TakeBallEnd);
    }

    // Sends the signal and nothing else: no engine frame, no physics and no timer update. Each
    // call therefore counts the same frame time, and 11 calls at 0.025 s count as 0.275 s.
    static void Think(GameEntity* character, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            character->Fire<void>(Signals::Think);
    }

    // The throw speed (km/h) the handler gives a throw after holding the throw key for that many engine frames.
    float ThrowSpeedAfter(float frameTime, int frames, float condition, const char* blueprint = "BallHandler.xml") {
        // The new frame time stays set after the return, so a later step in the same test runs
        // with it too.
        SetEngineFrameTime(frameTime);
        GameEntity* character = Handler(VisVector_cl(1000, 0, 100), "thrower", nullptr, blueprint);
        character->SetFloatAttributeByName("CurrentCondition", condition);
        GameEntity* ball = NewBall(VisVector_cl(1000, 0, 100), "throwball");
        SignalProbe* probe = Probe(ball);
        Take(character, ball);
        // Aiming starts after the ball is taken and before the key goes down, since a release
        // without aiming throws nothing.
        character->SetBoolAttribute(Attributes::allowTargeting, true);
        character->SetBoolAttribute(Attributes::ThrowKeyPressed, true);
        Think(character, frames);
        // The key is let go before the release event, so the held time is complete when the throw
        // speed is worked out.
        character->SetBoolAttribute(Attributes::ThrowKeyPressed, false);
        character->Fire<float>(Signals::ThrowBallRelease, 1.0f);
        // The speed travels in the fourth component of the target vector. If no throw came the
        // result is -1, which no expected speed matches.
        const float speed = probe->m_vectors.count("ThrowBallToPoint") ? probe->m_vectors["ThrowBallToPoint"].w : -1;
        character->Free();
        ball->Free();
        // Removed entities are really freed here, so the next call can use the keys "thrower" and
        // "throwball" again.
        Vision::Game.FreeRemovedEntities();
        return speed;
    }

    std::string m_models;
};

// Follows the crosses from set-up to removal: values from the blueprint, shader, models, place,
// scale and shared shader set.
TEST_F(TL_BallHandlingTest, SetUpMakesTheTwoCrossesWithTheCrossTechnique) {
    GameEntity* character = Handler(VisVector_cl(0, 0, 0));
    TL_BallHandlingComponent* handling = Handling(character);
    ASSERT_NE(handling, nullptr);
    EXPECT_STREQ(handling->GetComponentName(), "TL_BallHandlingComponent");
    EXPECT_FLOAT_EQ(handling->GetCrossMovingSpeed(), 150.0f);
    EXPECT_FLOAT_EQ(handling->GetConditionSpeedInfluence(), 1.0f);
    EXPECT_FLOAT_EQ(handling->GetConditionTargetSizeInfluence(), 0.0f);
    ASSERT_NE(handling->GetCrossTechnique(), nullptr);
    ASSERT_NE(handling->GetCrossPass(), nullptr);
    EXPECT_EQ(handling->GetCrossTechnique()->GetShader(0), handling->GetCrossPass());
    // The ids are built from the name and its code in the signal table, so this also checks that
    // the component declares them under those names.
    for (const char* signal : {"StartKeeping", "GetFuturePos", "TakeBallBegin", "PassEnd", "DropBall"})
        EXPECT_TRUE(character->HasSignal(SignalId(signal, SignalNameTable::GetCode(signal)))) << signal;

    VisBaseEntity_cl* inner = handling->GetInnerCross();
    VisBaseEntity_cl* outer = handling->GetOuterCross();
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner->GetMesh(), nullptr);
    ASSERT_NE(outer->GetMesh(), nullptr);
    EXPECT_STREQ(inner->GetModelFileName(), "Models\\TargetCross\\cross_inner.model");
    // Made at (0, 0, -500), then put in the middle of the frame by the reset.
    EXPECT_TRUE(inner->GetPosition().IsEqual(VisVector_cl(2000, 0, 100), 1e-4f));
    // The outer cross lies 0.2 cm further out than the inner one along the goal axis, so the two
    // do not share a plane.
    EXPECT_TRUE(outer->GetPosition().IsEqual(VisVector_cl(2000.2f, 0, 100), 1e-4f));
    EXPECT_TRUE(inner->GetDirection().IsEqual(VisVector_cl(0, 1, 0), 1e-5f));
    EXPECT_TRUE(outer->GetDirection().IsEqual(VisVector_cl(0, 1, 0), 1e-5f));
    EXPECT_TRUE(inner->GetScaling() == VisVector_cl(3, 3, 3));
    ASSERT_NE(inner->GetCustomShaderSet(), nullptr);
    // Both crosses share one shader set that holds the technique. The mesh's own set has none in
    // that place, so other entities with the same mesh are not drawn as a cross.
    EXPECT_EQ(inner->GetCustomShaderSet(), outer->GetCustomShaderSet());
    EXPECT_EQ(inner->GetCustomShaderSet()->GetSurfaceTechnique(0), handling->GetCrossTechnique());
    EXPECT_EQ(inner->GetMesh()->GetShaderSet()->GetSurfaceTechnique(0), nullptr);

    // Removing the component removes its crosses.
    character->RemoveComponent(handling);
    // The entities are marked as removed but not freed yet, so the pointers can still be asked.
    EXPECT_TRUE(inner->IsRemoved());
    EXPECT_TRUE(outer->IsRemoved());
}

TEST_F(TL_BallHandlingTest, ABlueprintWithoutTheCrossFrameIsReportedAndWorksWithZero) {
    // Throws away what was reported up to here, so the count below covers this one entity.
    TakeReports();
    GameEntity* character = CreateEntity("bare", "BallHandlerWithoutFrame.xml");
    TL_BallHandlingComponent* handling = Handling(character);
    ASSERT_NE(handling, nullptr);
    const std::vector<std::string> reports = TakeReports();
    EXPECT_EQ(reports.size(), 4u);
    for (const char* key : {"crossMovingSpeed", "initialPosMidY", "initialPosUpZ", "initialPosDownZ"}) {
        EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                                [key](const std::string& text) {
                                    // The key is searched with its quotes, so a longer name that
                                    // contains it does not match. The blueprint's name must be in
                                    // the same report.
                                    return text.find(std::string("'") + key + "'") != std::string::npos &&
                                           text.find("BallHandlerWithoutFrame") != std::string::npos;
                                }),
                  1)
            << key;
    }
    EXPECT_FLOAT_EQ(handling->GetCrossMovingSpeed(), 0.0f);
    // Without an inner model the crosses stay plain.
    ASSERT_NE(handling->GetInnerCross(), nullptr);
    EXPECT_EQ(handling->GetInnerCross()->GetMesh(), nullptr);
    EXPECT_EQ(handling->GetInnerCross()->GetCustomShaderSet(), nullptr);

    // The qualified call skips the component's own override and writes the base part alone. Its
    // length tells where the component's own bytes begin in the full archive.
    const std::vector<uint8_t> base = Archive([&](VArchive& ar) { handling->IVObjectComponent::Serialize(ar); });
    const std::vector<uint8_t> bytes = Archive([&](VArchive& ar) { handling->Serialize(ar); });
    // The component adds five bytes to the base part: one byte and then a block of four. A change
    // in the stored layout shows up here.
    ASSERT_EQ(bytes.size(), base.size() + 5);
    EXPECT_EQ(bytes[base.size()], 1);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{0xA1, 0xA1, 0xA1, 0x00}));
}

// The results fit 60 + 30 * strength km/h, with the strength between 0 and 1. 20 frames of 0.005 s
// are 0.1 s and give 0, so 60; 11 of 0.025 s are 0.275 s and give 0.5, so 75; a full second gives
// 1, so 90. At 0.35 s the strength is full, and a condition of 50 halves it: 75 again.
TEST_F(TL_BallHandlingTest, ThrowSpeedFollowsTheKeyTimeAndTheCondition) {
    EXPECT_NEAR(ThrowSpeedAfter(0.005f, 20, 100.0f), 60.0f, 0.01f);
    EXPECT_NEAR(ThrowSpeedAfter(0.025f, 11, 100.0f), 75.0f, 0.01f);
    EXPECT_NEAR(ThrowSpeedAfter(0.025f, 40, 100.0f), 90.0f, 0.01f);
    EXPECT_NEAR(ThrowSpeedAfter(0.025f, 14, 50.0f), 75.0f, 0.01f);
    // With an influence of 0.3 half the condition still keeps 0.7 of the strength.
    EXPECT_NEAR(ThrowSpeedAfter(0.025f, 14, 50.0f, "BallHandlerSpeedInfluence.xml"), 81.0f, 0.01f);
}

TEST_F(TL_BallHandlingTest, TheCrossSizeColourAndPitchFollowTheDistance) {
    struct Case {
        float metres;
        float size;
        float pitch;
        float red;
        float green;
    };
    const Case cases[] = {
        {10.0f, 10.0475f, 29.857f, 0.2f, 0.8f}, {5.0f, 5.0f, 45.0f, 0.2f, 0.8f}, {20.0f, 26.5f, 0.0f, 1.0f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        // The distance counts to the outer cross at x = 2000.2. For 10 m the character stands at
        // 2000.2 - 1000 = 1000.2.
        GameEntity* character = Handler(VisVector_cl(2000.2f - c.metres * 100.0f, 0, 100), "sizer");
        GameEntity* ball = NewBall(VisVector_cl(0, 0, 100), "sizeball");
        Take(character, ball);
        // One Think while holding the ball is enough to work out size, pitch and colour; aiming is
        // not needed for it.
        Think(character);
        TL_BallHandlingComponent* handling = Handling(character);
        if (c.metres != 20.0f) {
            EXPECT_NEAR(handling->GetCrossSize(), c.size, 0.01f);
        }
        EXPECT_NEAR(handling->GetInnerCross()->GetOrientation().y, c.pitch, 0.01f);
        // The inner cross is 0.7 of the outer one: a size of 10.0475 gives it a scale of about
        // 7.03.
        EXPECT_NEAR(handling->GetInnerCross()->GetScaling().x, handling->GetCrossSize() * 0.7f, 1e-4f);
        EXPECT_NEAR(handling->GetOuterCross()->GetScaling().x, handling->GetCrossSize(), 1e-4f);
        // The colour is green at 5 m and 10 m and red at 20 m, with the blue part fixed at 0.2.
        EXPECT_NEAR(handling->GetCrossColor()[0], c.red, 1e-5f);
        EXPECT_NEAR(handling->GetCrossColor()[1], c.green, 1e-5f);
        EXPECT_NEAR(handling->GetCrossColor()[2], 0.2f, 1e-5f);
        EXPECT_EQ(handling->GetCrossColor()[3], 0.0f);
        character->Free();
        ball->Free();
        Vision::Game.FreeRemovedEntities();
    }
}

TEST_F(TL_BallHandlingTest, ThrowsScatterInsideTheCrossAndLongThrowsAimAtTheMiddle) {
    GameEntity* character = Handler(VisVector_cl(1000.2f, 0, 100));
    GameEntity* ball = NewBall(VisVector_cl(0, 0, 100));
    SignalProbe* probe = Probe(ball);
    // The scatter is random, so one throw would prove little. The ball leaves the hand each time
    // and has to be taken again.
    for (int i = 0; i < 20; ++i) {
        Take(character, ball);
        character->SetBoolAttribute(Attributes::allowTargeting, true);
        Think(character);
        // The first move jumps to the corner of the frame, so an aim near the cross cannot be
        // mixed up with an aim at the middle.
        character->Fire<VisVector_cl>(Signals::MoveCrossTarget, VisVector_cl(0, 1, 1));
        // Read before the release, because the throw puts the cross back in the middle.
        const VisVector_cl cross = Handling(character)->GetInnerCross()->GetPosition();
        character->Fire<float>(Signals::ThrowBallRelease, 1.0f);
        const VisVector_cl aim = probe->m_vectors["ThrowBallToPoint"];
        EXPECT_FLOAT_EQ(aim.x, 2000.0f);
        // From 10 m the cross size is about 10.05, and the scatter goes up to four times the size
        // on each axis, which makes 40.2 cm.
        EXPECT_LE(std::fabs(aim.y - cross.y), 40.2f);
        EXPECT_LE(std::fabs(aim.z - cross.z), 40.2f);
        // A throw ends the aiming and arms the first-move jump again, which is why the loop
        // switches aiming on in each round.
        EXPECT_FALSE(character->GetBoolAttribute(Attributes::allowTargeting));
        EXPECT_TRUE(Handling(character)->IsFirstCrossMovePending());
    }
    // From 20 m a throw into the frame goes at the middle.
    character->SetPosition(VisVector_cl(0.2f, 0, 100));
    Take(character, ball);
    character->SetBoolAttribute(Attributes::allowTargeting, true);
    Think(character);
    character->Fire<float>(Signals::ThrowBallRelease, 1.0f);
    const VisVector_cl aim = probe->m_vectors["ThrowBallToPoint"];
    // An exact comparison on purpose: at this distance there is no scatter at all.
    EXPECT_TRUE(aim == VisVector_cl(2000, 0, 100));

    // Without aiming the ball stays in the hand, and the cross is reset all the same.
    Take(character, ball);
    // Taking the ball logs signals of its own, which must not count as a throw.
    probe->m_log.clear();
    // The long throw switched allowTargeting off, so this release comes without aiming although
    // the test does not clear the attribute.
    character->Fire<float>(Signals::ThrowBallRelease, 1.0f);
    EXPECT_TRUE(probe->m_log.empty());
    EXPECT_TRUE(character->HasTag("hasBall"));
    EXPECT_TRUE(Handling(character)->IsCrossResetDone());
}

// Runs the same inputs for both sides. Expected x and y values are multiplied by the side, while
// the height stays the same.
TEST_F(TL_BallHandlingTest, MovingTheCrossPresetsMovementAndMirroring) {
    for (int side : {1, -1}) {
        SCOPED_TRACE(side);
        GameEntity* character = Handler(VisVector_cl(0, 0, 0), side == 1 ? "right" : "left");
        character->SetIntAttributeByName("Side", side);
        TL_BallHandlingComponent* handling = Handling(character);
        VisBaseEntity_cl* inner = handling->GetInnerCross();
        VisBaseEntity_cl* outer = handling->GetOuterCross();
        // The handler was placed for side 1, so the cross has to be set again after the change of
        // side.
        handling->ResetTargetCross();
        EXPECT_TRUE(inner->GetPosition().IsEqual(VisVector_cl(side * 2000.0f, 0, 100), 1e-3f));
        // Ignored without aiming.
        character->Fire<VisVector_cl>(Signals::MoveCrossTarget, VisVector_cl(0, 1, 1));
        // An ignored move must not use up the jump that the first move makes.
        EXPECT_TRUE(handling->IsFirstCrossMovePending());

        character->SetBoolAttribute(Attributes::allowTargeting, true);
        character->Fire<VisVector_cl>(Signals::MoveCrossTarget, VisVector_cl(0, 1, 1));
        // The first move does not go by speed: it jumps from the middle (0, 100) straight to the
        // corner, 130 cm to the side and up to 180.
        EXPECT_TRUE(inner->GetPosition().IsEqual(VisVector_cl(side * 2000.0f, side * 130.0f, 180), 1e-3f));
        EXPECT_TRUE(outer->GetPosition().IsEqual(VisVector_cl(side * 2000.2f, side * 130.0f, 180), 1e-3f));
        // Then it moves at 150 cm/s per axis, mirrored in y, held in the frame.
        character->Fire<VisVector_cl>(Signals::MoveCrossTarget, VisVector_cl(0, -1, -1));
        // At 60 frames a second, 150 cm/s makes 2.5 cm per call, so the height falls from 180 to
        // 177.5.
        EXPECT_NEAR(inner->GetPosition().y, side * 130.0f - side * 2.5f, 1e-3f);
        EXPECT_NEAR(inner->GetPosition().z, 177.5f, 1e-3f);
        // 200 calls would cover 500 cm, more than the 260 cm of width and 160 cm of height the
        // cross may use. It has to stop in the opposite corner, at 130 to the side and a height of
        // 20.
        for (int i = 0; i < 200; ++i)
            character->Fire<VisVector_cl>(Signals::MoveCrossTarget, VisVector_cl(0, -1, -1));
        EXPECT_TRUE(inner->GetPosition().IsEqual(VisVector_cl(side * 2000.0f, -side * 130.0f, 20), 1e-3f));
        EXPECT_NEAR(outer->GetPosition().x, side * 2000.2f, 1e-3f);

        handling->ResetTargetCross();
        // A first move without a direction leaves the cross in the middle instead of choosing a
        // corner.
        character->Fire<VisVector_cl>(Signals::MoveCrossTarget, VisVector_cl(0, 0, 0));
        EXPECT_TRUE(inner->GetPosition().IsEqual(VisVector_cl(side * 2000.0f, 0, 100), 1e-3f));
        // Arms the jump again, so the next move goes to the lower corner in one call and not by
        // 2.5 cm.
        handling->ResetTargetCross();
        character->Fire<VisVector_cl>(Signals::MoveCrossTarget, VisVector_cl(0, -1, -1));
        EXPECT_TRUE(inner->GetPosition().IsEqual(VisVector_cl(side * 2000.0f, -side * 130.0f, 20), 1e-3f));
    }
}

TEST_F(TL_BallHandlingTest, AimingShowsTheCrossAndItDriftsBackToTheMiddle) {
    GameEntity* character = Handler(VisVector_cl(1000, 0, 100));
    TL_BallHandlingComponent* handling = Handling(character);
    VisBaseEntity_cl* outer = handling->GetOuterCross();
    Think(character);
    // A mask of 0 hides the cross in all views, and 1 shows it.
    EXPECT_EQ(outer->GetVisibleBitmask(), 0u);
    character->SetBoolAttribute(Attributes::allowTargeting, true);
    Think(character);
    EXPECT_EQ(outer->GetVisibleBitmask(), 1u);
    EXPECT_FALSE(handling->IsCrossResetDone());
    character->Fire<VisVector_cl>(Signals::MoveCrossTarget, VisVector_cl(0, 1, 1));

    // Without the ball nothing drifts.
    Think(character, 10);
    // Ten frames later the cross is still exactly in the corner, so the drift depends on holding
    // the ball and not on aiming alone.
    EXPECT_TRUE(outer->GetPosition().IsEqual(VisVector_cl(2000.2f, 130, 180), 1e-3f));

    GameEntity* ball = NewBall(VisVector_cl(0, 0, 100));
    Take(character, ball);
    // Larger than any real distance, so the first comparison passes. The corner is about 152.6 cm
    // from the middle: the root of 130 * 130 + 80 * 80.
    float last = 1e9f;
    for (int i = 0; i < 600; ++i) {
        Think(character);
        const VisVector_cl p = outer->GetPosition();
        const float distance = std::sqrt(p.y * p.y + (p.z - 100) * (p.z - 100));
        // The distance may not grow from one frame to the next, apart from rounding. This rules
        // out a drift that overshoots and swings back.
        EXPECT_LE(distance, last + 1e-3f);
        last = distance;
    }
    // 600 frames are 10 s. By then the cross is within 3 cm of the middle but not on it, so the
    // drift comes close without snapping into place.
    EXPECT_LE(last, 3.0f);
    EXPECT_GT(last, 0.0f);

    // Leaving aiming resets and hides the cross once.
    character->SetBoolAttribute(Attributes::allowTargeting, false);
    Think(character);
    EXPECT_EQ(outer->GetVisibleBitmask(), 0u);
    EXPECT_TRUE(handling->IsCrossResetDone());
}

TEST_F(TL_BallHandlingTest, TheCrossColourIsWrittenOncePerSceneUpdateWhileHolding) {
    GameEntity* character = Handler(VisVector_cl(1000.2f, 0, 100));
    TL_BallHandlingComponent* handling = Handling(character);
    const VShaderConstantBuffer& buffer = handling->GetCrossPass()->GetPixelShaderConstantBuffer();
    // The register is looked up by the constant's name, and a negative result means that the
    // shader has no such constant.
    const int reg = handling->GetCrossPass()->GetPixelShaderConstantTable()->FindByName("TargetColor");
    ASSERT_GE(reg, 0);
    character->SetBoolAttribute(Attributes::allowTargeting, true);
    // Triggers the scene callback by hand, without an engine frame. Aiming without the ball writes
    // nothing.
    Vision::GetCallbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_EQ(buffer.GetWriteCount(reg), 0);

    GameEntity* ball = NewBall(VisVector_cl(0, 0, 100));
    Take(character, ball);
    Think(character);
    for (int i = 1; i <= 3; ++i) {
        Vision::GetCallbacks().OnUpdateSceneBegin.TriggerCallbacks();
        // The count rises by one per trigger and starts at 1 after the Think call, so Think itself
        // writes no constant.
        EXPECT_EQ(buffer.GetWriteCount(reg), i);
    }
    // Element 1 is the green part, 0.8 at this distance of 10 m.
    EXPECT_FLOAT_EQ(buffer.GetRegisterF(reg)[1], 0.8f);

    // The null renderer draws the crosses with that pass's constants.
    ASSERT_TRUE(m_app->Run());
    // One whole engine frame, so that the draw list is filled. The flag makes sure that the loop
    // really met the inner cross and did not pass by finding nothing.
    bool drawn = false;
    for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D())
        if (item.m_pEntity == handling->GetInnerCross()) {
            drawn = true;
            EXPECT_EQ(item.m_pShaderPass, handling->GetCrossPass());
            EXPECT_FLOAT_EQ(item.m_pixelConstants.GetRegisterF(reg)[0], 0.2f);
        }
    EXPECT_TRUE(drawn);
}

// One long story on a single ball: each part starts from the state the one before it left, so the
// steps cannot be reordered freely.
TEST_F(TL_BallHandlingTest, TakingHoldingAndDroppingTheBall) {
    GameEntity* character = Handler(VisVector_cl(100, 0, 100));
    SignalProbe* own = Probe(character);
    GameEntity* keeper = CreateEntity("keeper");
    keeper->AddTag("Keeper");
    SignalProbe* keeperProbe = Probe(keeper);
    GameEntity* ball = NewBall(VisVector_cl(0, 0, 100));
    ball->AddTag("activeBall");
    SignalProbe* ballProbe = Probe(ball);

    // Nothing remembered: nothing happens.
    character->Fire<void>(Signals::TakeBallEnd);
    EXPECT_FALSE(character->HasTag("hasBall"));
    EXPECT_TRUE(ballProbe->m_log.empty());

    // This state makes the hand offset apply; state 2 further down has none.
    character->SetIntAttribute(Attributes::CurrentConditionState, 1);
    Take(character, ball);
    EXPECT_TRUE(character->HasTag("hasBall"));
    EXPECT_EQ(TL_BallManager::GetInstance()->GetHeldBall(character), ball);
    // The ball is moved to the hand first and made kinematic after that.
    EXPECT_EQ(ballProbe->m_log, (Log{"Teleport", "MakeBallKinematic"}));
    // Without a skeleton the hand is the position, 2.5 cm ahead (facing -y) and 4.5 cm lower while jogging.
    EXPECT_TRUE(ballProbe->m_vectors["Teleport"].IsEqual(VisVector_cl(100, -2.5f, 95.5f), 1e-4f));
    EXPECT_TRUE(Actor(ball)->readBodyFlag(NX_BF_KINEMATIC));
    EXPECT_EQ(own->m_objects["DisablePlayerBallCollision"], ball);
    EXPECT_EQ(keeperProbe->m_log, (Log{"PlayerAquiresBall"}));
    EXPECT_EQ(keeperProbe->m_objects["PlayerAquiresBall"], character);

    // Taken again while holding: ignored.
    Take(character, ball);
    // The log still has the two entries from the first take.
    EXPECT_EQ(ballProbe->m_log.size(), 2u);

    character->SetIntAttribute(Attributes::CurrentConditionState, 2);
    character->SetPosition(VisVector_cl(150, 0, 100));
    character->Fire<void>(Signals::PreThink);
    // While the ball is held, PreThink moves it to the hand. In state 2 the hand is the bare
    // position, so the target equals (150, 0, 100).
    EXPECT_TRUE(ballProbe->m_vectors["MoveKinematicBall"].IsEqual(VisVector_cl(150, 0, 100), 1e-4f));

    // PhysX takes no velocity for a kinematic body, so the flag is lifted for the moment. This
    // leaves the held ball with a speed of 300 that the drop has to clear.
    Actor(ball)->clearBodyFlag(NX_BF_KINEMATIC);
    Actor(ball)->setLinearVelocity(VisVector_cl(300, 0, 0));
    Actor(ball)->raiseBodyFlag(NX_BF_KINEMATIC);
    ballProbe->m_log.clear();
    character->Fire<void>(Signals::DropBall);
    EXPECT_EQ(ballProbe->m_log, (Log{"MakeBallDynamic"}));
    EXPECT_TRUE(Actor(ball)->getLinearVelocity().IsZero());
    EXPECT_FALSE(Actor(ball)->readBodyFlag(NX_BF_KINEMATIC));
    EXPECT_FALSE(character->HasTag("hasBall"));
    // The ball was shut out from colliding with the player when it was taken; on the drop the
    // character is told to wait for the collision to come back.
    EXPECT_EQ(own->m_objects["WaitForColActivation"], ball);
    ballProbe->m_log.clear();
    // With the ball gone, PreThink must not pull it along any more, and a second drop has nothing
    // to let go of.
    character->Fire<void>(Signals::PreThink);
    character->Fire<void>(Signals::DropBall);
    EXPECT_TRUE(ballProbe->m_log.empty());

    // Keepers hear only of the match ball taken by a field player.
    keeperProbe->m_log.clear();
    ball->RemoveTag("activeBall");
    Take(character, ball);
    EXPECT_TRUE(keeperProbe->m_log.empty());
    character->Fire<void>(Signals::DropBall);
    ball->AddTag("activeBall");
    // This time the ball is the match ball again but the taker has the Keeper tag, so the other
    // keeper hears nothing.
    GameEntity* otherKeeper = Handler(VisVector_cl(1900, 0, 100), "otherkeeper", "Keeper");
    Take(otherKeeper, ball);
    EXPECT_TRUE(keeperProbe->m_log.empty());
}

// PassBegin names the receiver and PassEnd sends the ball. In between the receiver can be replaced
// or disappear, and the test covers both.
TEST_F(TL_BallHandlingTest, PassesGoWhereTheReceiverWillBe) {
    GameEntity* passer = Handler(VisVector_cl(0, 0, 150));
    GameEntity* ball = NewBall(VisVector_cl(0, 0, 150));
    SignalProbe* ballProbe = Probe(ball);
    GameEntity* receiver = CreateEntity("receiver", "Receiver.xml");
    receiver->SetPosition(VisVector_cl(800, 300, 0));
    SignalProbe* receiverProbe = Probe(receiver);
    Take(passer, ball);

    // Standing at the passer's side, higher than any lob reaches so close: no interception, the ball stays.
    GameEntity* tooClose = CreateEntity("tooclose", "ReceiverWithoutPrediction.xml");
    tooClose->SetPosition(VisVector_cl(50, 0, 0));
    passer->Fire<VisTypedEngineObject_cl*>(Signals::PassBegin, tooClose);
    ballProbe->m_log.clear();
    passer->Fire<void>(Signals::PassEnd);
    // When no pass can be worked out, PassEnd changes nothing: no signal to the ball, and the
    // passer keeps it.
    EXPECT_TRUE(ballProbe->m_log.empty());
    EXPECT_TRUE(passer->HasTag("hasBall"));

    passer->Fire<VisTypedEngineObject_cl*>(Signals::PassBegin, receiver);
    EXPECT_EQ(Handling(passer)->GetReceiver(), receiver);
    // Cleared after PassBegin, so the log shows what PassEnd alone sends to the receiver.
    receiverProbe->m_log.clear();
    passer->Fire<void>(Signals::PassEnd);
    EXPECT_FALSE(passer->HasTag("hasBall"));
    // The ball has to be dynamic before it gets its speed, since a kinematic body would not fly.
    EXPECT_EQ(ballProbe->m_log, (Log{"MakeBallDynamic", "PassBallOnPointUsingSpeedVec"}));
    EXPECT_EQ(receiverProbe->m_log,
              (Log{"SetBallFlightTimeTimePass", "TakeBallBegin", "OverrideMotionDelta", "StartTurningForPass"}));
    EXPECT_EQ(receiverProbe->m_objects["TakeBallBegin"], ball);
    EXPECT_GT(receiverProbe->m_numbers["SetBallFlightTimeTimePass"], 0.0f);
    // The receiver's motion is overridden with zero and he is turned towards the pass target.
    EXPECT_TRUE(receiverProbe->m_vectors["OverrideMotionDelta"].IsZero());
    EXPECT_TRUE(receiverProbe->m_vectors["StartTurningForPass"] == Handling(passer)->GetPassTarget());
    // The receiver stands at height 0, so the ball is aimed 160 cm above his feet.
    EXPECT_NEAR(Handling(passer)->GetPassTarget().z, 160.0f, 1e-3f);
    EXPECT_FALSE(ballProbe->m_vectors["PassBallOnPointUsingSpeedVec"].IsZero());

    // A receiver without a prediction component counts as standing still.
    Take(passer, ball);
    GameEntity* still = CreateEntity("still", "ReceiverWithoutPrediction.xml");
    still->SetPosition(VisVector_cl(500, 0, 0));
    SignalProbe* stillProbe = Probe(still);
    passer->Fire<VisTypedEngineObject_cl*>(Signals::PassBegin, still);
    passer->Fire<void>(Signals::PassEnd);
    // The same four signals as for the receiver with a prediction component, counted by number
    // here.
    EXPECT_EQ(stillProbe->m_log.size(), 4u);

    // A removed receiver reads as none.
    Take(passer, ball);
    passer->Fire<VisTypedEngineObject_cl*>(Signals::PassBegin, still);
    still->Free();
    // The entity is gone although PassBegin named it, so the component may not hand out the old
    // pointer. PassEnd then finds no receiver and leaves the ball in the hand.
    EXPECT_EQ(Handling(passer)->GetReceiver(), nullptr);
    passer->Fire<void>(Signals::PassEnd);
    EXPECT_TRUE(passer->HasTag("hasBall"));
}

// Whole frames of 0.025 s, so that 11 frames hold the key for 0.275 s.
class TL_BallHandlingThrowTest : public TL_BallHandlingTest {
protected:
    TL_BallHandlingThrowTest() : TL_BallHandlingTest(0.025f) {}
};

// Here whole engine frames run, so aiming, key time, release and physical flight work together
// instead of being fired one by one.
TEST_F(TL_BallHandlingThrowTest, APlayerTwelveMetresOutThrowsAtSeventyFiveKmhIntoTheCross) {
    GameEntity* player = Handler(VisVector_cl(800, 0, 150));
    GameEntity* ball = NewBall(VisVector_cl(800, 0, 150));
    Take(player, ball);
    player->SetBoolAttribute(Attributes::allowTargeting, true);
    // One frame with aiming on before the key goes down, so that the cross and its size are worked
    // out before they are read.
    ASSERT_TRUE(m_app->Run());
    TL_BallHandlingComponent* handling = Handling(player);
    const VisVector_cl cross = handling->GetInnerCross()->GetPosition();
    player->SetBoolAttribute(Attributes::ThrowKeyPressed, true);
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(m_app->Run());
    player->SetBoolAttribute(Attributes::ThrowKeyPressed, false);
    // Four times the size, the same bound as in the scatter test. It is read before the release,
    // which resets the cross.
    const float scatter = handling->GetCrossSize() * 4.0f;
    player->Fire<float>(Signals::ThrowBallRelease, 1.0f);
    // 75 km/h in centimetres per second: 75 * 100000 / 3600 = 2083.3.
    EXPECT_NEAR(Actor(ball)->getLinearVelocity().GetLength(), 2083.3f, 5.0f);
    VisVector_cl previous = ball->GetPosition();
    // The ball needs about 0.6 s for the 1200 cm, some 23 frames. The limit of 80 frames just
    // keeps a ball that gets stuck from looping for good.
    for (int i = 0; i < 80 && ball->GetPosition().x < 2000.0f; ++i) {
        previous = ball->GetPosition();
        ASSERT_TRUE(m_app->Run());
    }
    const VisVector_cl now = ball->GetPosition();
    // Also protects the division below: now lies on or past the goal plane and previous before it,
    // so their difference is positive.
    ASSERT_GE(now.x, 2000.0f);
    // The ball covers about 52 cm per frame, so it crosses the plane between two frames. With x
    // going from 1970 to 2020, f is 0.6, and y and z are taken at that share of the step.
    const float f = (2000.0f - previous.x) / (now.x - previous.x);
    const float y = previous.y + (now.y - previous.y) * f;
    const float z = previous.z + (now.z - previous.z) * f;
    // The extra 10 cm leave room for the simulated flight on top of the scatter.
    EXPECT_LE(std::fabs(y - cross.y), scatter + 10.0f);
    EXPECT_LE(std::fabs(z - cross.z), scatter + 10.0f);
}

} // namespace
