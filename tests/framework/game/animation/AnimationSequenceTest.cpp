/*
 * Drives animation sequences through a small mixer graph, with a top mixer over one base and one
 * upper layer, on a model built in code. Activating the state gives its sequences their controls;
 * starting one connects its control to the layer's mixer, and stopping disconnects it again. Most
 * of the cases concern who does the blending: a sequence eases its own mixer input, the input of
 * its layer in the top mixer, or both, depending on the kind of layer and on how many sequences
 * are active there.
 */
#include "game/animation/AnimationSequence.h"

#include "game/animation/AnimationLayer.h"
#include "game/animation/AnimationState.h"

#include "framework/game/animation/AnimationTestSupport.h"

#include <platform/core/animation/VisAnimLayerMixerNode_cl.h>
#include <platform/core/animation/VisAnimManager_cl.h>

#include <gtest/gtest.h>

using namespace QL;

namespace {

// Adds nothing to its base; the tests just need some object to register as an event listener.
class RecordingObject : public VisTypedEngineObject_cl {};

// The graph an animation component builds: a top layer mixer over the layers' own mixers.
class AnimationSequenceTest : public gametest::AnimationTest {
protected:
    void SetUp() override {
        gametest::AnimationTest::SetUp();
        // The lengths matter below: "seq_c" lasts 2 seconds, so a normalized position of 0.25 on
        // it is 0.5 seconds.
        m_spModel = gametest::MakeAnimatedModel({{"seq_a", 1.0f}, {"seq_b", 1.0f}, {"seq_c", 2.0f}});
        // Must exist before the layers, because AddLayer connects each layer's mixer to it.
        m_spTop = new VisAnimLayerMixerNode_cl(m_spModel->GetSkeleton());
        m_spBase = AddLayer("base", true);
        m_spUpper = AddLayer("upper", false);
        m_spState = new AnimationState("s", "a", "");
        m_a = Add("a", "seq_a", m_spBase, AnimationSequence::kLooping, 0.5f);
        m_b = Add("b", "seq_b", m_spBase, AnimationSequence::kOneShot, 0.5f);
        m_u1 = Add("u1", "seq_a", m_spUpper, AnimationSequence::kLooping, 0.4f);
        m_u2 = Add("u2", "seq_c", m_spUpper, AnimationSequence::kPersistent, 0.4f);
        // The model has no sequence "nope", so this one never gets a control. It is also why
        // activating m_spState returns false in these tests.
        m_missing = Add("missing", "nope", m_spBase, AnimationSequence::kLooping, 0.0f);
    }

    void TearDown() override {
        // The graph is released before the base TearDown unloads the models and sequence sets. The
        // plain sequence pointers must not be used once the state is gone.
        m_spState = nullptr;
        m_spBase = nullptr;
        m_spUpper = nullptr;
        m_spTop = nullptr;
        m_spModel = nullptr;
        gametest::AnimationTest::TearDown();
    }

    AnimationLayer* AddLayer(const char* name, bool base) {
        AnimationLayer* layer = new AnimationLayer(name, "", 1.0f, base);
        // The mixer has to be created first, since the next step adds it as an input of the top
        // mixer.
        layer->CreateMixer(m_spModel);
        // A base layer starts at full weight and any other at 0, so the upper layer contributes
        // nothing until it is eased in. The index kept here is the one used to look up the layer's
        // easing in the top mixer.
        layer->SetInputIndex(m_spTop->AddMixerInput(layer->GetMixer(), base ? 1.0f : 0.0f));
        layer->SetParentMixer(m_spTop);
        return layer;
    }

    AnimationSequence* Add(const char* name, const char* sequenceName, AnimationLayer* layer, int type, float blend) {
        AnimationSequence* sequence =
            new AnimationSequence(name, sequenceName, m_spState, layer, type, blend, 1.5f, false);
        m_spState->AddSequence(sequence);
        return sequence;
    }

    // Reads the easing of the sequence's own input in its layer's mixer, not that of the layer in
    // the top mixer. The sequence must have been started, as its input is -1 otherwise.
    static VisAnimEaseState_cl EaseIn(AnimationSequence* s) {
        return s->GetLayer()->GetMixer()->GetEaseInState(s->GetMixerInput());
    }

    VSmartPtr<VisModel_cl> m_spModel;
    VSmartPtr<VisAnimLayerMixerNode_cl> m_spTop;
    VSmartPtr<AnimationLayer> m_spBase;
    VSmartPtr<AnimationLayer> m_spUpper;
    VSmartPtr<AnimationState> m_spState;
    // Plain pointers into m_spState, which holds the sequences after AddSequence.
    AnimationSequence* m_a = nullptr;
    AnimationSequence* m_b = nullptr;
    AnimationSequence* m_u1 = nullptr;
    AnimationSequence* m_u2 = nullptr;
    AnimationSequence* m_missing = nullptr;
};

TEST_F(AnimationSequenceTest, ActivationCreatesEveryControlItCanAndFailsWhenASequenceIsMissing) {
    // Added in the wrong time order, and before activation, which puts them into the control's
    // event list.
    m_a->AddKeyEvent("heel", 0.5f);
    m_a->AddKeyEvent("toe", 0.25f);
    // False means that at least one control could not be created, not that the state stayed
    // inactive: it is active, and the four sequences found in the model are ready to start.
    EXPECT_FALSE(m_spState->Activate(m_spModel));
    EXPECT_TRUE(m_spState->IsActive());
    for (AnimationSequence* s : {m_a, m_b, m_u1, m_u2}) {
        SCOPED_TRACE(s->GetName());
        ASSERT_TRUE(s->HasControl());
        EXPECT_EQ(s->GetEngineSequence()->GetName(), s->GetSequenceName());
        EXPECT_FALSE(s->GetControl()->IsPlaying());
        EXPECT_EQ(s->GetSpeed(), 1.5f);
        EXPECT_EQ(s->GetControl()->IsLooping(), s->GetType() == AnimationSequence::kLooping);
    }
    EXPECT_FALSE(m_missing->HasControl());

    VisAnimEventList_cl* events = m_a->GetControl()->GetEventList();
    ASSERT_EQ(events->GetEventCount(), 2);
    VStrList& names = Vision::Animations.GetEventNameList();
    // Kept in time order by the engine.
    EXPECT_STREQ(names.GetString(events->GetEvent(0).m_iEventId), "toe");
    EXPECT_STREQ(names.GetString(events->GetEvent(1).m_iEventId), "heel");

    m_spState->Deactivate();
    EXPECT_FALSE(m_spState->IsActive());
    for (AnimationSequence* s : {m_a, m_b, m_u1, m_u2})
        EXPECT_FALSE(s->HasControl());

    AnimationState complete("t", "x", "");
    complete.AddSequence(new AnimationSequence("x", "seq_b", &complete, m_spBase, 0, 0.0f, 1.0f, false));
    // The state refuses a second "x" and does not take it over, so a smart pointer holds this one
    // and frees it.
    VSmartPtr<AnimationSequence> duplicate =
        new AnimationSequence("x", "seq_a", &complete, m_spBase, 0, 0.0f, 1.0f, false);
    EXPECT_FALSE(complete.AddSequence(duplicate));
    EXPECT_EQ(complete.FindSequence("x")->GetSequenceName(), "seq_b");
    EXPECT_EQ(complete.FindSequence(""), nullptr);
    EXPECT_EQ(complete.GetDefaultSequence(), complete.FindSequence("x"));
    // With no missing sequence, activation returns true.
    EXPECT_TRUE(complete.Activate(m_spModel));
}

TEST_F(AnimationSequenceTest, StartJoinsTheLayerAtFullWeightAtTheStartPositionAndStopLeavesIt) {
    m_spState->Activate(m_spModel);
    m_u2->SetStartPosition(0.25f);
    m_u2->SetImmediate(true);
    EXPECT_TRUE(m_u2->Start());
    const int input = m_u2->GetMixerInput();
    ASSERT_NE(input, -1);
    EXPECT_EQ(m_spUpper->GetMixer()->GetMixerInput(input), m_u2->GetControl());
    EXPECT_EQ(m_u2->GetEaseValue(), 1.0f);
    // 0.25 of the 2 seconds of "seq_c".
    EXPECT_EQ(m_u2->GetControl()->GetCurrentSequenceTime(), 0.5f);
    EXPECT_FLOAT_EQ(m_u2->GetNormalizedTime(), 0.25f);
    EXPECT_TRUE(m_u2->GetControl()->IsPlaying());
    EXPECT_TRUE(m_spUpper->IsActive(m_u2));
    // Starting a sequence that is already in the mixer returns false and leaves its input alone.
    EXPECT_FALSE(m_u2->Start());
    EXPECT_EQ(m_u2->GetMixerInput(), input);

    // Stop gives up the mixer input and resets the immediate flag and start position, which thus
    // apply to one start only. The control stays, so the sequence can start again without a new
    // activation.
    m_u2->Stop();
    EXPECT_EQ(m_u2->GetMixerInput(), -1);
    EXPECT_EQ(m_spUpper->GetMixer()->GetMixerInput(input), nullptr);
    EXPECT_FALSE(m_spUpper->IsActive(m_u2));
    EXPECT_FALSE(m_u2->IsImmediate());
    EXPECT_EQ(m_u2->GetStartPosition(), 0.0f);
    EXPECT_TRUE(m_u2->HasControl());

    AnimationSequence* random = new AnimationSequence("r", "seq_c", m_spState, m_spBase, 0, 0.0f, 1.0f, true);
    m_spState->AddSequence(random);
    // The state was activated before this sequence was added, so its control has to be created
    // directly; Start fails without one.
    random->CreateControl(m_spModel);
    random->SetStartPosition(0.9f);
    bool varied = false;
    for (int i = 0; i < 50; ++i) {
        random->Start();
        const float position = random->GetNormalizedTime();
        ASSERT_GE(position, 0.0f);
        ASSERT_LT(position, 1.0f);
        varied = varied || position != 0.9f;
        random->Stop();
    }
    EXPECT_TRUE(varied);
}

TEST_F(AnimationSequenceTest, TheOnlySequenceOfANonBaseLayerIsBlendedByItsLayer) {
    m_spState->Activate(m_spModel);
    const int upperInput = m_spUpper->GetInputIndex();

    m_u1->Start();
    m_u1->EaseIn(0.4f);
    // Alone in a non-base layer, the sequence stays at 1 and the layer does the fading. Easing
    // both would multiply two ramps.
    EXPECT_EQ(m_u1->GetEaseValue(), 1.0f);
    EXPECT_FALSE(m_u1->IsEasingIn());
    EXPECT_TRUE(m_spUpper->IsEasingIn());
    EXPECT_EQ(m_spUpper->GetEaseValue(), 0.0f);
    m_spTop->UpdateState(0.2f);
    // The layer rises from 0 to 1 in 0.4 seconds, so after 0.2 it is at 0.5.
    EXPECT_FLOAT_EQ(m_spUpper->GetEaseValue(), 0.5f);

    // A second sequence eases its own input, and the layer again.
    m_u2->Start();
    m_u2->EaseIn(0.4f);
    EXPECT_TRUE(m_u2->IsEasingIn());
    // Start joined the mixer at full weight, so this ease begins at 1. The layer's new ease begins
    // at the 0.5 it had reached instead of falling back to 0.
    EXPECT_EQ(EaseIn(m_u2).m_fStartValue, 1.0f);
    EXPECT_FLOAT_EQ(m_spTop->GetEaseInState(upperInput).m_fStartValue, 0.5f);

    // With two active the sequence eases out alone.
    m_u1->EaseOut(0.4f);
    EXPECT_TRUE(m_u1->IsEasingOut());
    EXPECT_FALSE(m_spUpper->IsEasingOut());

    // Alone again, the sequence is set to 1 and the layer fades out, its ease-in removed.
    m_u2->Stop();
    m_u1->EaseOut(0.3f);
    EXPECT_EQ(m_u1->GetEaseValue(), 1.0f);
    EXPECT_FALSE(m_u1->IsEasingOut());
    EXPECT_TRUE(m_spUpper->IsEasingOut());
    EXPECT_FALSE(m_spUpper->IsEasingIn());

    // A base layer sequence always eases its own input; only easing in touches the layer.
    m_a->Start();
    m_a->EaseIn(0.5f);
    EXPECT_TRUE(m_a->IsEasingIn());
    m_a->EaseOut(0.5f);
    EXPECT_TRUE(m_a->IsEasingOut());
    EXPECT_FALSE(m_a->IsEasingIn());
    EXPECT_FALSE(m_spBase->IsEasingOut());
    // The base layer keeps its full weight while its only sequence fades out.
    EXPECT_EQ(m_spBase->GetEaseValue(), 1.0f);
}

TEST_F(AnimationSequenceTest, WhileImmediateAnEaseInTakesNoTime) {
    m_spState->Activate(m_spModel);
    m_u1->Start();
    // With a second sequence active, m_u2 would normally ease both its own input and the layer.
    // The immediate flag has to make both jump to 1, even from the weight of 0.25 set below.
    m_u2->Start();
    m_u2->SetWeight(0.25f);
    m_u2->SetImmediate(true);
    m_u2->EaseIn(0.4f);
    EXPECT_FALSE(m_u2->IsEasingIn());
    EXPECT_EQ(m_u2->GetEaseValue(), 1.0f);
    EXPECT_FALSE(m_spUpper->IsEasingIn());
    EXPECT_EQ(m_spUpper->GetEaseValue(), 1.0f);
    // Easing out is never immediate.
    m_u2->EaseOut(0.4f);
    EXPECT_TRUE(m_u2->IsEasingOut());
}

TEST_F(AnimationSequenceTest, ListenersFlagsSpeedAndPositionGoToTheControl) {
    m_spState->Activate(m_spModel);
    RecordingObject listener;
    m_u2->AddEventListener(&listener);
    m_u2->AddEventListener(&listener);
    // Adding the same listener twice registers it once, so a single removal is enough.
    EXPECT_EQ(m_u2->GetControl()->GetEventListenerCount(), 1);
    // The listener is local to the test and ends before the controls do, so it must not stay
    // registered.
    m_u2->RemoveEventListener(&listener);
    EXPECT_EQ(m_u2->GetControl()->GetEventListenerCount(), 0);

    m_a->SetControlFlag();
    // The looping bit was there from the start; setting and clearing must change the other bit and
    // leave it alone.
    EXPECT_EQ(m_a->GetControl()->GetFlags(), static_cast<unsigned>(VIS_ANIMCONTROL_LOOP | VIS_ANIMCONTROL_FLAG2));
    m_a->ClearControlFlag();
    EXPECT_EQ(m_a->GetControl()->GetFlags(), static_cast<unsigned>(VIS_ANIMCONTROL_LOOP));

    m_u2->SetSpeed(-2.0f);
    EXPECT_EQ(m_u2->GetSpeed(), -2.0f);
    // SetSpeed changes the running control; the speed from the configuration is kept apart.
    EXPECT_EQ(m_u2->GetConfiguredSpeed(), 1.5f);
    m_u2->SetPosition(0.75f);
    // 0.75 of 2 seconds. Setting a position works before the sequence has been started.
    EXPECT_EQ(m_u2->GetControl()->GetCurrentSequenceTime(), 1.5f);
    EXPECT_FLOAT_EQ(m_u2->GetNormalizedTime(), 0.75f);

    m_u2->Resume();
    // The sequence was never started here, so Resume itself must have connected it to the mixer.
    EXPECT_NE(m_u2->GetMixerInput(), -1);
    m_u2->Pause();
    EXPECT_TRUE(m_u2->GetControl()->IsPaused());
    m_u2->Play();
    EXPECT_FALSE(m_u2->GetControl()->IsPaused());
}

TEST_F(AnimationSequenceTest, WithoutAControlNothingHappens) {
    m_spState->Activate(m_spModel);
    RecordingObject listener;
    EXPECT_FALSE(m_missing->Start());
    m_missing->EaseIn(0.5f);
    m_missing->EaseOut(0.5f);
    m_missing->Resume();
    m_missing->Play();
    m_missing->Pause();
    m_missing->SetSpeed(3.0f);
    m_missing->SetPosition(0.5f);
    m_missing->SetWeight(1.0f);
    m_missing->AddEventListener(&listener);
    m_missing->SetControlFlag();
    m_missing->Stop();
    EXPECT_EQ(m_missing->GetMixerInput(), -1);
    EXPECT_FALSE(m_spBase->IsActive(m_missing));
    EXPECT_EQ(m_missing->GetEaseValue(), 0.0f);
    EXPECT_EQ(m_missing->GetSpeed(), 0.0f);
    EXPECT_EQ(m_missing->GetNormalizedTime(), 0.0f);
    EXPECT_FALSE(m_missing->IsEasingIn());
    EXPECT_FALSE(m_missing->IsEasingOut());
    // No other sequence of the base layer was started, so a single input here would have come from
    // m_missing.
    EXPECT_EQ(m_spBase->GetMixer()->GetMixerInputCount(), 0);
}

} // namespace
