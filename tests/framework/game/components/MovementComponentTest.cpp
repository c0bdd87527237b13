/*
 * Checks MovementComponent through the signals it takes: walking, running, turning, teleporting,
 * limbo, physics and idling. CreateWalker builds an entity with the component and a
 * DriverComponent, which writes requested animations and events to the trace shared with the
 * fixture and can run a callback in pre-think. A test fires signals or runs frames, then compares
 * the trace, the Moving attribute and the state of the physics body. TakeTrace empties the trace,
 * so steps that do not matter are followed by a call that discards their entries. Editor mode is
 * global and has to be put back.
 */
#include "game/components/MovementComponent.h"

#include "game/attributes/Attributes.h"
#include "game/components/EnginePhysicsMovementBody.h"

#include "framework/game/components/MovementTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/physics/VisionPhysicsObject_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>

#include <gmock/gmock.h>

using namespace QL;
using testing::ElementsAre;
using testing::IsEmpty;
using Trace = std::vector<std::string>;

namespace {

// Replaces OnStop, to show the bound handler reaches the most derived override.
class StopRecordingMovement : public MovementComponent {
public:
    // Leaves out the base version, so a stop that ends up here requests no animation and does not
    // change Moving.
    void OnStop() override { ++m_stops; }
    int m_stops = 0;
};

// CreateWalker overwrites the entity, movement and driver, so the helpers always refer to the
// walker made last.
class MovementComponentTest : public gametest::FrameTest {
protected:
    // A walker with a movement component and a driver; initialised unless asked not to.
    GameEntity* CreateWalker(const VisVector_cl& position = VisVector_cl(), bool init = true,
                             MovementComponent* movement = nullptr) {
        GameEntity* entity = NewEntity("walker");
        // Set before initialisation, because entering the game already puts the walker on the
        // floor below this point.
        entity->SetPosition(position);
        // A component passed in is owned through the smart pointer from here on; the caller's
        // plain pointer only stays good as long as a reference is held.
        m_movement = movement ? movement : new MovementComponent();
        // The driver appends to the fixture's own trace, so the fixture must outlive its entities.
        m_driver = new gametest::DriverComponent(m_trace);
        EXPECT_TRUE(entity->AddComponent(m_movement));
        EXPECT_TRUE(entity->AddComponent(m_driver));
        if (init)
            entity->InitFunction();
        m_entity = entity;
        return entity;
    }

    VisionPhysicsObject_cl* Object() const {
        // Null when there is no physics object or it is of another type, so call it only where a
        // body is expected.
        return dynamic_cast<VisionPhysicsObject_cl*>(m_entity->GetPhysicsObject());
    }
    int Moving() const { return m_entity->GetIntAttribute(Attributes::Moving); }
    Trace TakeTrace() {
        Trace taken;
        // Swapping hands the entries over and leaves the fixture's trace empty for the next step.
        taken.swap(m_trace);
        return taken;
    }

    Trace m_trace;
    GameEntity* m_entity = nullptr;
    VSmartPtr<MovementComponent> m_movement;
    VSmartPtr<gametest::DriverComponent> m_driver;
};

TEST_F(MovementComponentTest, LocomotionRequestsTheMatchingAnimations) {
    struct Case {
        const char* name;
        std::vector<const SignalId*> signals;
        bool hasBall;
        Trace expected;
        int moving;
    };
    // A request for the state the walker is already in leaves no trace: the second Walk adds
    // nothing, and neither does Stop while standing. Moving is 0 standing, 1 walking and 3
    // running. With the ball only the idle animation changes; the transition to idle is the same.
    const Case cases[] = {
        {"stop while standing", {&Signals::Stop}, false, {}, 0},
        {"walk twice", {&Signals::Walk, &Signals::Walk}, false, {"stop:idle", "anim:anim_jog_forward"}, 1},
        {"run", {&Signals::Run}, false, {"stop:idle", "anim:anim_runcycle"}, 3},
        {"stop after walk",
         {&Signals::Walk, &Signals::Stop},
         false,
         {"stop:idle", "anim:anim_jog_forward", "anim:anim_idle_01", "anim:anim_jog_to_idle"},
         0},
        {"stop with the ball",
         {&Signals::Walk, &Signals::Stop},
         true,
         {"stop:idle", "anim:anim_jog_forward", "anim:anim_idle_dribble", "anim:anim_jog_to_idle"},
         0},
        {"turn stop while standing", {&Signals::TurnStop}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameEntity* walker = CreateWalker();
        // The tag has to be there before the signals, as the stop chooses the idle animation by
        // it.
        if (c.hasBall)
            walker->AddTag("HasBall");
        for (const SignalId* id : c.signals)
            walker->Fire<void>(*id);
        EXPECT_EQ(TakeTrace(), c.expected);
        EXPECT_EQ(Moving(), c.moving);
        // Every case starts with a fresh walker, so no movement state carries over.
        FreeAllEntities();
    }
}

TEST_F(MovementComponentTest, HandlersReachTheMostDerivedOverride) {
    auto* movement = new StopRecordingMovement();
    GameEntity* walker = CreateWalker(VisVector_cl(), true, movement);
    walker->Fire<void>(Signals::Walk);
    // Discards what Walk requested, so the empty trace below speaks for Stop alone.
    TakeTrace();
    walker->Fire<void>(Signals::Stop);
    EXPECT_EQ(movement->m_stops, 1);
    EXPECT_THAT(TakeTrace(), IsEmpty());
    // Still walking, since only the replaced handler would have set this back to 0.
    EXPECT_EQ(Moving(), 1);
}

TEST_F(MovementComponentTest, ASmallTurnRotatesInTheSameFrameALargeOneTurnsOnTheSpot) {
    GameEntity* walker = CreateWalker();
    RunFrames(1);
    float yaw = 0.0f;
    // Turns are fired from inside the frame, before the movement is worked out. Clearing yaw
    // afterwards makes each value set below count for one frame only.
    m_driver->m_onPreThink = [&] {
        if (yaw != 0.0f)
            walker->Fire<float>(Signals::Turn, yaw);
        yaw = 0.0f;
    };
    yaw = 5.0f * kStep;
    RunFrames(1);
    // The small turn is carried out in full within the frame, with no animation and without
    // leaving the standing state.
    EXPECT_NEAR(walker->GetOrientation().x, 5.0f * kStep, 1e-5f);
    EXPECT_EQ(Moving(), 0);
    EXPECT_THAT(TakeTrace(), IsEmpty());

    yaw = 10.0f;
    RunFrames(1);
    // The large turn does not change the facing directly: it starts a turn animation instead and
    // sets Moving to 4.
    EXPECT_NEAR(walker->GetOrientation().x, 5.0f * kStep, 1e-5f);
    EXPECT_EQ(Moving(), 4);
    EXPECT_THAT(TakeTrace(), ElementsAre("stop:idle", "anim:anim_idle_jog_left"));

    // Turning on the spot ignores further turns until TurnStop.
    yaw = 0.1f;
    RunFrames(1);
    // Even a turn small enough to be carried out at once is dropped while the animated one is
    // running.
    EXPECT_NEAR(walker->GetOrientation().x, 5.0f * kStep, 1e-5f);
    // Idling again plays the idle animation, then TurnStop asks for it itself.
    walker->Fire<void>(Signals::TurnStop);
    EXPECT_THAT(TakeTrace(), ElementsAre("anim:anim_idle_01", "anim:anim_idle_01"));
    EXPECT_EQ(Moving(), 0);
    yaw = -10.0f;
    RunFrames(1);
    // The sign picks the side: 10 turned left, -10 turns right. That it starts at all shows that
    // TurnStop ended the earlier turn.
    EXPECT_THAT(TakeTrace(), ElementsAre("stop:idle", "anim:anim_idle_jog_right"));
}

TEST_F(MovementComponentTest, TurningNinetyDegreesFiresTurnFinishedOnce) {
    GameEntity* walker = CreateWalker();
    walker->Fire<void>(Signals::Walk);
    // The trace must be empty here, because the callback takes its first entry as the sign that
    // the turn has finished.
    TakeTrace();
    int frame = 0;
    int finishedAt = 0;
    m_driver->m_onPreThink = [&] {
        ++frame;
        walker->Fire<float>(Signals::Turn90, 40.0f);
        // Read straight after the signal, so the frame noted is the one whose Turn90 produced the
        // entry.
        if (!m_trace.empty() && finishedAt == 0)
            finishedAt = frame;
    };
    // At 40 degrees a frame the facing before each turn is 0, 40, 80 and 120, which passes 90 in
    // frame 4. The fifth frame is there to show that the signal is not sent again.
    RunFrames(5);
    // The facing taken before each turn has passed 90 degrees in the fourth frame (120 degrees).
    EXPECT_THAT(TakeTrace(), ElementsAre("turnfinished"));
    EXPECT_EQ(finishedAt, 4);
}

TEST_F(MovementComponentTest, OnlyAJumpOfMoreThanOneHundredUnitsResetsTheCamera) {
    GameEntity* walker = CreateWalker();
    // A jump of exactly 100 units is not yet enough.
    walker->Fire<VisVector_cl>(Signals::Teleport, VisVector_cl(100, 0, 0));
    EXPECT_EQ(walker->GetPosition(), VisVector_cl(100, 0, 0));
    EXPECT_THAT(TakeTrace(), IsEmpty());
    // Measured from where the last jump ended: from (100, 0, 0) it is 101 units, just over the
    // limit.
    walker->Fire<VisVector_cl>(Signals::Teleport, VisVector_cl(100, 101, 0));
    EXPECT_THAT(TakeTrace(), ElementsAre("reset"));
    // Align sets the orientation, here a yaw of 90 degrees, and not the position.
    walker->Fire<VisVector_cl>(Signals::Align, VisVector_cl(90, 0, 0));
    EXPECT_FLOAT_EQ(walker->GetOrientation().x, 90.0f);
}

TEST_F(MovementComponentTest, TheDebugLineShowsTheFacingWhileSwitchedOn) {
    CreateWalker(VisVector_cl(10, 0, 0));
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    const auto lines = [&renderer] {
        std::vector<VisDrawList_cl::Item3D> found;
        // The list holds other items too, such as the motion delta message, so only lines are
        // kept.
        for (const auto& item : renderer.GetLastFrameDrawList().Get3D())
            if (item.m_kind == "line")
                found.push_back(item);
        return found;
    };
    const std::shared_ptr<SignalRegistry> global = SignalRegistry::GetInstance();
    global->Fire<int>(Signals::ToggleDebugDisplay, 1);
    RunFrames(1);
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 1u);
    // The line starts 200 above the walker and runs 150 along negative y, which is the facing at
    // yaw 0.
    EXPECT_EQ(drawn[0].m_position, VisVector_cl(10, 0, 200));
    EXPECT_TRUE(drawn[0].m_end.IsEqual(VisVector_cl(10, -150, 200), 1e-4f));
    EXPECT_EQ(drawn[0].m_color, VColorRef(0, 255, 0));
    EXPECT_FLOAT_EQ(drawn[0].m_fWidth, 1.0f);
    // Both 0 and -1 have to end the display. It is switched on first each time, so the second
    // value has something to switch off.
    for (int off : {0, -1}) {
        global->Fire<int>(Signals::ToggleDebugDisplay, 1);
        global->Fire<int>(Signals::ToggleDebugDisplay, off);
        RunFrames(1);
        EXPECT_THAT(lines(), IsEmpty());
    }
}

TEST_F(MovementComponentTest, EnteringTheGameBuildsTheEngineBodyOnTheFloor) {
    // The floor has to exist before the walker enters the game, as it is placed on it during
    // initialisation.
    AddFloor();
    GameEntity* walker = CreateWalker(VisVector_cl(0, 0, 50));
    auto* body = dynamic_cast<EnginePhysicsMovementBody*>(m_movement->GetMovementBody());
    ASSERT_NE(body, nullptr);
    // The component holds the only reference, so the body goes when the component lets go of it.
    EXPECT_EQ(body->GetRefCount(), 1);
    VisionPhysicsObject_cl* object = Object();
    ASSERT_NE(object, nullptr);
    // Objects and world share one box: 40 by 40 wide, 180 high, and starting at the walker's feet,
    // not around its middle.
    for (const VisBoundingBox_cl* box :
         {&object->GetCustomObjectCollisionBoundingBox(), &object->GetCustomWorldCollisionBoundingBox()}) {
        EXPECT_EQ(box->GetMin(), VisVector_cl(-20, -20, 0));
        EXPECT_EQ(box->GetMax(), VisVector_cl(20, 20, 180));
    }
    EXPECT_EQ(object->GetObjectCollision(), 1);
    EXPECT_EQ(object->GetWorldCollision(), 1);
    EXPECT_EQ(object->GetRotationCollision(), 2);
    EXPECT_EQ(object->GetPhysFlags(), 11);
    // Brought down from 50 to the floor without a single frame being run.
    EXPECT_FLOAT_EQ(walker->GetPosition().z, 0.0f);
    EXPECT_EQ(Moving(), 0);

    // Changes settings on the existing physics object and does not rebuild it, so the pointer
    // taken above stays usable.
    walker->Fire<void>(Signals::DeactivateEntityCollision);
    EXPECT_EQ(object->GetWorldCollision(), 0);
    EXPECT_EQ(object->GetRotationCollision(), 0);
    walker->Fire<void>(Signals::ActivateEntityCollision);
    EXPECT_EQ(object->GetWorldCollision(), 1);

    // The motion delta is shown at the entity every frame.
    RunFrames(1);
    const auto& items = VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_kind, "message");
    EXPECT_EQ(items[0].m_text, "MotionDelta: 0.0,0.0,0.0");

    // The global RenderDebug draws both boxes: red, then yellow.
    SignalRegistry::GetInstance()->Fire<void>(Signals::RenderDebug);
    // The boxes only appear in the last frame's list once a frame has been rendered.
    VisNullRenderer_cl::GetInstance().RenderFrame();
    const auto& boxes = VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D();
    // Two boxes of twelve edges each.
    ASSERT_EQ(boxes.size(), 24u);
    EXPECT_EQ(boxes.front().m_color, VColorRef(255, 0, 0));
    EXPECT_EQ(boxes.back().m_color, VColorRef(255, 255, 0));

    // Leaving the game destroys the physics object, so neither object nor body may be used after
    // this.
    walker->DeInitFunction();
    EXPECT_EQ(walker->GetPhysicsObject(), nullptr);
}

TEST_F(MovementComponentTest, TheBodyExistsOnlyWithPhysicsEnabledOutOfLimbo) {
    GameEntity* walker = CreateWalker();
    ASSERT_NE(m_movement->GetMovementBody(), nullptr);
    // Two separate conditions decide about the body: physics enabled and not in limbo. Each signal
    // changes one of them, and the body is there only while both hold.
    walker->Fire<void>(Signals::EnterLimbo);
    EXPECT_EQ(m_movement->GetMovementBody(), nullptr);
    EXPECT_EQ(walker->GetPhysicsObject(), nullptr);
    walker->Fire<void>(Signals::EnablePhysics);
    // Enabling physics cannot bring the body back while limbo lasts.
    EXPECT_EQ(m_movement->GetMovementBody(), nullptr);
    walker->Fire<void>(Signals::LeaveLimbo);
    EXPECT_NE(m_movement->GetMovementBody(), nullptr);
    walker->Fire<void>(Signals::DisablePhysics);
    EXPECT_EQ(m_movement->GetMovementBody(), nullptr);
    // The other way round: a trip through limbo must not undo DisablePhysics.
    walker->Fire<void>(Signals::EnterLimbo);
    walker->Fire<void>(Signals::LeaveLimbo);
    EXPECT_EQ(m_movement->GetMovementBody(), nullptr);
    walker->Fire<void>(Signals::EnablePhysics);
    EXPECT_NE(m_movement->GetMovementBody(), nullptr);

    // A global limbo reaches every entity in the game.
    SignalRegistry::GetInstance()->Fire<void>(Signals::EnterLimbo);
    EXPECT_EQ(m_movement->GetMovementBody(), nullptr);
    SignalRegistry::GetInstance()->Fire<void>(Signals::LeaveLimbo);
    EXPECT_NE(m_movement->GetMovementBody(), nullptr);
}

TEST_F(MovementComponentTest, NoBodyInTheEditorOutsidePlayMode) {
    struct Case {
        bool inEditor;
        int mode;
        bool body;
    };
    // In the editor only mode 3 of the two tried gives a body; outside it mode 0 does not stand in
    // the way.
    for (const Case& c : {Case{true, 0, false}, Case{true, 3, true}, Case{false, 0, true}}) {
        // Set before the walker is made, because the body is built on entering the game.
        Vision::Editor.SetInEditor(c.inEditor);
        Vision::Editor.SetMode(c.mode);
        CreateWalker();
        EXPECT_EQ(m_movement->GetMovementBody() != nullptr, c.body);
        FreeAllEntities();
    }
    // These settings outlive the test and would keep later walkers from getting a body.
    Vision::Editor.SetInEditor(false);
    Vision::Editor.SetMode(0);
}

TEST_F(MovementComponentTest, AfterFiveSecondsIdleTheBodySleepsEveryFrame) {
    CreateWalker();
    // Still short of five seconds; the 55 frames that follow take the idle time past it.
    RunFrames(50);
    EXPECT_FALSE(Object()->IsStopped());
    RunFrames(55);
    EXPECT_GT(m_movement->GetIdleTime(), 5.0f);
    EXPECT_TRUE(Object()->IsStopped());
    // Waking the object by hand does not last: the next frame puts it to sleep again, so the stop
    // is not a single event.
    Object()->Revive();
    RunFrames(1);
    EXPECT_TRUE(Object()->IsStopped());

    // Leaving idle wakes it at once.
    m_entity->Fire<void>(Signals::DisableIdling);
    EXPECT_THAT(TakeTrace(), ElementsAre("stop:idle"));
    EXPECT_FALSE(Object()->IsStopped());
    EXPECT_FALSE(m_movement->IsIdling());
    // One more frame shows that the idle time no longer sends the body to sleep.
    RunFrames(1);
    EXPECT_FALSE(Object()->IsStopped());
}

TEST_F(MovementComponentTest, TheArchiveHoldsTheTwoFlagsAfterAVersionByte) {
    GameEntity* walker = CreateWalker();
    // Both flags are moved away from their defaults, physics on and limbo off, so a load that
    // reads nothing would be noticed.
    walker->Fire<void>(Signals::DisablePhysics);
    walker->Fire<void>(Signals::EnterLimbo);
    std::vector<uint8_t> bytes;
    {
        // Closed and destroyed at the end of this block, before the bytes are examined.
        VArchive ar("movement", bytes);
        m_movement->Serialize(ar);
        ar.Close();
    }
    // The component base is four int32.
    ASSERT_EQ(bytes.size(), 19u);
    // Version 1, physics disabled, in limbo.
    EXPECT_THAT(std::vector<uint8_t>(bytes.begin() + 16, bytes.end()), ElementsAre(1, 0, 1));
    VSmartPtr<MovementComponent> read = new MovementComponent();
    {
        VArchive ar("movement", bytes.data(), bytes.size());
        read->Serialize(ar);
        EXPECT_FALSE(ar.IsError());
    }
    EXPECT_FALSE(read->IsPhysicsEnabled());
    EXPECT_TRUE(read->IsInLimbo());

    // Version 0 leaves both flags.
    bytes[16] = 0;
    VSmartPtr<MovementComponent> old = new MovementComponent();
    {
        VArchive ar("movement", bytes.data(), bytes.size());
        old->Serialize(ar);
    }
    EXPECT_TRUE(old->IsPhysicsEnabled());
    EXPECT_FALSE(old->IsInLimbo());
}

TEST_F(MovementComponentTest, AttachmentAndTheGameSetMoving) {
    GameEntity* walker = CreateWalker(VisVector_cl(), false);
    // Attached but not yet in the game, Moving already reads 0.
    EXPECT_EQ(Moving(), 0);
    walker->InitFunction();
    walker->Fire<void>(Signals::Walk);
    walker->DeInitFunction();
    // Leaving the game overrides the walk in progress: Moving goes from 1 to -1.
    EXPECT_EQ(Moving(), -1);
    EXPECT_EQ(m_movement->GetMovementBody(), nullptr);
}

TEST_F(MovementComponentTest, MissingIntAttributesReadZeroAndSettersCreateThem) {
    CreateWalker();
    EXPECT_EQ(m_movement->GetJumpCategory(), 0);
    // Reading a missing attribute gives zero without creating it; only the setter adds it to the
    // entity.
    EXPECT_FALSE(m_entity->HasAttribute(Attributes::JumpCategoryAttribute));
    m_movement->SetJumpCategory(3);
    m_movement->SetMovingActionState(2);
    m_movement->SetDesiredMovingAction(5);
    EXPECT_EQ(m_entity->GetIntAttribute(Attributes::JumpCategoryAttribute), 3);
    EXPECT_EQ(m_movement->GetMovingActionState(), 2);
    EXPECT_EQ(m_movement->GetDesiredMovingAction(), 5);
    // Without an animation configuration the flag setter does nothing.
    m_movement->SetAnimationConfigFlag(false);
}

} // namespace
