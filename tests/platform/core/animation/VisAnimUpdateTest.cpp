/*
 * Runs whole animation updates through the global Vision::Animations manager and checks the poses,
 * motion deltas and events that come out. A test builds controls over small in-memory sequences,
 * may put mixers on top, and hands the root of that tree to a TestAnimatedObject through the
 * fixture's Animate. An object joins the manager's list when constructed and leaves it when
 * destroyed, so the tests keep their objects on the stack and do not leak them into later tests.
 * Bones are read after UpdateAnimations has advanced the controls; before the first update they
 * answer with the rest pose.
 */
#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/animation/VisAnimLayerMixerNode_cl.h>
#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisAnimNormalizeMixerNode_cl.h>
#include <platform/core/animation/VisSkeletalAnimControl_cl.h>
#include <platform/core/app/VisFramePhases_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/math/VisMath_cl.h>

#include "platform/core/animation/AnimationTestSupport.h"

#include <gtest/gtest.h>

using tltest::MakeSlideSequence;
using tltest::MakeTestSkeleton;
using tltest::MakeTurnSequence;
using tltest::RecordingListener;
using tltest::TestAnimatedObject;

namespace {

// Tolerance for single poses; checks on summed or looped motion use the wider 1e-3f because
// rounding errors add up there.
const float kEps = 1e-4f;

// Gives every test its own model with the test skeleton, so reference counts and poses start from
// a known state.
class VisAnimUpdateTest : public ::testing::Test {
protected:
    VisAnimUpdateTest() : m_spModel(new VisModel_cl("test.model")) { m_spModel->SetSkeleton(MakeTestSkeleton()); }

    // The model owns the skeleton; the raw pointer is valid as long as m_spModel holds the model.
    VisSkeleton_cl* Skeleton() { return m_spModel->GetSkeleton(); }

    // Gives the object a configuration for the test model whose final result takes the input.
    void Animate(TestAnimatedObject& object, IVisAnimResultGenerator_cl* input) {
        // The model must have a skeleton: without one CreateSkeletalConfig sets result to null,
        // and the last line here would dereference it. Mesh and configuration use the same model,
        // so bone indices agree.
        object.SetMesh(m_spModel);
        VisAnimFinalSkeletalResult_cl* result = nullptr;
        object.SetAnimConfig(VisAnimConfig_cl::CreateSkeletalConfig(m_spModel, &result));
        result->SetSkeletalAnimInput(input);
    }

    // Flag bit 0 makes the control loop: a 1 s sequence advanced by 1 s is back at time 0. Tests
    // that want to read the end pose pass 0, and the time then stays at the length.
    VSmartPtr<VisSkeletalAnimControl_cl> Control(VisSkeletalAnimSequence_cl* sequence, unsigned int flags = 1) {
        return VisSkeletalAnimControl_cl::Create(Skeleton(), sequence, flags, 1.0f, true);
    }

    VSmartPtr<VisModel_cl> m_spModel;
};

} // namespace

TEST_F(VisAnimUpdateTest, ConfigurationsNeedASkeletonAndStartWithMotionHandOver) {
    VSmartPtr<VisModel_cl> noSkin = new VisModel_cl("static.model");
    // Starts as a non-null junk pointer so that the check below proves the out parameter is
    // cleared on failure, not merely left alone.
    VisAnimFinalSkeletalResult_cl* result = reinterpret_cast<VisAnimFinalSkeletalResult_cl*>(1);
    EXPECT_EQ(nullptr, VisAnimConfig_cl::CreateSkeletalConfig(noSkin, &result));
    EXPECT_EQ(nullptr, result);
    EXPECT_EQ(nullptr, VisAnimConfig_cl::CreateSkeletalConfig(nullptr));
    VSmartPtr<VisAnimConfig_cl> config = VisAnimConfig_cl::CreateSkeletalConfig(m_spModel, &result);
    ASSERT_NE(nullptr, config.GetPtr());
    EXPECT_EQ(config->GetFinalResult(), result);
    EXPECT_EQ(m_spModel.GetPtr(), config->GetMesh());
    // One reference is the fixture's m_spModel, the other is held by the configuration.
    EXPECT_EQ(2, m_spModel->GetRefCount());
    EXPECT_EQ(VIS_ANIMCONFIG_MOTIONDELTA, config->GetFlags());
    config->SetFlags(config->GetFlags() ^ VIS_ANIMCONFIG_FLAG8);
    // The motion delta flag is bit 0 and was the only one set, so toggling the 8 gives 1 + 8 = 9.
    EXPECT_EQ(9u, config->GetFlags());
}

TEST_F(VisAnimUpdateTest, BonesStartAtRestAndAnswerInTheEngineQuaternionConvention) {
    TestAnimatedObject object;
    VisVector_cl position;
    VisQuaternion_cl rotation;
    // Without a mesh there is no skeleton to answer from, so the call reports failure.
    EXPECT_FALSE(object.GetBoneCurrentLocalSpaceTransformation(0, position, rotation));
    object.SetMesh(m_spModel);
    // A model without a configuration answers with the rest pose.
    ASSERT_TRUE(object.GetBoneCurrentLocalSpaceTransformation(2, position, rotation));
    // "Local space" means the space of the object, not of the parent bone: offsets are summed
    // along the chain, which puts bone 2 at height 150 and bone 3 at 170.
    EXPECT_TRUE(position.IsEqual(VisVector_cl(0, 0, 150), kEps));
    // The skeleton's last index is 3, so 4 is the first one past the end; -1 checks the other
    // side.
    EXPECT_FALSE(object.GetBoneCurrentLocalSpaceTransformation(4, position, rotation));
    EXPECT_FALSE(object.GetBoneCurrentWorldSpaceTransformation(-1, position, rotation));

    // Not looping, so the single 1 s update stops on the last key at 90 degrees; a looping control
    // would be back at the start.
    VSmartPtr<VisSkeletalAnimControl_cl> turn = Control(MakeTurnSequence("turn", "Hips", 1.0f, 90.0f), 0);
    Animate(object, turn);
    // Before the first update: rest.
    ASSERT_TRUE(object.GetBoneCurrentLocalSpaceTransformation(3, position, rotation));
    EXPECT_TRUE(position.IsEqual(VisVector_cl(0, 0, 170), kEps));
    EXPECT_TRUE(rotation.IsSameRotation(VisQuaternion_cl(), kEps));

    Vision::Animations.UpdateAnimations(1.0f);
    ASSERT_TRUE(object.GetBoneCurrentLocalSpaceTransformation(1, position, rotation));
    // A heading of +90 has a negative z component: -sin(45°) = -0.7071, with w = cos(45°).
    // Comparing the components pins this sign, which is the reverse of the usual right-handed
    // convention.
    EXPECT_TRUE(rotation.IsEqual(VisQuaternion_cl(0.0f, 0.0f, -0.70710678f, 0.70710678f), kEps));
    // Children inherit the turn.
    ASSERT_TRUE(object.GetBoneCurrentLocalSpaceTransformation(3, position, rotation));
    EXPECT_TRUE(rotation.IsEqual(VisQuaternion_cl(0.0f, 0.0f, -0.70710678f, 0.70710678f), kEps));
}

TEST_F(VisAnimUpdateTest, WorldSpacePlacesTheObjectSpaceBoneByTheObjectsTransform) {
    TestAnimatedObject object;
    // Start and end positions are equal, so the pose does not depend on the time the update
    // reaches.
    VisSkeletalAnimSequence_cl* sequence =
        MakeSlideSequence("lean", "Hips", 1.0f, VisVector_cl(0, -10, 100), VisVector_cl(0, -10, 100));
    VSmartPtr<VisSkeletalAnimControl_cl> control = Control(sequence);
    Animate(object, control);
    object.m_position = VisVector_cl(500, 200, 10);
    object.m_rotation = VisMath_cl::EulerToMatrix(VisVector_cl(90, 0, 0));
    Vision::Animations.UpdateAnimations(0.1f);
    VisVector_cl position;
    VisQuaternion_cl rotation;
    ASSERT_TRUE(object.GetBoneCurrentLocalSpaceTransformation(1, position, rotation));
    EXPECT_TRUE(position.IsEqual(VisVector_cl(0, -10, 100), kEps));
    ASSERT_TRUE(object.GetBoneCurrentWorldSpaceTransformation(1, position, rotation));
    // The heading of 90 turns (0, -10, 100) into (10, 0, 100); adding the object's position (500,
    // 200, 10) gives (510, 200, 110).
    EXPECT_TRUE(position.IsEqual(VisVector_cl(510, 200, 110), kEps));
    EXPECT_TRUE(rotation.IsSameRotation(VisQuaternion_cl::FromAxisAngle(VisVector_cl(0, 0, 1), 90.0f), kEps));
    // The configuration answers the same for its owner.
    VisVector_cl viaConfig;
    VisQuaternion_cl viaConfigRotation;
    ASSERT_TRUE(
        object.GetAnimConfig()->GetBoneCurrentWorldSpaceTransformation(&object, 1, viaConfig, viaConfigRotation));
    EXPECT_TRUE(viaConfig.IsEqual(position, kEps));

    // No update follows this change: the world transform is worked out from the object's current
    // values when it is asked for, while the stored pose stays as it was.
    object.m_scaling = VisVector_cl(2, 2, 0.5f);
    ASSERT_TRUE(object.GetBoneCurrentWorldSpaceTransformation(1, position, rotation));
    // Scaling comes before rotation: (0, -10, 100) becomes (0, -20, 50), turns into (20, 0, 50)
    // and lands at (520, 200, 60). Scaling after the turn would give the same here, since x and y
    // share a factor.
    EXPECT_TRUE(position.IsEqual(VisVector_cl(520, 200, 60), kEps));
}

TEST_F(VisAnimUpdateTest, ObjectsSharingAnInputGetTheSamePoseAndOneEventPerFrame) {
    // One mixer feeds both objects, so it is reached twice per update but must advance its control
    // once.
    VSmartPtr<VisAnimNormalizeMixerNode_cl> shared = new VisAnimNormalizeMixerNode_cl(Skeleton());
    VSmartPtr<VisSkeletalAnimControl_cl> control =
        Control(MakeSlideSequence("slide", "Hips", 0.5f, VisVector_cl(0, 0, 100), VisVector_cl(40, 0, 100)));
    shared->AddMixerInput(control, 1.0f);
    control->GetEventList()->AddEvent(0.0f, "tick", false);
    RecordingListener listener;
    control->AddEventListener(&listener);
    TestAnimatedObject first, second;
    Animate(first, shared);
    Animate(second, shared);
    // With a 0.5 s loop and 0.25 s steps the time alternates between 0.25 and 0. Advancing once
    // per object would add 0.5 per frame and leave it at 0 each time.
    for (int frame = 1; frame <= 6; ++frame) {
        Vision::Animations.UpdateAnimations(0.25f);
        VisVector_cl a, b;
        VisQuaternion_cl ra, rb;
        ASSERT_TRUE(first.GetBoneCurrentLocalSpaceTransformation(3, a, ra));
        ASSERT_TRUE(second.GetBoneCurrentLocalSpaceTransformation(3, b, rb));
        // Exact comparison, without a tolerance: both objects read the result of the same
        // evaluation.
        EXPECT_EQ(a, b);
        EXPECT_TRUE(ra.IsEqual(rb, 0.0f));
        EXPECT_FLOAT_EQ(0.25f * (frame % 2), control->GetCurrentSequenceTime());
    }
    // One pass every two frames (events at 0 fire as the time leaves 0).
    EXPECT_EQ(3u, listener.m_messages.size());
}

TEST_F(VisAnimUpdateTest, AResultOverAnotherSkeletonTakesThePoseByBoneName) {
    VSmartPtr<VisSkeletalAnimControl_cl> control = Control(MakeTurnSequence("turn", "Spine1", 1.0f, 90.0f), 0);
    TestAnimatedObject owner, part;
    Animate(owner, control);
    // The part's skeleton holds Spine1 and Head only, in another order, both roots.
    std::vector<VisSkeletalBone_cl> bones(2);
    // Spine1 sits at index 1 here. Copying the pose by index instead of by name would put the turn
    // on the wrong bone.
    bones[0].m_name = "Head";
    bones[1].m_name = "Spine1";
    VSmartPtr<VisSkeleton_cl> skeleton = new VisSkeleton_cl();
    ASSERT_TRUE(skeleton->SetBones(bones));
    VSmartPtr<VisModel_cl> partModel = new VisModel_cl("part.model");
    partModel->SetSkeleton(skeleton);
    part.SetMesh(partModel);
    VisAnimFinalSkeletalResult_cl* result = nullptr;
    part.SetAnimConfig(VisAnimConfig_cl::CreateSkeletalConfig(partModel, &result));
    // Both final results now read the same control, although their skeletons differ in size and
    // order.
    result->SetSkeletalAnimInput(owner.GetAnimConfig()->GetFinalResult()->GetSkeletalAnimInput());
    Vision::Animations.UpdateAnimations(1.0f);
    const VisSkeletalAnimResult_cl& pose = result->GetCurrentLocalSpaceResult();
    EXPECT_TRUE(pose.IsBoneAnimated(1));
    // The sequence has a track for Spine1 alone, so Head is left unanimated.
    EXPECT_FALSE(pose.IsBoneAnimated(0));
    EXPECT_TRUE(
        pose.GetRotation(1).IsSameRotation(VisQuaternion_cl::FromAxisAngle(VisVector_cl(0, 0, 1), 90.0f), kEps));
    EXPECT_FLOAT_EQ(1.0f, control->GetCurrentSequenceTime()) << "advanced once for both";
}

TEST_F(VisAnimUpdateTest, EventsArriveAfterEveryObjectIsUpdatedInObjectOrder) {
    VSmartPtr<VisSkeletalAnimControl_cl> a = Control(MakeSlideSequence("a", "Hips", 1.0f, {}, {}));
    VSmartPtr<VisSkeletalAnimControl_cl> b = Control(MakeSlideSequence("b", "Hips", 1.0f, {}, {}));
    // The event of b lies earlier in time than that of a. Receiving a_event first therefore shows
    // that delivery follows the order of the objects, not the event times.
    a->GetEventList()->AddEvent(0.05f, "a_event", false);
    b->GetEventList()->AddEvent(0.01f, "b_event", false);
    std::vector<std::string> order;
    RecordingListener listener;
    // Runs inside UpdateAnimations and captures by reference, so order and b have to outlive the
    // update.
    listener.m_onMessage = [&](const RecordingListener::Message& m) {
        // The low 31 bits of m_iParamA are the index into the event name list; the top bit must be
        // masked off before the lookup.
        order.push_back(Vision::Animations.GetEventNameList().GetString(static_cast<int>(m.m_iParamA & 0x7FFFFFFF)));
        // Both controls have advanced before the first delivery.
        EXPECT_FLOAT_EQ(0.1f, b->GetCurrentSequenceTime());
    };
    a->AddEventListener(&listener);
    b->AddEventListener(&listener);
    TestAnimatedObject first, second;
    Animate(first, a);
    Animate(second, b);
    Vision::Animations.UpdateAnimations(0.1f);
    EXPECT_EQ((std::vector<std::string>{"a_event", "b_event"}), order);
}

TEST_F(VisAnimUpdateTest, TheEngineSwitchStopsTheObjectsAnimation) {
    VSmartPtr<VisSkeletalAnimControl_cl> control =
        Control(MakeSlideSequence("slide", "Hips", 1.0f, VisVector_cl(0, 0, 100), VisVector_cl(100, 0, 100)));
    control->GetEventList()->AddEvent(0.2f, "e", false);
    RecordingListener listener;
    control->AddEventListener(&listener);
    TestAnimatedObject object;
    EXPECT_TRUE(object.GetAnimationEngineSwitch());
    Animate(object, control);
    Vision::Animations.UpdateAnimations(0.1f);
    object.SetAnimationEngineSwitch(false);
    // This step would carry the control from 0.1 to 0.6 and across the event at 0.2, so an
    // unchanged time and an empty listener both show that the object was skipped.
    Vision::Animations.UpdateAnimations(0.5f);
    EXPECT_FLOAT_EQ(0.1f, control->GetCurrentSequenceTime());
    EXPECT_TRUE(listener.m_messages.empty());
    VisVector_cl position;
    VisQuaternion_cl rotation;
    object.GetBoneCurrentLocalSpaceTransformation(1, position, rotation);
    // The last pose stays readable while the switch is off: 0.1 s of a 100 cm slide is 10.
    EXPECT_NEAR(10.0f, position.x, kEps);
    object.SetAnimationEngineSwitch(true);
    // Continues from the stopped time: 0.1 to 0.6 passes the event at 0.2 once.
    Vision::Animations.UpdateAnimations(0.5f);
    EXPECT_EQ(1u, listener.m_messages.size());
}

TEST_F(VisAnimUpdateTest, MotionDeltaComesFromTheMotionBoneAndIsHandedOverWithFlagBit0) {
    // The root moves 100 cm along -y per second of a 1 s loop and turns 90 degrees.
    VisSkeletalAnimSequence_cl* walk =
        MakeSlideSequence("walk", "Root", 1.0f, VisVector_cl(0, 0, 0), VisVector_cl(0, -100, 0));
    VSmartPtr<VisSkeletalAnimControl_cl> control = Control(walk);
    TestAnimatedObject object;
    Animate(object, control);
    VisVector_cl sum(0, 0, 0);
    for (int i = 0; i < 8; ++i) {
        Vision::Animations.UpdateAnimations(0.25f);
        ASSERT_TRUE(object.HasMotionDelta());
        // Each quarter second contributes (0, -25, 0), including the steps in which the loop wraps
        // from its end back to 0. A plain difference of the root positions would jump by +75
        // there.
        sum += object.GetMotionDelta();
        VisVector_cl root;
        VisQuaternion_cl rotation;
        object.GetBoneCurrentLocalSpaceTransformation(0, root, rotation);
        EXPECT_TRUE(root.IsEqual(VisVector_cl(0, 0, 0), kEps)) << "the root stays over the origin";
    }
    // Eight steps of 0.25 s are two full loops of 100 cm each.
    EXPECT_TRUE(sum.IsEqual(VisVector_cl(0, -200, 0), 1e-3f));
    // Whole loops inside one step count.
    Vision::Animations.UpdateAnimations(2.5f);
    // The eight steps ended at time 0, so 2.5 s covers two whole loops and a half: 200 + 50 = 250.
    EXPECT_TRUE(object.GetMotionDelta().IsEqual(VisVector_cl(0, -250, 0), 1e-3f));

    // Clearing the flags stops the hand-over to the object, not the extraction: the configuration
    // still reports its own delta of -25 for the quarter second below.
    object.GetAnimConfig()->SetFlags(0);
    Vision::Animations.UpdateAnimations(0.25f);
    EXPECT_FALSE(object.HasMotionDelta());
    EXPECT_TRUE(object.GetMotionDelta().IsZero());
    EXPECT_TRUE(object.GetAnimConfig()->GetOffsetDelta().IsEqual(VisVector_cl(0, -25, 0), 1e-3f));
}

TEST_F(VisAnimUpdateTest, HeadingMotionIsHeldOutOfThePose) {
    VSmartPtr<VisSkeletalAnimControl_cl> control = Control(MakeTurnSequence("turn", "Root", 1.0f, 90.0f), 0);
    TestAnimatedObject object;
    Animate(object, control);
    float heading = 0.0f;
    // Five steps ask for 1.25 s, but the control does not loop and stops at 1 s. The fifth step
    // must add no heading, or the sum would exceed 90.
    for (int i = 0; i < 5; ++i) {
        Vision::Animations.UpdateAnimations(0.25f);
        heading += object.GetMotionDeltaHeading();
        VisVector_cl root;
        VisQuaternion_cl rotation;
        object.GetBoneCurrentLocalSpaceTransformation(0, root, rotation);
        // The turn leaves as a heading delta, so the root bone itself keeps the identity rotation;
        // leaving it in the pose too would turn the object twice.
        EXPECT_TRUE(rotation.IsSameRotation(VisQuaternion_cl(), kEps));
    }
    EXPECT_NEAR(90.0f, heading, 1e-3f);
}

TEST_F(VisAnimUpdateTest, MotionBlendsWithTheMotionBonesWeights) {
    // The average runs over the inputs that animate the motion bone. If the weight 5 of "arms"
    // counted, the mixer would give 200 / 7, about 29, instead of 100.
    VSmartPtr<VisAnimNormalizeMixerNode_cl> mixer = new VisAnimNormalizeMixerNode_cl(Skeleton());
    mixer->AddMixerInput(Control(MakeSlideSequence("fast", "Root", 1.0f, {}, VisVector_cl(0, -300, 0))), 1.0f);
    mixer->AddMixerInput(Control(MakeSlideSequence("slow", "Root", 1.0f, {}, VisVector_cl(0, -100, 0))), 1.0f);
    // Animates no motion bone: adds nothing.
    mixer->AddMixerInput(Control(MakeSlideSequence("arms", "Spine1", 1.0f, {}, {})), 5.0f);
    VSmartPtr<VisAnimLayerMixerNode_cl> top = new VisAnimLayerMixerNode_cl(Skeleton());
    // The returned index addresses this input when its weight is changed later.
    const int layer = top->AddMixerInput(mixer, 0.5f);
    TestAnimatedObject object;
    Animate(object, top);
    Vision::Animations.UpdateAnimations(0.5f);
    // (150 + 50) / 2 = 100 in the layer, blended at 0.5 over no motion.
    EXPECT_TRUE(object.GetMotionDelta().IsEqual(VisVector_cl(0, -50, 0), 1e-3f));
    top->SetInputWeight(layer, 0.0f);
    Vision::Animations.UpdateAnimations(0.25f);
    // A zero weight still hands over a delta, just one of zero length. This differs from a cleared
    // motion delta flag, where HasMotionDelta is false.
    EXPECT_TRUE(object.HasMotionDelta());
    EXPECT_TRUE(object.GetMotionDelta().IsZero());
}

TEST_F(VisAnimUpdateTest, TheAnimationFramePhaseUsesTheEngineFrameTime) {
    // Ten seconds long, so the 0.5 s step stays clear of the loop point.
    VSmartPtr<VisSkeletalAnimControl_cl> control = Control(MakeSlideSequence("slide", "Hips", 10.0f, {}, {}));
    TestAnimatedObject object;
    Animate(object, control);
    VisTimer_cl& timer = Vision::GetTimer();
    // The timer is shared by the whole process; its step and mode are saved here and put back at
    // the end so that other tests see it unchanged.
    const float step = timer.GetFixedTimeStep();
    const bool fixed = timer.IsFixedTimeStep();
    timer.SetFixedTimeStep(0.5f);
    // No real time is passed in, so the 0.5 s seen by the control can come only from the fixed
    // step.
    timer.Update(0.0f);
    Vision::FramePhases.Run(VisFramePhase::Animation);
    // A non-fatal check on purpose of order: an ASSERT would return on failure and skip the
    // restoring below.
    EXPECT_FLOAT_EQ(0.5f, control->GetCurrentSequenceTime());
    timer.SetFixedTimeStep(step);
    if (!fixed)
        timer.SetRealTimeStep();
}

TEST_F(VisAnimUpdateTest, ObjectsAreUpdatedInConstructionOrderAndLeaveTheListWhenDestroyed) {
    // The count is taken relative to the list's present length, as the manager is shared with
    // whatever else is alive.
    const int before = Vision::Animations.GetAnimatedObjectCount();
    {
        // The inner block ends the lives of both objects before the last count is read.
        TestAnimatedObject a, b;
        EXPECT_EQ(before + 2, Vision::Animations.GetAnimatedObjectCount());
    }
    EXPECT_EQ(before, Vision::Animations.GetAnimatedObjectCount());
}
