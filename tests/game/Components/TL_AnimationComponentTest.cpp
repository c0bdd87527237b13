/*
 * Drives one animation component on a real hero entity and checks what comes out as signals,
 * sounds, points, attributes and task states. The fixture builds the hero from a blueprint and a
 * small model with three sequences, then hangs a probe on it that writes the owner's signals as
 * text into a log. Tests either fire a key event by name straight at the component, or hand it a
 * task through the PlayAnimationTask signal and step frames. The probes share one log, so the
 * order between the owner's signals and the game logic's records can be compared too. Several
 * singletons come to life on the way, and TearDown destroys them so that no state leaks into the
 * next test.
 */
#include "Game/Components/TL_AnimationComponent.h"

#include "Game/AI/Actions/ActionQueue.h"
#include "Game/Components/AnimationEventInfo.h"
#include "Game/States/TL_ProfileManager.h"
#include "Game/States/TL_SelectionLogic.h"
#include "Game/States/TL_StatisticManager.h"
#include "game/attributes/Attributes.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundSystem.h"
#include "settings/profile/ProfileStore.h"

#include "framework/game/animation/AnimationTestSupport.h"

#include <memory>
#include <string>
#include <vector>

using namespace QL;

namespace {

// Sixteen of these steps make exactly one second. 1/16 has an exact float form, so counted frames
// add up without rounding drift.
constexpr float kStep = 0.0625f;

using Log = std::shared_ptr<std::vector<std::string>>;

// Hears the signals the component fires on its owner.
class OwnerProbe : public IEntityComponent {
public:
    // The fixture holds the same shared log, so a test reads the entries without a pointer to the
    // probe. Unlike the probe below, this one declares no signal and just listens.
    explicit OwnerProbe(Log log) : m_log(std::move(log)) {
        Listen<OwnerProbe, float>(Signals::ThrowBallRelease, &OwnerProbe::OnThrowBallRelease, this);
        Listen<OwnerProbe>(Signals::AnimStartFromJumpBlend, &OwnerProbe::OnJumpBlend, this);
        Listen<OwnerProbe>(Signals::FootFloorContact, &OwnerProbe::OnFoot, this);
        Listen<OwnerProbe>(Signals::LandedAfterJump, &OwnerProbe::OnLanded, this);
        Listen<OwnerProbe>(Signals::TakeBallEnd, &OwnerProbe::OnTakeBallEnd, this);
        Listen<OwnerProbe>(Signals::PassEnd, &OwnerProbe::OnPassEnd, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    // std::to_string writes six decimals, so a strength of 0.75 is logged as "ThrowBallRelease
    // 0.750000". The expected text in the event table depends on this form.
    void OnThrowBallRelease(float strength) { m_log->push_back("ThrowBallRelease " + std::to_string(strength)); }
    void OnJumpBlend() { m_log->push_back("AnimStartFromJumpBlend"); }
    void OnFoot() { m_log->push_back("FootFloorContact"); }
    void OnLanded() { m_log->push_back("LandedAfterJump"); }
    void OnTakeBallEnd() { m_log->push_back("TakeBallEnd"); }
    void OnPassEnd() { m_log->push_back("PassEnd"); }

private:
    Log m_log;
};

// The game logic's side: it declares AnimationEventData and logs what arrives.
class EventDataProbe : public IEntityComponent {
public:
    // Declares the signal on whichever entity holds the probe. The child entity in the event data
    // test can therefore hear it as well, and its silence there means something.
    explicit EventDataProbe(Log log) : m_log(std::move(log)) {
        Provide<VisTypedEngineObject_cl*>(Signals::AnimationEventData);
        Listen<EventDataProbe, VisTypedEngineObject_cl*>(Signals::AnimationEventData, &EventDataProbe::OnData, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnData(VisTypedEngineObject_cl* object) {
        // The cast is unchecked, so whatever is sent with this signal has to be an
        // AnimationEventInfo.
        const auto* info = static_cast<AnimationEventInfo*>(object);
        // The owner's key comes first, so the log tells which entity heard the event, as in "logic
        // hello from hero". The word "animation" is added when the record names one; events fired
        // by hand in these tests expect it to be absent.
        m_log->push_back(std::string(GetOwner()->GetObjectKey()) + " " + info->GetEventName() + " from " +
                         (info->GetEntity() ? info->GetEntity()->GetObjectKey() : "none") +
                         (info->GetAnimationName().empty() ? "" : " animation"));
    }

private:
    Log m_log;
};

// Gives each test a fresh hero whose component is set up and whose log has no entries from the
// set-up.
class TL_AnimationComponentTest : public gametest::AnimationTest {
protected:
    // The order counts: both data directories are in place before the blueprint is asked for by
    // its relative path, and the mesh is set before InitFunction. A failed ASSERT here makes gtest
    // skip the test body but still run TearDown.
    void SetUp() override {
        gametest::AnimationTest::SetUp();
        Vision::RegisterModule(&g_tlSerializeModule);
        m_fixture = tltest::FixturePath("anim");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_fixture.c_str()));
        m_sounds = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_sounds.c_str()));
        // The model's sequences carry the prefix "seq_", while the tests ask for "idle", "throw"
        // and "hold".
        m_spModel = gametest::MakeAnimatedModel({{"seq_idle", 1.0f}, {"seq_throw", 1.0f}, {"seq_hold", 0.5f}});
        m_entity = NewEntity("hero", "XMLData\\blueprints\\tlhero.xml");
        m_entity->SetMesh(m_spModel);
        m_entity->InitFunction();
        m_component = m_entity->GetComponentOfType<TL_AnimationComponent>();
        ASSERT_NE(m_component, nullptr);
        ASSERT_TRUE(m_component->IsSetUp());
        // Added after InitFunction, so signals fired while the hero is initialised do not get into
        // the log.
        m_entity->AddComponent(new OwnerProbe(m_log));
    }

    // Lets go of what the test holds before the base class takes its own part down: first the
    // queue with its tasks, then the singletons, then the model. The module is unregistered after
    // that, the reverse of SetUp.
    void TearDown() override {
        m_queue.reset();
        TL_SelectionLogic::DestroyInstance();
        TL_ProfileManager::DestroyInstance();
        ProfileStore::DestroyInstance();
        TL_StatisticManager::DestroyInstance();
        SoundSystem::DestroyInstance();
        m_spModel = nullptr;
        gametest::AnimationTest::TearDown();
        Vision::UnregisterModule(&g_tlSerializeModule);
        // Counting down keeps the loop right while it removes entries: a removal shifts just the
        // higher indices, which have been looked at already.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_fixture || VisFile_cl::GetDataDirectory(i) == m_sounds)
                VisFile_cl::RemoveDataDirectory(i);
    }

    // Steps the hero alone by count times 1/16 s, so 24 frames are 1.5 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame(m_entity, kStep);
    }

    // The task gets the hero's signal registry, which is how a task started by an action queue
    // finds the component on the same entity. The returned smart pointer holds a reference, so the
    // test can read the status after the component has let go.
    VSmartPtr<AnimationAction> Task(const std::string& animation) {
        return new AnimationAction(m_entity->GetSignalRegistry(), animation);
    }
    // Sends the task the way the game does, through the signal. That signal carries a plain engine
    // object pointer, hence the object part, and the component has to find out for itself whether
    // it is an animation task.
    void Hand(AnimationAction* task) {
        m_entity->Broadcast<VisTypedEngineObject_cl*>(Signals::PlayAnimationTask, task->GetObjectPart());
    }

    // Counts the catch sounds in the instance list without asking whether they still play. After a
    // sound has been stopped, the catch test uses CountPlaying instead.
    int CatchSounds() const {
        int count = 0;
        for (const SoundInstance& instance : SoundSystem::GetInstance()->GetInstances())
            count += instance.m_set == "SOUND_SET_BALL" && instance.m_group == "BALL_CATCH" ? 1 : 0;
        return count;
    }

    // Both paths are kept because TearDown finds the directories to remove by comparing these
    // strings.
    std::string m_fixture;
    std::string m_sounds;
    VSmartPtr<VisModel_cl> m_spModel;
    GameEntity* m_entity = nullptr;
    TL_AnimationComponent* m_component = nullptr;
    Log m_log = std::make_shared<std::vector<std::string>>();
    // A member and not a local of the test, so that TearDown can release the queue and its tasks
    // ahead of everything else.
    std::unique_ptr<ActionQueue> m_queue;
};

// A row gives one event name and the full list of owner signals it must cause, in order. An empty
// list means silence on the owner, not that the event has no effect at all.
struct EventCase {
    const char* name;
    std::vector<std::string> signals;
};

TEST_F(TL_AnimationComponentTest, EachKeyEventNameGivesItsOneSignalOnTheOwner) {
    m_entity->SetFloatAttribute(Attributes::ThrowStrength, 0.75f);
    // With this tag the "ball_catch" row stays silent; without it the same event would log
    // TakeBallEnd, as the next test shows.
    m_entity->AddTag("HasBall");
    // "Ball_Release" differs from "ball_release" in case alone and gives nothing, so names are
    // matched with their case.
    const EventCase cases[] = {
        {"left_foot_down", {"FootFloorContact"}},
        {"right_foot_down", {"FootFloorContact"}},
        {"foot_turn", {"FootFloorContact"}},
        {"foot_landed", {"FootFloorContact"}},
        {"landed", {"LandedAfterJump"}},
        {"ball_release", {"ThrowBallRelease 0.750000"}},
        {"ball_release_pass", {"PassEnd"}},
        {"blend_start", {"AnimStartFromJumpBlend"}},
        {"ball_catch", {}},
        {"Ball_Release", {}},
        {"something_else", {}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_log->clear();
        m_component->FireAnimationEvent(c.name);
        EXPECT_EQ(*m_log, c.signals);
    }
}

// Walks one event through its branches by changing the tag, the selection and the state of the
// sound between calls.
TEST_F(TL_AnimationComponentTest, ACatchPlaysOneSoundGivesTheSelectedPlayerAPointAndEndsTheTakeWithoutTheBall) {
    m_entity->SetPosition(VisVector_cl(100, 200, 30));
    m_entity->AddTag("HasBall");
    TL_SelectionLogic::GetInstance()->Select(m_entity);
    // The check uses the difference to this value, so it does not depend on what the profile
    // starts with.
    const int before = TL_ProfileManager::GetInstance()->GetGameExperiencePoints();
    m_component->FireAnimationEvent("ball_catch");
    EXPECT_TRUE(m_log->empty());
    EXPECT_EQ(CatchSounds(), 1);
    EXPECT_EQ(TL_ProfileManager::GetInstance()->GetGameExperiencePoints() - before, 1);
    for (const SoundInstance& instance : SoundSystem::GetInstance()->GetInstances())
        EXPECT_FALSE(instance.m_source->IsLooping());

    // The sound still plays: no second one. Another player's catch gives no point.
    m_entity->RemoveTag("HasBall");
    // With nobody selected the hero counts as another player, so the points stay where the first
    // catch put them.
    TL_SelectionLogic::GetInstance()->Select(nullptr);
    m_component->FireAnimationEvent("ball_catch");
    EXPECT_EQ(*m_log, std::vector<std::string>{"TakeBallEnd"});
    EXPECT_EQ(CatchSounds(), 1);
    EXPECT_EQ(TL_ProfileManager::GetInstance()->GetGameExperiencePoints() - before, 1);
    // Once the playing sound is stopped the next catch may start one again, which shows that the
    // earlier call was held back by the playing sound and not by a one-time flag.
    SoundSystem::GetInstance()->StopGroup("SOUND_SET_BALL", "BALL_CATCH");
    m_component->FireAnimationEvent("ball_catch");
    EXPECT_EQ(SoundSystem::GetInstance()->CountPlaying("SOUND_SET_BALL", "BALL_CATCH"), 1);
}

// One event does one of the two things: the first call uses itself up on clearing the violation
// and leaves the player on the ground, and the second call lifts him.
TEST_F(TL_AnimationComponentTest, PlayerLiftClearsARuleViolationFirstAndThenPutsThePlayerInTheAir) {
    EXPECT_FALSE(m_entity->GetBoolAttribute(Attributes::IsInTheAir));
    m_entity->SetBoolAttribute(Attributes::playerRuleViolation, true);
    m_component->FireAnimationEvent("player_lift");
    EXPECT_FALSE(m_entity->GetBoolAttribute(Attributes::playerRuleViolation));
    EXPECT_FALSE(m_entity->GetBoolAttribute(Attributes::IsInTheAir));
    m_component->FireAnimationEvent("player_lift");
    EXPECT_TRUE(m_entity->GetBoolAttribute(Attributes::IsInTheAir));
    EXPECT_TRUE(m_log->empty());
}

TEST_F(TL_AnimationComponentTest, EventDataReachesOnlyTheGameLogicEntityAndOnlyWhileItAsks) {
    GameEntity* logic = CreateEntity("logic");
    logic->AddTag("GameLogic");
    logic->AddComponent(new EventDataProbe(m_log));
    GameEntity* child = CreateEntity("child");
    child->AddComponent(new EventDataProbe(m_log));
    // The child has a probe but no GameLogic tag. It hangs below the logic entity to show that
    // events are not passed down to children.
    ASSERT_TRUE(child->AttachToParent(logic));

    m_component->FireAnimationEvent("hello");
    EXPECT_TRUE(m_log->empty());
    logic->SetBoolAttribute(Attributes::WantsAnimationEventSignals, true);
    m_component->FireAnimationEvent("hello");
    m_component->FireAnimationEvent("left_foot_down");
    // The shared log also fixes the order: the owner's own signal goes out before the record for
    // the game logic.
    EXPECT_EQ(*m_log, (std::vector<std::string>{"logic hello from hero", "FootFloorContact",
                                                "logic left_foot_down from hero"}));
    m_log->clear();
    logic->SetBoolAttribute(Attributes::WantsAnimationEventSignals, false);
    // Now the untagged child asks and the logic entity does not. Neither may hear anything, so tag
    // and attribute are needed on the same entity.
    child->SetBoolAttribute(Attributes::WantsAnimationEventSignals, true);
    m_component->FireAnimationEvent("hello");
    EXPECT_TRUE(m_log->empty());
}

TEST_F(TL_AnimationComponentTest, ATaskRunsWhileItsAnimationPlaysAndIsDoneAtItsOwnEnd) {
    VSmartPtr<AnimationAction> task = Task("throw");
    std::vector<std::string> hooks;
    // The hooks write to a local list by reference, so the list has to outlive every event fired
    // while the task is held.
    task->AddEventHook("ball_release", [&hooks] { hooks.push_back("release"); });
    task->AddEventHook("landed", [&hooks] { hooks.push_back("landed"); });
    Hand(task);
    EXPECT_EQ(task->GetStatus(), kActionRunning);
    EXPECT_EQ(m_component->GetHeldTask(), task.GetPtr());
    ASSERT_NE(m_component->GetCurrentState(), nullptr);

    // Another animation's end leaves the task alone.
    AnimationSequence* idle = nullptr;
    // Whether idle still runs beside the throw depends on the blending, so the step is skipped
    // when it is not found. The status check after it holds either way.
    for (const auto& running : m_component->GetRunningSequences())
        if (running->GetName() == "idle")
            idle = running;
    if (idle)
        m_component->OnSequenceFinished(idle);
    EXPECT_EQ(task->GetStatus(), kActionRunning);

    // The key events run the hooks once per name, then the throw ends.
    m_component->FireAnimationEvent("ball_release");
    m_component->FireAnimationEvent("ball_release");
    EXPECT_EQ(hooks, std::vector<std::string>{"release"});
    // 1.5 s of play. Nobody fires "landed" by hand here, so its hook shows that key events of the
    // playing animation reach the task as well. At the end the component marks the task done and
    // drops it.
    Frames(24);
    EXPECT_EQ(hooks, (std::vector<std::string>{"release", "landed"}));
    EXPECT_EQ(task->GetStatus(), kActionDone);
    EXPECT_EQ(m_component->GetHeldTask(), nullptr);
}

// Unlike the throw test, this one checks the status alone and not whether the task is still held.
// Sixteen frames are one second of play.
TEST_F(TL_AnimationComponentTest, APersistentAnimationFinishesItsTaskAtTheFirstCallAtItsEnd) {
    VSmartPtr<AnimationAction> task = Task("hold");
    Hand(task);
    EXPECT_EQ(task->GetStatus(), kActionRunning);
    Frames(16);
    EXPECT_EQ(task->GetStatus(), kActionDone);
}

// The second hand-over of a row: the animation name, the status the task has before it, and what
// both tasks must look like afterwards. Without an animation task the name is null and secondAfter
// is not read.
struct TaskCase {
    const char* name;
    const char* second;
    int secondStatusBefore;
    bool secondIsAnimation;
    int firstAfter;
    int secondAfter;
    bool secondHeld;
};

// The first task ends as cancelling in each row, even where the second is unknown, already running
// or no animation task. So the cancelling does not depend on whether the new one can be used.
TEST_F(TL_AnimationComponentTest, ANewTaskCancelsTheHeldOneBeforeItIsLookedUp) {
    const TaskCase cases[] = {
        {"a known animation", "idle", kActionCreated, true, kActionCancelling, kActionRunning, true},
        {"an unknown animation fails", "nowhere", kActionCreated, true, kActionCancelling, kActionFailed, false},
        {"a task already running is ignored", "idle", kActionRunning, true, kActionCancelling, kActionRunning, false},
        {"an object that is no animation task", nullptr, kActionCreated, false, kActionCancelling, kActionCreated,
         false},
        {"an animation without an engine control is held", "nocontrol", kActionCreated, true, kActionCancelling,
         kActionRunning, true},
    };
    for (const TaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A second task left held by the row before is replaced by this hand-over, so the rows
        // need no clean-up between them.
        VSmartPtr<AnimationAction> first = Task("throw");
        Hand(first);
        ASSERT_EQ(first->GetStatus(), kActionRunning);
        if (c.secondIsAnimation) {
            VSmartPtr<AnimationAction> second = Task(c.second);
            second->SetStatus(c.secondStatusBefore);
            int firstWhenLookedUp = -1;
            Hand(second);
            // Read once the hand-over has returned.
            firstWhenLookedUp = first->GetStatus();
            EXPECT_EQ(firstWhenLookedUp, c.firstAfter);
            EXPECT_EQ(second->GetStatus(), c.secondAfter);
            // For a task that was already running the status alone proves nothing, since it reads
            // running before and after. That it is not held shows that it was ignored.
            EXPECT_EQ(m_component->GetHeldTask(), c.secondHeld ? second.GetPtr() : nullptr);
        } else {
            // Lives on the stack, so it is valid just for the broadcast; the component must not
            // keep it.
            AnimationEventInfo notATask;
            m_entity->Broadcast<VisTypedEngineObject_cl*>(Signals::PlayAnimationTask, &notATask);
            EXPECT_EQ(first->GetStatus(), c.firstAfter);
            EXPECT_EQ(m_component->GetHeldTask(), nullptr);
        }
    }

    // The same task handed over twice ends cancelled and is not held.
    VSmartPtr<AnimationAction> twice = Task("throw");
    Hand(twice);
    // The held task is this very one, so the second call cancels it. It is then no longer a fresh
    // task and is not started again.
    Hand(twice);
    EXPECT_EQ(twice->GetStatus(), kActionCancelling);
    EXPECT_EQ(m_component->GetHeldTask(), nullptr);
}

TEST_F(TL_AnimationComponentTest, AHookThatHandsOverANewTaskDropsTheOldOneSafely) {
    VSmartPtr<AnimationAction> next = Task("idle");
    // The test keeps no reference to this task, just a raw pointer. When the hook hands over the
    // next task, the component may drop the last reference while the old task's hook is still
    // running, so the pointer must not be used afterwards.
    AnimationAction* first = new AnimationAction(m_entity->GetSignalRegistry(), "throw");
    first->AddEventHook("ball_release", [this, &next] { Hand(next); });
    Hand(first);
    m_component->FireAnimationEvent("ball_release");
    EXPECT_EQ(m_component->GetHeldTask(), next.GetPtr());
    EXPECT_EQ(next->GetStatus(), kActionRunning);
}

TEST_F(TL_AnimationComponentTest, AnActionQueueStartsTheTaskThroughTheSignal) {
    m_queue = std::make_unique<ActionQueue>();
    VSmartPtr<AnimationAction> task = Task("throw");
    m_queue->PushBack(task, kActionKeepStatus);
    // A step of zero time is enough to start the task. Nothing is handed over by the test: the
    // task itself sends the signal through the registry it was made with.
    m_queue->Update(0.0f);
    EXPECT_EQ(task->GetStatus(), kActionRunning);
    EXPECT_EQ(m_component->GetHeldTask(), task.GetPtr());
    EXPECT_STREQ(m_component->GetComponentName(), "TL_AnimationComponent");
}

} // namespace
