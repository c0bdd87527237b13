/*
 * Exercises a playback control: how its time moves, stops and wraps, and which events reach which
 * listeners. The fixture puts each control into one shared mixer, and stepping that mixer advances
 * the control and delivers its events within the same call. Listeners record their messages, so
 * the tests step first and inspect afterwards. The last tests change the listener list, the tree
 * or the control's references from inside a handler and so fix what delivery has to tolerate.
 */
#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisAnimNormalizeMixerNode_cl.h>
#include <platform/core/animation/VisSkeletalAnimControl_cl.h>

#include "platform/core/animation/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using tltest::MakeSlideSequence;
using tltest::MakeTestSkeleton;
using tltest::RecordingListener;

namespace {

class VisAnimControlTest : public ::testing::Test {
protected:
    VisAnimControlTest()
        : m_spSkeleton(MakeTestSkeleton()), m_spMixer(new VisAnimNormalizeMixerNode_cl(m_spSkeleton)) {}

    // A control in the test's mixer, so that its events are delivered.
    VSmartPtr<VisSkeletalAnimControl_cl> MakeControl(float length, unsigned int flags, float speed = 1.0f,
                                                     bool play = true) {
        VSmartPtr<VisSkeletalAnimControl_cl> control = VisSkeletalAnimControl_cl::Create(
            m_spSkeleton, MakeSlideSequence("slide", "Hips", length, {}, {}), flags, speed, play);
        // The mixer becomes the control's parent here. The returned pointer is a separate
        // reference, so CleanUp() detaches the control without destroying it while the test still
        // holds it.
        m_spMixer->AddMixerInput(control, 1.0f);
        return control;
    }

    // Events are delivered before UpdateState() returns, so recorded messages can be read straight
    // after a step.
    void Step(float seconds) { m_spMixer->UpdateState(seconds); }

    // A named event is reported as its index in the global name list with the top bit set: index 5
    // becomes 0x80000005. The tests call this after AddEvent() has used the name.
    static uint32_t EventParam(const char* name) {
        return 0x80000000u | static_cast<uint32_t>(Vision::Animations.GetEventNameList().Find(name));
    }

    // Has to stay declared before m_spMixer: members are initialised in declaration order, and the
    // mixer's constructor receives the skeleton.
    VSmartPtr<VisSkeleton_cl> m_spSkeleton;
    VSmartPtr<VisAnimNormalizeMixerNode_cl> m_spMixer;
};

} // namespace

// The clip is 1 second long, so a position, which is a fraction, and a time in seconds are the
// same number here.
TEST_F(VisAnimControlTest, TimeAdvancesLoopsAndStops) {
    struct Case {
        const char* name;
        unsigned int flags;
        float speed;
        float startPosition;
        std::vector<float> steps;
        float expectedTime;
    };
    // Without the loop flag time stops at the ends: 0.7 + 0.7 stays at 1.0 and a third step
    // changes nothing, and 0.5 - 0.6 stays at 0. With the flag it wraps by whole lengths: 0.5 +
    // 3.25 = 3.75 becomes 0.75, and 0.25 - 0.5 = -0.25 becomes 0.75 as well.
    const Case cases[] = {
        {"forward", 0, 1.0f, 0.0f, {0.25f, 0.25f}, 0.5f},
        {"double speed", 0, 2.0f, 0.0f, {0.125f}, 0.25f},
        {"stops exactly at the length", 0, 1.0f, 0.0f, {0.7f, 0.7f, 0.7f}, 1.0f},
        {"backwards stops exactly at 0", 0, -1.0f, 0.5f, {0.3f, 0.3f}, 0.0f},
        {"loops forward", VIS_ANIMCONTROL_LOOP, 1.0f, 0.0f, {0.75f, 0.5f}, 0.25f},
        {"loops over several lengths", VIS_ANIMCONTROL_LOOP, 1.0f, 0.5f, {3.25f}, 0.75f},
        {"loops backwards", VIS_ANIMCONTROL_LOOP, -1.0f, 0.25f, {0.5f}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VSmartPtr<VisSkeletalAnimControl_cl> control = MakeControl(1.0f, c.flags, c.speed);
        control->SetCurrentSequencePosition(c.startPosition);
        for (float s : c.steps)
            Step(s);
        EXPECT_NEAR(c.expectedTime, control->GetCurrentSequenceTime(), 1e-5f);
        // The mixer is shared by the cases; without this the controls of earlier cases would go on
        // advancing with each step.
        m_spMixer->CleanUp();
    }
}

TEST_F(VisAnimControlTest, StandsStillWhenPausedOrNotPlaying) {
    VSmartPtr<VisSkeletalAnimControl_cl> notPlaying = MakeControl(1.0f, 0, 1.0f, false);
    VSmartPtr<VisSkeletalAnimControl_cl> paused = MakeControl(1.0f, 0);
    paused->SetPaused(true);
    Step(0.5f);
    EXPECT_EQ(0.0f, notPlaying->GetCurrentSequenceTime());
    EXPECT_EQ(0.0f, paused->GetCurrentSequenceTime());
    EXPECT_FALSE(notPlaying->IsPlaying());
    EXPECT_TRUE(paused->IsPaused());
    notPlaying->Play(true);
    // Play() also ends a pause, and its false argument does not mean stop: the control runs from 0
    // to 0.25 below.
    paused->Play(false);
    EXPECT_FALSE(paused->IsPaused());
    Step(0.25f);
    EXPECT_FLOAT_EQ(0.25f, notPlaying->GetCurrentSequenceTime());
    EXPECT_FLOAT_EQ(0.25f, paused->GetCurrentSequenceTime());
}

TEST_F(VisAnimControlTest, PositionIsAClampedFractionAndFlagsAreKept) {
    VSmartPtr<VisSkeletalAnimControl_cl> control = MakeControl(2.0f, VIS_ANIMCONTROL_LOOP | VIS_ANIMCONTROL_FLAG2);
    // A quarter of the 2 second clip, so the time becomes 0.5.
    control->SetCurrentSequencePosition(0.25f);
    EXPECT_FLOAT_EQ(0.5f, control->GetCurrentSequenceTime());
    EXPECT_FLOAT_EQ(0.25f, control->GetCurrentSequencePosition());
    // A position above 1 is clamped and not wrapped, even though the control loops: 3.0 gives the
    // end at 2.0 seconds.
    control->SetCurrentSequencePosition(3.0f);
    EXPECT_FLOAT_EQ(2.0f, control->GetCurrentSequenceTime());
    control->SetCurrentSequencePosition(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, control->GetCurrentSequenceTime());
    EXPECT_EQ(VIS_ANIMCONTROL_LOOP | VIS_ANIMCONTROL_FLAG2, control->GetFlags());
    control->SetFlags(control->GetFlags() & ~VIS_ANIMCONTROL_FLAG2);
    EXPECT_TRUE(control->IsLooping());
    EXPECT_FLOAT_EQ(2.0f, control->GetSequenceLength());
    VSmartPtr<VisSkeletalAnimSequence_cl> sequence = MakeSlideSequence("x", "Hips", 1, {}, {});
    // Skeleton and sequence are both required; without either one Create() returns null.
    EXPECT_EQ(nullptr, VisSkeletalAnimControl_cl::Create(nullptr, sequence, 0, 1, true));
    EXPECT_EQ(nullptr, VisSkeletalAnimControl_cl::Create(m_spSkeleton, nullptr, 0, 1, true));
}

TEST_F(VisAnimControlTest, AnEventFiresOncePerPassToEveryListener) {
    struct Case {
        const char* name;
        float speed;
        float startPosition;
        std::vector<float> steps;
        size_t expected;
    };
    // Passes of the event at 0.3: 2 seconds in small steps go over 0.3 and 1.3; 0.9 + 0.5 wraps
    // and ends at 0.4; backwards from 0.1 by 0.9 wraps to 1.0 and comes down to 0.2; one step of
    // 3.0 passes it three times. A step to 0.2999 does not reach it.
    const Case cases[] = {
        {"forward in small steps", 1.0f, 0.0f, std::vector<float>(20, 0.1f), 2},
        {"across the wrap", 1.0f, 0.9f, {0.5f}, 1},
        {"backwards", -1.0f, 0.5f, std::vector<float>(10, 0.1f), 1},
        {"backwards across the wrap", -1.0f, 0.1f, {0.9f}, 1},
        {"several loops in one step", 1.0f, 0.0f, {3.0f}, 3},
        {"stopping just before it", 1.0f, 0.0f, {0.2999f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VSmartPtr<VisSkeletalAnimControl_cl> control = MakeControl(1.0f, VIS_ANIMCONTROL_LOOP, c.speed);
        control->GetEventList()->AddEvent(0.3f, "foot", false);
        RecordingListener first, second;
        EXPECT_TRUE(control->AddEventListener(&first));
        // A second registration is refused, so this listener gets no more messages than the other
        // one.
        EXPECT_FALSE(control->AddEventListener(&first));
        control->AddEventListener(&second);
        // A jump is not playback: going from 0 to 0.9 skips 0.3 without firing, otherwise "across
        // the wrap" would count 2.
        control->SetCurrentSequencePosition(c.startPosition);
        for (float s : c.steps)
            Step(s);
        for (RecordingListener* listener : {&first, &second}) {
            ASSERT_EQ(c.expected, listener->m_messages.size());
            for (const RecordingListener::Message& m : listener->m_messages) {
                EXPECT_EQ(0x10000, m.m_iId);
                EXPECT_EQ(static_cast<intptr_t>(EventParam("foot")), m.m_iParamA);
                // The top bit must not turn into a sign. In a 64-bit intptr_t a value such as
                // 0x80000005 is positive only if it was widened as unsigned.
                EXPECT_GT(m.m_iParamA, 0);
                // The second parameter carries the address of the sending control, so one listener
                // can tell several controls apart.
                EXPECT_EQ(reinterpret_cast<intptr_t>(control.GetPtr()), m.m_iParamB);
            }
        }
        m_spMixer->CleanUp();
    }
}

TEST_F(VisAnimControlTest, NothingFiresWhilePausedOrForASkippedSpan) {
    VSmartPtr<VisSkeletalAnimControl_cl> control = MakeControl(1.0f, VIS_ANIMCONTROL_LOOP);
    control->GetEventList()->AddEvent(0.3f, "foot", false);
    RecordingListener listener;
    control->AddEventListener(&listener);
    control->SetPaused(true);
    // Unpaused, this step would run from 0 to 0.5 and pass the event.
    Step(0.5f);
    control->SetPaused(false);
    // Jumps over the event, so the next step covers only 0.5 to 0.75.
    control->SetCurrentSequencePosition(0.5f);
    Step(0.25f);
    EXPECT_TRUE(listener.m_messages.empty());
    control->RemoveEventListener(&listener);
    // Runs from 0.75 over the wrap to 0.35 and so passes the event, but no listener is left.
    Step(0.6f);
    EXPECT_TRUE(listener.m_messages.empty());
}

TEST_F(VisAnimControlTest, EventsAtTheEndsFireWhenReachedAndOutsideTheClipNever) {
    // No loop flag, so the control really reaches its ends and stays there.
    VSmartPtr<VisSkeletalAnimControl_cl> control = MakeControl(1.0f, 0);
    VisAnimEventList_cl* events = control->GetEventList();
    events->AddEvent(1.0f, "end", false);
    events->AddEvent(0.0f, "start", false);
    events->AddEvent(-1.0f, "never", false);
    events->AddEvent(1.5f, "beyond", false);
    RecordingListener listener;
    control->AddEventListener(&listener);
    // A step includes its starting point when playback leaves the start of the clip, so the event
    // at 0 fires here.
    Step(0.5f);
    Step(0.75f); // reaches the end
    Step(0.5f);  // stays there
    ASSERT_EQ(2u, listener.m_messages.size());
    EXPECT_EQ(static_cast<intptr_t>(EventParam("start")), listener.m_messages[0].m_iParamA);
    EXPECT_EQ(static_cast<intptr_t>(EventParam("end")), listener.m_messages[1].m_iParamA);

    // Backwards from the end every event is passed again, the one at 0 when 0 is reached.
    listener.m_messages.clear();
    control->SetSpeed(-1.0f);
    // Leaving 1.0 fires "end" at once. The next step stops at 0 and fires "start", and the third
    // stands at 0 and must not fire it again.
    Step(0.5f);
    Step(0.75f);
    Step(0.5f);
    ASSERT_EQ(2u, listener.m_messages.size());
    EXPECT_EQ(static_cast<intptr_t>(EventParam("end")), listener.m_messages[0].m_iParamA);
    EXPECT_EQ(static_cast<intptr_t>(EventParam("start")), listener.m_messages[1].m_iParamA);
}

// The order is that of playback, not of the times in the clip: 0.6 comes before 0.2 when the step
// starts at 0.5 and wraps.
TEST_F(VisAnimControlTest, EventsOfOneStepArriveInTimeOrder) {
    VSmartPtr<VisSkeletalAnimControl_cl> control = MakeControl(1.0f, VIS_ANIMCONTROL_LOOP);
    control->GetEventList()->AddEvent(0.6f, "b", false);
    control->GetEventList()->AddEvent(0.2f, "a", false);
    RecordingListener listener;
    control->AddEventListener(&listener);
    control->SetCurrentSequencePosition(0.5f);
    Step(1.0f); // 0.5 .. 1.0, 0 .. 0.5: b, then a
    ASSERT_EQ(2u, listener.m_messages.size());
    EXPECT_EQ(static_cast<intptr_t>(EventParam("b")), listener.m_messages[0].m_iParamA);
    EXPECT_EQ(static_cast<intptr_t>(EventParam("a")), listener.m_messages[1].m_iParamA);
}

TEST_F(VisAnimControlTest, AListenerRemovedOrDestroyedBeforeItsTurnIsSkipped) {
    VSmartPtr<VisSkeletalAnimControl_cl> control = MakeControl(1.0f, VIS_ANIMCONTROL_LOOP);
    control->GetEventList()->AddEvent(0.1f, "foot", false);
    RecordingListener first, second;
    auto third = std::make_unique<RecordingListener>();
    control->AddEventListener(&first);
    control->AddEventListener(&second);
    control->AddEventListener(third.get());
    // The handler runs in the middle of a delivery, while the other two listeners are still
    // waiting. Delivery therefore has to check each listener again just before calling it; a plain
    // list of pointers taken at the start would lead to a destroyed object.
    first.m_onMessage = [&](const RecordingListener::Message&) {
        control->RemoveEventListener(&second);
        third.reset();
    };
    Step(0.5f);
    EXPECT_EQ(1u, first.m_messages.size());
    EXPECT_TRUE(second.m_messages.empty());
    // Destroying the third listener also took it off the control's list, without a call to
    // RemoveEventListener().
    EXPECT_EQ(1, control->GetEventListenerCount());
}

TEST_F(VisAnimControlTest, AControlTakenOutOfItsTreeBeforeItsTurnIsSkipped) {
    VSmartPtr<VisSkeletalAnimControl_cl> control = MakeControl(1.0f, VIS_ANIMCONTROL_LOOP);
    control->GetEventList()->AddEvent(0.1f, "foot", false);
    control->GetEventList()->AddEvent(0.2f, "foot", false);
    RecordingListener listener;
    control->AddEventListener(&listener);
    // Both events fall into the same step. The first one detaches the control, so the second,
    // still waiting, must be dropped. The test's own pointer keeps the control alive, so what
    // counts here is being in the tree and not lifetime.
    listener.m_onMessage = [&](const RecordingListener::Message&) { m_spMixer->CleanUp(); };
    Step(0.5f);
    EXPECT_EQ(1u, listener.m_messages.size());
}

TEST_F(VisAnimControlTest, AHandlerMayReleaseTheControlDuringDelivery) {
    VSmartPtr<VisSkeletalAnimControl_cl> control = MakeControl(1.0f, VIS_ANIMCONTROL_LOOP);
    control->GetEventList()->AddEvent(0.1f, "foot", false);
    RecordingListener listener;
    control->AddEventListener(&listener);
    // The handler clears the smart pointer, so the control is examined through this raw one. It
    // may be used only inside the handler, as the control can be gone once Step() returns.
    VisSkeletalAnimControl_cl* raw = control;
    listener.m_onMessage = [&](const RecordingListener::Message&) {
        // The mixer's reference goes first and the test's own next; from then on only delivery
        // itself can keep the control alive.
        m_spMixer->CleanUp();
        control = nullptr;
        // Still alive until delivery ends.
        EXPECT_EQ(0, raw->GetParentCount());
    };
    Step(0.5f);
    EXPECT_EQ(1u, listener.m_messages.size());
}
