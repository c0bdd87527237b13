/*
 * Checks how mixers weight, ease and mask their inputs and which pose comes out. UpdateState()
 * moves a mixer's clock and with it the eases; UpdateForFrame() with a frame context produces the
 * pose that GetCurrentResult() returns. Most inputs are controls standing at a fixed position, so
 * the expected numbers depend on the weights alone. The normalize mixer averages its inputs per
 * bone, while the layer mixer stacks them in index order over the rest pose. Eases are driven
 * through the interface that both kinds share.
 */
#include <platform/core/animation/VisAnimFrameContext_cl.h>
#include <platform/core/animation/VisAnimLayerMixerNode_cl.h>
#include <platform/core/animation/VisAnimNormalizeMixerNode_cl.h>
#include <platform/core/animation/VisSkeletalAnimControl_cl.h>

#include "platform/core/animation/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using tltest::MakeSlideSequence;
using tltest::MakeTestSkeleton;
using tltest::MakeTurnSequence;

namespace {

const float kEps = 1e-5f;

class VisAnimMixerTest : public ::testing::Test {
protected:
    VisAnimMixerTest() : m_spSkeleton(MakeTestSkeleton()) {}

    // A paused control holding the pose of the sequence at the given position.
    VSmartPtr<VisSkeletalAnimControl_cl> Hold(VisSkeletalAnimSequence_cl* sequence, float position) {
        // Created without playing, so an evaluation cannot move it away from the position set
        // below: 0 is the start of the clip and 1 its end.
        VSmartPtr<VisSkeletalAnimControl_cl> control =
            VisSkeletalAnimControl_cl::Create(m_spSkeleton, sequence, 0, 1.0f, false);
        control->SetCurrentSequencePosition(position);
        return control;
    }

    // Each call uses a new frame number, because a node advances only once per number. The time
    // step is 0, so a pose can be evaluated again after a weight change without moving any clock.
    void Evaluate(IVisAnimResultGenerator_cl* node) {
        VisAnimFrameContext_cl context(++m_uiFrame, 0.0f);
        node->UpdateForFrame(context);
    }

    VSmartPtr<VisSkeleton_cl> m_spSkeleton;
    // Only has to differ from one frame to the next; it is incremented before use, so the first
    // frame is 1001.
    uint64_t m_uiFrame = 1000;
};

} // namespace

TEST_F(VisAnimMixerTest, EasesFollowTheMixerClock) {
    struct Case {
        const char* name;
        std::function<void(IVisAnimMixerNode_cl&, int)> start;
        std::vector<std::pair<float, float>> stepsAndValues; // time step, value after it
        bool easingAfter;
    };
    // The last four arguments of SetEaseIn() are delay, duration, start value and end value.
    // EaseIn() and EaseOut() take a duration and whether to start from the current value. From the
    // weight 0.6, an ease out over 1.0 is at 0.3 after 0.5, and an ease in over 2.0 is at 0.8
    // after 1.0. The delayed ease holds 0.2 until 1.0 and is half way, at 0.6, after 1.5.
    const Case cases[] = {
        {"ease in over 0.5",
         [](IVisAnimMixerNode_cl& m, int i) { m.SetEaseIn(i, 1, 0, 0.5f, 0, 1); },
         {{0.25f, 0.5f}, {0.25f, 1.0f}},
         false},
        {"ease out from current",
         [](IVisAnimMixerNode_cl& m, int i) { m.EaseOut(i, 1.0f, true); },
         {{0.5f, 0.3f}, {0.5f, 0.0f}},
         false},
        {"ease out from 1",
         [](IVisAnimMixerNode_cl& m, int i) { m.EaseOut(i, 1.0f, false); },
         {{0.0f, 1.0f}, {0.25f, 0.75f}},
         true},
        {"ease in from current",
         [](IVisAnimMixerNode_cl& m, int i) { m.EaseIn(i, 2.0f, true); },
         {{1.0f, 0.8f}, {2.0f, 1.0f}},
         false},
        {"ease in from 0", [](IVisAnimMixerNode_cl& m, int i) { m.EaseIn(i, 2.0f, false); }, {{1.0f, 0.5f}}, true},
        {"delayed ease holds its start",
         [](IVisAnimMixerNode_cl& m, int i) { m.SetEaseIn(i, 1, 1.0f, 1.0f, 0.2f, 1); },
         {{0.5f, 0.2f}, {1.0f, 0.6f}, {0.5f, 1.0f}},
         false},
        {"zero time completes in the call",
         [](IVisAnimMixerNode_cl& m, int i) { m.SetEaseIn(i, 1, 0, 0, 0, 0.7f); },
         {{0.0f, 0.7f}},
         false},
        {"zero-time ease out", [](IVisAnimMixerNode_cl& m, int i) { m.EaseOut(i, 0.0f, true); }, {{0.0f, 0.0f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VSmartPtr<VisAnimNormalizeMixerNode_cl> mixer = new VisAnimNormalizeMixerNode_cl(m_spSkeleton);
        mixer->UpdateState(3.0f); // the clock does not start at 0
        // This input gets no ease and must still be at 1 in the end, which shows that an ease
        // touches only the index it was given.
        mixer->AddMixerInput(Hold(MakeSlideSequence("a", "Hips", 1, {}, {}), 0), 1.0f);
        // The 0.6 is the current value from which the "from current" cases start.
        const int index = mixer->AddMixerInput(Hold(MakeSlideSequence("b", "Hips", 1, {}, {}), 0), 0.6f);
        c.start(*mixer, index);
        for (const auto& step : c.stepsAndValues) {
            // A step of 0 reads the value before any time has passed: "ease out from 1" must show
            // 1.0 then, not the old 0.6.
            mixer->UpdateState(step.first);
            EXPECT_NEAR(step.second, mixer->GetEaseValue(index), kEps) << "after a step of " << step.first;
        }
        const bool easing = mixer->IsEasingIn(index) || mixer->IsEasingOut(index);
        EXPECT_EQ(c.easingAfter, easing);
        // An ease that has finished or was never set reads as -1 in all four fields, so the cases
        // that only ease out are checked here as well.
        if (!mixer->IsEasingIn(index)) {
            const VisAnimEaseState_cl state = mixer->GetEaseInState(index);
            EXPECT_EQ(-1.0f, state.m_fStartTime);
            EXPECT_EQ(-1.0f, state.m_fEndTime);
            EXPECT_EQ(-1.0f, state.m_fStartValue);
            EXPECT_EQ(-1.0f, state.m_fEndValue);
        }
        EXPECT_EQ(1.0f, mixer->GetEaseValue(0));
    }
}

TEST_F(VisAnimMixerTest, AnEaseWithoutDurationCompletesInsideTheCall) {
    // A duration of 0 or below counts as already over, so the value goes straight to the end
    // value: 0.7 in the first row, without showing 0.1.
    const struct {
        const char* name;
        std::function<void(IVisAnimMixerNode_cl&, int)> start;
        float value;
    } cases[] = {
        {"set ease in", [](IVisAnimMixerNode_cl& m, int i) { m.SetEaseIn(i, 1, 0, 0, 0.1f, 0.7f); }, 0.7f},
        {"set ease out, negative", [](IVisAnimMixerNode_cl& m, int i) { m.SetEaseOut(i, 1, 0, -1, 1, 0.2f); }, 0.2f},
        {"ease in", [](IVisAnimMixerNode_cl& m, int i) { m.EaseIn(i, 0.0f, true); }, 1.0f},
        {"ease out", [](IVisAnimMixerNode_cl& m, int i) { m.EaseOut(i, 0.0f, false); }, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The eases above run on the normalize mixer; the layer mixer has to behave the same way.
        VSmartPtr<VisAnimLayerMixerNode_cl> mixer = new VisAnimLayerMixerNode_cl(m_spSkeleton);
        mixer->UpdateState(1.5f);
        const int index = mixer->AddMixerInput(Hold(MakeSlideSequence("a", "Hips", 1, {}, {}), 0), 0.4f);
        c.start(*mixer, index);
        // No state update in between: the per-frame "faded and not easing" check must see the end value.
        EXPECT_EQ(c.value, mixer->GetEaseValue(index));
        EXPECT_FALSE(mixer->IsEasingIn(index));
        EXPECT_FALSE(mixer->IsEasingOut(index));
    }
}

TEST_F(VisAnimMixerTest, EaseRecordsHoldTheirFourValuesOnTheClock) {
    VSmartPtr<VisAnimLayerMixerNode_cl> mixer = new VisAnimLayerMixerNode_cl(m_spSkeleton);
    mixer->UpdateState(2.0f);
    const int index = mixer->AddMixerInput(Hold(MakeSlideSequence("a", "Hips", 1, {}, {}), 0), 0.25f);
    // The record holds times on the mixer's clock, which stands at 2.0: the delay of 0.5 gives the
    // start 2.5, and the duration of 1.0 gives the end 3.5.
    mixer->SetEaseIn(index, 1, 0.5f, 1.0f, 0.25f, 1.0f);
    const VisAnimEaseState_cl state = mixer->GetEaseInState(index);
    EXPECT_FLOAT_EQ(2.5f, state.m_fStartTime);
    EXPECT_FLOAT_EQ(3.5f, state.m_fEndTime);
    EXPECT_FLOAT_EQ(0.25f, state.m_fStartValue);
    EXPECT_FLOAT_EQ(1.0f, state.m_fEndValue);
    EXPECT_TRUE(mixer->IsEasingIn(index));
    EXPECT_FALSE(mixer->IsEasingOut(index));

    // A new ease of the same kind replaces it; the other kind is left alone.
    mixer->SetEaseOut(index, 1, 0, 4.0f, 1.0f, 0.0f);
    // The clock is still at 2.0, so the new ease in ends at 3.0 instead of 3.5, while the ease out
    // keeps its end at 6.0.
    mixer->SetEaseIn(index, 1, 0, 1.0f, 0.0f, 0.5f);
    EXPECT_TRUE(mixer->IsEasingIn(index));
    EXPECT_TRUE(mixer->IsEasingOut(index));
    EXPECT_FLOAT_EQ(3.0f, mixer->GetEaseInState(index).m_fEndTime);
    EXPECT_FLOAT_EQ(6.0f, mixer->GetEaseOutState(index).m_fEndTime);

    // Removing an ease leaves the value where it is; a 0 step settles nothing early.
    mixer->UpdateState(0.5f);
    // Both eases are running at this point. The test does not fix which of them sets the value,
    // only that the value outlives their removal.
    const float value = mixer->GetEaseValue(index);
    mixer->RemoveEaseIn(index);
    mixer->RemoveEaseOut(index);
    mixer->UpdateState(0.0f);
    EXPECT_FLOAT_EQ(value, mixer->GetEaseValue(index));
    EXPECT_FALSE(mixer->IsEasingIn(index));
}

TEST_F(VisAnimMixerTest, SetInputWeightCancelsRunningEases) {
    VSmartPtr<VisAnimNormalizeMixerNode_cl> mixer = new VisAnimNormalizeMixerNode_cl(m_spSkeleton);
    const int index = mixer->AddMixerInput(Hold(MakeSlideSequence("a", "Hips", 1, {}, {}), 0), 0.0f);
    mixer->EaseIn(index, 1.0f, true);
    mixer->SetEaseOut(index, 1, 0, 2.0f, 1, 0);
    mixer->UpdateState(0.25f);
    // A weight set directly has to last: if either ease survived, the update of 1.0 below would
    // overwrite the 0.4.
    mixer->SetInputWeight(index, 0.4f);
    EXPECT_FALSE(mixer->IsEasingIn(index));
    EXPECT_FALSE(mixer->IsEasingOut(index));
    mixer->UpdateState(1.0f);
    EXPECT_FLOAT_EQ(0.4f, mixer->GetEaseValue(index));
}

TEST_F(VisAnimMixerTest, IndicesStayStableAndBadIndicesDoNothing) {
    VSmartPtr<VisAnimNormalizeMixerNode_cl> mixer = new VisAnimNormalizeMixerNode_cl(m_spSkeleton);
    VSmartPtr<VisSkeletalAnimControl_cl> a = Hold(MakeSlideSequence("a", "Hips", 1, {}, {}), 0);
    VSmartPtr<VisSkeletalAnimControl_cl> b = Hold(MakeSlideSequence("b", "Hips", 1, {}, {}), 0);
    VSmartPtr<VisSkeletalAnimControl_cl> c = Hold(MakeSlideSequence("c", "Hips", 1, {}, {}), 0);
    EXPECT_EQ(0, mixer->AddMixerInput(a, 0.1f));
    EXPECT_EQ(1, mixer->AddMixerInput(b, 0.2f));
    EXPECT_EQ(2, mixer->AddMixerInput(c, 0.3f));
    // A null input is refused with -1 instead of an index.
    EXPECT_EQ(-1, mixer->AddMixerInput(nullptr, 1.0f));
    EXPECT_EQ(1, b->GetParentCount());
    // Removal leaves a gap and does not shift the later inputs: the third one is still found at 2,
    // so indices kept by callers stay valid.
    EXPECT_TRUE(mixer->RemoveMixerInput(1));
    EXPECT_EQ(0, b->GetParentCount());
    EXPECT_FLOAT_EQ(0.1f, mixer->GetEaseValue(0));
    EXPECT_FLOAT_EQ(0.3f, mixer->GetEaseValue(2));
    EXPECT_EQ(c.GetPtr(), mixer->GetMixerInput(2));

    // -1 lies before the range, 1 is the slot just emptied and 7 lies beyond the end. Setters
    // ignore such an index, and getters answer with 0, false, null or a record of -1.
    for (int bad : {-1, 1, 7}) {
        SCOPED_TRACE(bad);
        mixer->SetInputWeight(bad, 1.0f);
        mixer->EaseIn(bad, 1.0f, true);
        mixer->SetEaseOut(bad, 1, 0, 1, 1, 0);
        mixer->ApplyPerBoneWeightingMask(bad, 0, nullptr);
        EXPECT_EQ(0.0f, mixer->GetEaseValue(bad));
        EXPECT_FALSE(mixer->IsEasingIn(bad));
        EXPECT_FALSE(mixer->IsEasingOut(bad));
        EXPECT_EQ(-1.0f, mixer->GetEaseInState(bad).m_fStartTime);
        EXPECT_FALSE(mixer->RemoveMixerInput(bad));
        EXPECT_EQ(nullptr, mixer->GetMixerInput(bad));
    }
    // Releases the remaining inputs, so their parent counts drop to 0 while the controls live on
    // through the test's pointers.
    mixer->CleanUp();
    EXPECT_EQ(0, a->GetParentCount());
    EXPECT_EQ(0, c->GetParentCount());
    EXPECT_EQ(0, mixer->GetMixerInputCount());
}

// Weights are normalized per bone, over just the inputs that animate it. Hips gets (1 * 0 + 3 *
// 100) / 4 = 75 in x, and Spine1 the middle of 0 and 90 degrees. Dividing by the sum of all
// weights, 6, would pull Hips to 50.
TEST_F(VisAnimMixerTest, NormalizeMixerAveragesTheInputsThatAnimateEachBone) {
    VSmartPtr<VisAnimNormalizeMixerNode_cl> mixer = new VisAnimNormalizeMixerNode_cl(m_spSkeleton);
    mixer->AddMixerInput(Hold(MakeSlideSequence("a", "Hips", 1, {0, 0, 100}, {100, 0, 100}), 0.0f), 1.0f);
    mixer->AddMixerInput(Hold(MakeSlideSequence("b", "Hips", 1, {0, 0, 100}, {100, 0, 100}), 1.0f), 3.0f);
    mixer->AddMixerInput(Hold(MakeTurnSequence("c", "Spine1", 1, 90), 0.0f), 1.0f);
    mixer->AddMixerInput(Hold(MakeTurnSequence("d", "Spine1", 1, 90), 1.0f), 1.0f);
    // Weight 0 takes no part.
    mixer->AddMixerInput(Hold(MakeSlideSequence("e", "Hips", 1, {500, 0, 0}, {500, 0, 0}), 0.0f), 0.0f);
    Evaluate(mixer);
    const VisSkeletalAnimResult_cl& pose = mixer->GetCurrentResult();
    EXPECT_TRUE(pose.GetTranslation(1).IsEqual(VisVector_cl(75, 0, 100), 1e-3f));
    EXPECT_TRUE(
        pose.GetRotation(2).IsSameRotation(VisQuaternion_cl::FromAxisAngle(VisVector_cl(0, 0, 1), 45.0f), 1e-4f));
    EXPECT_TRUE(pose.IsBoneAnimated(1));
    EXPECT_TRUE(pose.IsBoneAnimated(2));
    // Bones that no input animates are reported as such, so a node further up can leave them
    // alone.
    EXPECT_FALSE(pose.IsBoneAnimated(0));
    EXPECT_FALSE(pose.IsBoneAnimated(3));
}

// Each layer moves the result so far towards its own pose by its weight, so order matters: the
// second layer, at full weight, hides the first one completely.
TEST_F(VisAnimMixerTest, LayerMixerBlendsOverTheRestPoseInIndexOrder) {
    VSmartPtr<VisAnimLayerMixerNode_cl> mixer = new VisAnimLayerMixerNode_cl(m_spSkeleton);
    mixer->AddMixerInput(Hold(MakeSlideSequence("a", "Hips", 1, {100, 0, 100}, {100, 0, 100}), 0.0f), 0.5f);
    mixer->AddMixerInput(Hold(MakeSlideSequence("b", "Hips", 1, {0, 100, 100}, {0, 100, 100}), 0.0f), 2.0f);
    // No earlier layer animates Spine1, so this one starts from the rest rotation, and half the
    // way to 90 degrees gives 45.
    const int turn = mixer->AddMixerInput(Hold(MakeTurnSequence("c", "Spine1", 1, 90), 1.0f), 0.5f);
    Evaluate(mixer);
    const VisSkeletalAnimResult_cl& pose = mixer->GetCurrentResult();
    // 0.5 of the way to (100, 0, 100), then all the way (weight clamped to 1) to (0, 100, 100).
    EXPECT_TRUE(pose.GetTranslation(1).IsEqual(VisVector_cl(0, 100, 100), 1e-3f));
    EXPECT_TRUE(
        pose.GetRotation(2).IsSameRotation(VisQuaternion_cl::FromAxisAngle(VisVector_cl(0, 0, 1), 45.0f), 1e-4f));
    // No layer animates this bone, so it keeps its rest translation.
    EXPECT_TRUE(pose.GetTranslation(3).IsEqual(VisVector_cl(0, 0, 20), kEps));
    // At weight 0 the layer drops out and the bone returns to its rest rotation; nothing of the
    // previous frame may remain.
    mixer->SetInputWeight(turn, 0.0f);
    Evaluate(mixer);
    EXPECT_TRUE(mixer->GetCurrentResult().GetRotation(2).IsSameRotation(VisQuaternion_cl(), kEps));
}

TEST_F(VisAnimMixerTest, LayerMaskedAtSpine1MovesOnlySpine1AndItsDescendants) {
    VisSkeletalAnimSequence_cl* everything = new VisSkeletalAnimSequence_cl("all");
    // All four bones get a track, so only the mask can keep Root and Hips still.
    for (const char* bone : {"Root", "Hips", "Spine1", "Head"}) {
        VisSkeletalAnimTrack_cl track;
        track.m_boneName = bone;
        const VisQuaternion_cl turned = VisQuaternion_cl::FromAxisAngle(VisVector_cl(0, 0, 1), 90.0f);
        // The same rotation at both ends makes the pose independent of the position at which it is
        // held.
        track.m_rotation = tltest::RotationKeys({0.0f, 1.0f}, {turned, turned});
        everything->AddTrack(track);
    }
    VSmartPtr<VisAnimLayerMixerNode_cl> top = new VisAnimLayerMixerNode_cl(m_spSkeleton);
    VSmartPtr<VisAnimNormalizeMixerNode_cl> layer = new VisAnimNormalizeMixerNode_cl(m_spSkeleton);
    layer->AddMixerInput(Hold(everything, 0.0f), 1.0f);
    // A mixer can itself be the input of another mixer; the mask then applies to its whole blended
    // pose.
    const int input = top->AddMixerInput(layer, 1.0f);
    // Preset to 0, because SetBoneWeightRecursive() writes only the given bone and its
    // descendants.
    std::vector<float> weights(m_spSkeleton->GetBoneCount(), 0.0f);
    m_spSkeleton->SetBoneWeightRecursive(1.0f, m_spSkeleton->GetBoneIndexByName("Spine1"), weights.data());
    EXPECT_EQ((std::vector<float>{0, 0, 1, 1}), weights);
    top->ApplyPerBoneWeightingMask(input, m_spSkeleton->GetBoneCount(), weights.data());
    Evaluate(top);
    const VisQuaternion_cl turned = VisQuaternion_cl::FromAxisAngle(VisVector_cl(0, 0, 1), 90.0f);
    const VisSkeletalAnimResult_cl& pose = top->GetCurrentResult();
    EXPECT_TRUE(pose.GetRotation(0).IsSameRotation(VisQuaternion_cl(), kEps));
    EXPECT_TRUE(pose.GetRotation(1).IsSameRotation(VisQuaternion_cl(), kEps));
    EXPECT_TRUE(pose.GetRotation(2).IsSameRotation(turned, kEps));
    // Head shows a single turn of 90 degrees although Spine1 is turned too, so these rotations are
    // relative to the parent bone.
    EXPECT_TRUE(pose.GetRotation(3).IsSameRotation(turned, kEps));

    // Weights are clamped; bones beyond the mask's count get 1.
    const float partial[] = {-2.0f, 0.5f};
    // This replaces the earlier mask: bone 1 goes from 0 to 0.5. The -2 is raised to 0, and bone 3
    // lies beyond the two entries.
    top->ApplyPerBoneWeightingMask(input, 2, partial);
    EXPECT_EQ(0.0f, top->GetEffectiveWeight(input, 0));
    EXPECT_EQ(0.5f, top->GetEffectiveWeight(input, 1));
    EXPECT_EQ(1.0f, top->GetEffectiveWeight(input, 3));
    // The effective weight is the input's weight times the mask entry: 0.5 * 0.5 = 0.25.
    top->SetInputWeight(input, 0.5f);
    EXPECT_EQ(0.25f, top->GetEffectiveWeight(input, 1));
}

TEST_F(VisAnimMixerTest, SharedNodesAdvanceOncePerFrame) {
    // The clip is 10 seconds long, so a control advanced too often would show a later time and not
    // be held back at the end.
    VSmartPtr<VisSkeletalAnimControl_cl> control =
        VisSkeletalAnimControl_cl::Create(m_spSkeleton, MakeSlideSequence("a", "Hips", 10, {}, {}), 0, 1.0f, true);
    VSmartPtr<VisAnimNormalizeMixerNode_cl> first = new VisAnimNormalizeMixerNode_cl(m_spSkeleton);
    VSmartPtr<VisAnimNormalizeMixerNode_cl> second = new VisAnimNormalizeMixerNode_cl(m_spSkeleton);
    first->AddMixerInput(control, 1.0f);
    second->AddMixerInput(control, 1.0f);
    // One context serves all three updates, since its frame number is what marks them as the same
    // frame.
    VisAnimFrameContext_cl context(++m_uiFrame, 0.5f);
    first->UpdateForFrame(context);
    second->UpdateForFrame(context);
    // Reaches the control for the third time in this frame. Only the first visit may add the 0.5;
    // counting each one would give 1.5.
    first->UpdateForFrame(context);
    EXPECT_FLOAT_EQ(0.5f, control->GetCurrentSequenceTime());
}
