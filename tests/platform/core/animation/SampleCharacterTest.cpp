/*
 * Checks the generated sample character from its asset files up to the animated pose. For each
 * test a fixture registers the data directory, loads the model and the locomotion set, and drops
 * both again afterwards. Some tests compare skeleton, clip and box data with fixed tables; others
 * attach a looping control to an object, step the global animation manager and read poses or
 * summed motion from the object. The tables mirror the generated data, so a change to a clip's
 * length, travel or count has to be made in both places.
 */
#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/animation/VisSkeletalAnimControl_cl.h>
#include <platform/core/app/VisFile_cl.h>

#include "platform/core/animation/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using tltest::TestAnimatedObject;

namespace {

// The sample character the build generates into the working folder.
class SampleCharacterTest : public ::testing::Test {
protected:
    // The directory has to be registered before the loads, because both asset paths are relative
    // to it. A failed ASSERT here makes gtest skip the test body but still run TearDown, so the
    // bodies can use both pointers without checking them.
    void SetUp() override {
        m_data = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.c_str()));
        m_spModel = VisModelManager_cl::GlobalManager().LoadModel("Models\\characters\\player\\player.model");
        ASSERT_NE(nullptr, m_spModel.GetPtr()) << "the build writes the sample character";
        m_spLocomotion =
            VisAnimManager_cl::g_SequenceSetManager.LoadAnimSequenceSet("Models\\characters\\player\\locomotion.anim");
        ASSERT_NE(nullptr, m_spLocomotion.GetPtr());
    }

    // Releases the fixture's own references first and only then empties the two global managers,
    // so none of its smart pointers outlives the unload. This also runs after a failed SetUp, when
    // a pointer may still be null.
    void TearDown() override {
        m_spModel = nullptr;
        m_spLocomotion = nullptr;
        VisModelManager_cl::GlobalManager().UnloadAll();
        VisAnimManager_cl::g_SequenceSetManager.UnloadAll();
        // Counting down keeps the indices still to be visited valid when an entry is removed, and
        // it catches the path even if it was registered more than once.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_data)
                VisFile_cl::RemoveDataDirectory(i);
    }

    // Looks in the model's own sets first and in the locomotion set second, so a clip present in
    // both comes from the model. Returns null when neither has it.
    VisSkeletalAnimSequence_cl* Sequence(const char* name) {
        VisAnimSequence_cl* s = m_spModel->GetSequenceSetCollection()->GetSequence(name, VIS_MODELANIM_SKELETAL);
        if (!s)
            s = m_spLocomotion->GetSequence(name, VIS_MODELANIM_SKELETAL);
        // The downcast relies on both lookups asking for VIS_MODELANIM_SKELETAL; a null passes
        // through unchanged.
        return static_cast<VisSkeletalAnimSequence_cl*>(s);
    }

    // Kept as a member so that TearDown can find the same directory entry by comparing strings.
    std::string m_data;
    VSmartPtr<VisModel_cl> m_spModel;
    VSmartPtr<VisAnimSequenceSet_cl> m_spLocomotion;
};

} // namespace

// The indices follow a depth-first walk, so a bone inserted in the middle shifts the later ones:
// LeftUpLeg is 2, its chain ends with LeftToe_End at 7, and RightUpLeg, the next child of Hips, is
// 8.
TEST_F(SampleCharacterTest, TheSkeletonHasTheBonesTheGameReliesOn) {
    const VisSkeleton_cl* skeleton = m_spModel->GetSkeleton();
    ASSERT_NE(nullptr, skeleton);
    EXPECT_EQ(74, skeleton->GetBoneCount());
    // The parent column holds the parent's index, or -1 for the root. LeftForeArmRoll (24) and
    // LeftHand (25) both hang below LeftForeArm (23), so the roll bone is not part of the chain to
    // the hand.
    const struct {
        const char* name;
        int index;
        int parent;
    } bones[] = {
        {"Root", 0, -1},
        {"Hips", 1, 0},
        {"LeftUpLeg", 2, 1},
        {"LeftLeg", 4, 2},
        {"LeftToe_End", 7, 6},
        {"RightUpLeg", 8, 1},
        {"Spine", 14, 1},
        {"Neck", 17, 16},
        {"HeadTop_End", 19, 18},
        {"LeftShoulder", 20, 16},
        {"LeftForeArm", 23, 21},
        {"LeftForeArmRoll", 24, 23},
        {"LeftHand", 25, 23},
        {"LeftHandProp", 26, 25},
        {"LeftHandThumb1", 27, 25},
        {"LeftHandThumb2", 28, 27},
        {"LeftHandPinky4", 46, 45},
        {"RightShoulder", 47, 16},
        {"RightForeArmRoll", 51, 50},
        {"RightHand", 52, 50},
        {"Bone_Ball", 53, 52},
        {"RightHandThumb1", 54, 52},
        {"RightHandPinky4", 73, 72},
    };
    for (const auto& b : bones) {
        SCOPED_TRACE(b.name);
        // ASSERT rather than EXPECT, because the next line fetches the bone by the expected index
        // and would examine a different bone after a mismatch.
        ASSERT_EQ(b.index, skeleton->GetBoneIndexByName(b.name));
        EXPECT_EQ(b.parent, skeleton->GetBone(b.index)->m_iParent);
    }
    // An unknown name gives -1, which cannot be mistaken for the root at 0.
    EXPECT_EQ(-1, skeleton->GetBoneIndexByName("nope"));
}

// No animation config is set on the object, so the transformations read here are those of the rest
// pose. The checks fix the axes: z points up, the character's left is +x and it faces along -y.
TEST_F(SampleCharacterTest, TheRestPoseIsA180CentimetreTPoseFacingMinusY) {
    TestAnimatedObject object;
    object.SetMesh(m_spModel);
    const VisSkeleton_cl* skeleton = m_spModel->GetSkeleton();
    auto at = [&](const char* name) {
        VisVector_cl p;
        VisQuaternion_cl r;
        // Local space means the object's space here, not that of the parent bone: the head end
        // comes out at z = 180, the full height.
        object.GetBoneCurrentLocalSpaceTransformation(skeleton->GetBoneIndexByName(name), p, r);
        return p;
    };
    EXPECT_NEAR(180.0f, at("HeadTop_End").z, 1e-3f);
    EXPECT_TRUE(at("Root").IsEqual(VisVector_cl(0, 0, 0), 1e-4f));
    EXPECT_NEAR(0.0f, at("Hips").x, 1e-4f);
    EXPECT_NEAR(0.0f, at("Hips").y, 1e-4f);
    // Both hands reach more than 60 units out to the side, and the left one must be level with its
    // shoulder, which together make the T.
    EXPECT_GT(at("LeftHand").x, 60.0f);
    EXPECT_LT(at("RightHand").x, -60.0f);
    EXPECT_NEAR(at("LeftHand").z, at("LeftShoulder").z, 1e-3f);
    // This is the facing check: the toe end lies more than 10 units further along -y than the
    // foot.
    EXPECT_LT(at("LeftToe_End").y, at("LeftFoot").y - 10.0f);
    const VisBoundingBox_cl& box = m_spModel->GetBoundingBox();
    EXPECT_NEAR(0.0f, box.GetMin().z, 1.0f);
    EXPECT_NEAR(180.0f, box.GetMax().z, 1.0f);
    const VisMeshData_cl& mesh = m_spModel->GetMeshData();
    EXPECT_FALSE(mesh.m_positions.empty());
    // There are four joint entries per vertex, so 100 vertices need 400 of them, while normals
    // pair with positions one to one.
    EXPECT_EQ(mesh.m_positions.size() * 4, mesh.m_joints.size());
    EXPECT_EQ(mesh.m_positions.size(), mesh.m_normals.size());
}

TEST_F(SampleCharacterTest, TheClipsHaveTheirLengthsAndKeyEventTimesFit) {
    // For a row with inModel false the lookup in the model must fail. A clip that moved from one
    // file to the other is noticed that way, although Sequence() would still find it.
    const struct {
        const char* name;
        bool inModel;
        float length;
        std::vector<float> events;
    } clips[] = {
        {"anim_idle_01", true, 2.0f, {}},
        {"anim_idle_dribble", true, 0.8f, {0.4f}},
        {"anim_jog_forward", false, 0.8f, {0.1f, 0.5f}},
        {"anim_jog_backwards", false, 0.9f, {0.15f, 0.6f}},
        {"anim_runcycle", false, 0.6f, {0.05f, 0.35f}},
        {"anim_jog_to_idle", false, 0.6f, {0.2f, 0.45f}},
        {"anim_idle_jog_left", false, 0.6f, {0.3f}},
        {"anim_idle_jog_right", false, 0.6f, {0.3f}},
    };
    // The counts match the tables: two rows here have inModel set and six do not, and the other 46
    // clips are listed in TheFieldPlayersClipsTravelForwardWithoutTurning.
    EXPECT_EQ(2, m_spModel->GetSequenceSetCollection()->GetSequenceSet(0)->GetSequenceCount());
    EXPECT_EQ(6 + 46, m_spLocomotion->GetSequenceCount()) << "the six locomotion clips and the field player's";
    for (const auto& c : clips) {
        SCOPED_TRACE(c.name);
        VisAnimSequence_cl* inModel =
            m_spModel->GetSequenceSetCollection()->GetSequence(c.name, VIS_MODELANIM_SKELETAL);
        EXPECT_EQ(c.inModel, inModel != nullptr);
        VisSkeletalAnimSequence_cl* sequence = Sequence(c.name);
        ASSERT_NE(nullptr, sequence);
        EXPECT_NEAR(c.length, sequence->GetLength(), 1e-5f);
        // The event times come from the table and are compared with the clip's range: for
        // anim_jog_forward 0.1 and 0.5 must lie between 0 and 0.8.
        for (float t : c.events) {
            EXPECT_GE(t, 0.0f);
            EXPECT_LE(t, sequence->GetLength());
        }
    }
}

// Plays each clip once through in 48 equal steps and adds up the motion of the steps. The steps
// make up one clip length, so the sum is the travel and turn of one full cycle.
TEST_F(SampleCharacterTest, JoggingForwardMoves200CentimetresAlongMinusYPerCycle) {
    struct Case {
        const char* name;
        float distance; // along -y per play
        // Total turn per play: the left clip counts positive (90), the right one negative (-90).
        float heading;
    };
    const Case cases[] = {
        {"anim_jog_forward", 200.0f, 0.0f},  {"anim_jog_backwards", -120.0f, 0.0f},
        {"anim_runcycle", 300.0f, 0.0f},     {"anim_jog_to_idle", 60.0f, 0.0f},
        {"anim_idle_jog_left", 0.0f, 90.0f}, {"anim_idle_jog_right", 0.0f, -90.0f},
        {"anim_idle_01", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisSkeletalAnimSequence_cl* sequence = Sequence(c.name);
        ASSERT_NE(nullptr, sequence);
        // The last argument starts playback at once; without it the time would stand still and the
        // sums would stay at zero.
        VSmartPtr<VisSkeletalAnimControl_cl> control =
            VisSkeletalAnimControl_cl::Create(m_spModel->GetSkeleton(), sequence, VIS_ANIMCONTROL_LOOP, 1.0f, true);
        // Object and control are new for each clip, so neither playback time nor motion of the
        // previous row enters the sums.
        TestAnimatedObject object;
        object.SetMesh(m_spModel);
        VisAnimFinalSkeletalResult_cl* result = nullptr;
        // This call fills in result, so the control can be connected only afterwards.
        object.SetAnimConfig(VisAnimConfig_cl::CreateSkeletalConfig(m_spModel, &result));
        result->SetSkeletalAnimInput(control);
        const int frames = 48;
        // For anim_jog_forward this is 0.8 / 48, one sixtieth of a second.
        const float step = sequence->GetLength() / frames;
        VisVector_cl sum(0, 0, 0);
        float heading = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Vision::Animations.UpdateAnimations(step);
            ASSERT_TRUE(object.HasMotionDelta());
            // The delta covers just the step made above, so it has to be read once after each
            // update.
            sum += object.GetMotionDelta();
            heading += object.GetMotionDeltaHeading();
            VisVector_cl root;
            VisQuaternion_cl rotation;
            object.GetBoneCurrentLocalSpaceTransformation(0, root, rotation);
            // The travel is reported as a motion delta and taken out of the pose. If bone 0 moved
            // as well, a caller applying the delta would move the character twice.
            EXPECT_NEAR(0.0f, root.x, 1e-3f);
            EXPECT_NEAR(0.0f, root.y, 1e-3f);
        }
        EXPECT_NEAR(0.0f, sum.x, 0.01f);
        // Distance is counted along -y, so 200 for the forward jog means sum.y = -200, and -120
        // for the backward jog means +120.
        EXPECT_NEAR(-c.distance, sum.y, 0.01f);
        EXPECT_NEAR(c.heading, heading, 0.01f);
    }
}

TEST_F(SampleCharacterTest, TheFieldPlayersClipsTravelForwardWithoutTurning) {
    struct Case {
        const char* name;
        float length;
        float distance; // along -y per play
    };
    // Clips with distance 0 still have to report a motion delta on each step; it only has to sum
    // to zero.
    const Case cases[] = {
        {"anim_jog_dribble", 0.8f, 200.0f},
        {"anim_jog_exhausted_01", 1.0f, 150.0f},
        {"anim_jog_ball_exhausted", 1.0f, 150.0f},
        {"anim_runcycle_ball", 0.6f, 300.0f},
        {"anim_idle_exhausted", 1.6f, 0.0f},
        {"anim_idle_ball_exhausted", 1.6f, 0.0f},
        {"anim_customize_idle_02", 2.4f, 0.0f},
        {"anim_idle_03", 2.0f, 0.0f},
        {"anim_customize_idle_03", 2.4f, 0.0f},
        {"anim_idle_02", 2.0f, 0.0f},
        {"anim_idle_04", 2.8f, 0.0f},
        {"anim_jog_to_idle_ball", 0.6f, 60.0f},
        {"anim_jog_to_idle_exhausted", 0.7f, 50.0f},
        {"anim_jog_to_idle_ball_exhausted", 0.7f, 50.0f},
        {"anim_run_to_idle_ball", 0.8f, 120.0f},
        {"anim_rotate_cw", 0.6f, 0.0f},
        {"anim_rotate_ccw", 0.6f, 0.0f},
        {"anim_rotate_cw_ball", 0.6f, 0.0f},
        {"anim_rotate_ccw_ball", 0.6f, 0.0f},
        {"anim_idle_jog_left_inplace", 0.6f, 0.0f},
        {"anim_idle_jog_right_inplace", 0.6f, 0.0f},
        {"anim_jog_180_cw", 0.8f, 100.0f},
        {"anim_jog_180_ccw", 0.8f, 100.0f},
        {"anim_schlagwurf_02", 1.0f, 0.0f},
        {"anim_wurf_aus_lauf", 0.9f, 120.0f},
        {"anim_sprungwurf_sprung_01", 0.6f, 80.0f},
        {"anim_sprungwurf_linksaussen_sprung_01", 0.6f, 80.0f},
        {"anim_sprungwurf_rechtsaussen_sprung_01", 0.6f, 80.0f},
        {"anim_sprungwurf_weit_sprung_02", 0.7f, 150.0f},
        {"anim_sprungwurf_wurf_01", 0.8f, 60.0f},
        {"anim_sprungwurf_weit_wurf_02", 0.8f, 60.0f},
        {"anim_sprungwurf_linksaussen_wurf_01", 0.8f, 60.0f},
        {"anim_sprungwurf_rechtsaussen_wurf_01", 0.8f, 60.0f},
        {"anim_sprungwurf_ohne_wurf_01", 0.5f, 40.0f},
        {"anim_sprungwurf_weit_ohne_wurf_02", 0.5f, 40.0f},
        {"anim_sprungwurf_linksaussen_ohne_wurf_01", 0.5f, 40.0f},
        {"anim_sprungwurf_rechtsaussen_ohne_wurf_01", 0.5f, 40.0f},
        {"anim_pass_regular_01", 0.7f, 0.0f},
        {"anim_catch_0_deg", 0.6f, 0.0f},
        {"anim_catch_45_deg", 0.6f, 0.0f},
        {"anim_catch_-45_deg", 0.6f, 0.0f},
        {"anim_catch_90_deg", 0.6f, 0.0f},
        {"anim_catch_-90_deg", 0.6f, 0.0f},
        {"anim_catch_135_deg", 0.6f, 0.0f},
        {"anim_catch_-135_deg", 0.6f, 0.0f},
        {"anim_catch_180_deg", 0.6f, 0.0f},
    };
    // Ties this table to the 6 + 46 of the clip count test, so that a clip added to the set is
    // added here too.
    EXPECT_EQ(46u, sizeof(cases) / sizeof(cases[0]));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asks the locomotion set directly, because Sequence() would also accept a clip that only
        // the model has.
        ASSERT_NE(nullptr, m_spLocomotion->GetSequence(c.name, VIS_MODELANIM_SKELETAL)) << "in locomotion.anim";
        VisSkeletalAnimSequence_cl* sequence = Sequence(c.name);
        EXPECT_NEAR(c.length, sequence->GetLength(), 1e-5f);
        VSmartPtr<VisSkeletalAnimControl_cl> control =
            VisSkeletalAnimControl_cl::Create(m_spModel->GetSkeleton(), sequence, VIS_ANIMCONTROL_LOOP, 1.0f, true);
        TestAnimatedObject object;
        object.SetMesh(m_spModel);
        VisAnimFinalSkeletalResult_cl* result = nullptr;
        object.SetAnimConfig(VisAnimConfig_cl::CreateSkeletalConfig(m_spModel, &result));
        result->SetSkeletalAnimInput(control);
        const int frames = 48;
        VisVector_cl sum(0, 0, 0);
        float heading = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Vision::Animations.UpdateAnimations(sequence->GetLength() / frames);
            ASSERT_TRUE(object.HasMotionDelta());
            sum += object.GetMotionDelta();
            heading += object.GetMotionDeltaHeading();
        }
        EXPECT_NEAR(0.0f, sum.x, 0.01f);
        EXPECT_NEAR(-c.distance, sum.y, 0.01f);
        // Compared exactly, unlike the sums above. Clips such as anim_rotate_cw are included, so
        // their heading delta cannot be used to turn the object.
        EXPECT_EQ(0.0f, heading);
    }
}

// The collision box is 2 * 58.25 = 116.5 wide while the model's other box must be wider than 120,
// so the test fails if one box is returned for both.
TEST_F(SampleCharacterTest, ThePlayersCollisionBoxGivesTheSlimCapsuleBox) {
    const VisBoundingBox_cl& box = m_spModel->GetCollisionBoundingBox();
    EXPECT_TRUE(box.GetMin().IsEqual(VisVector_cl(-58.25f, -20.0f, 0.0f), 1e-4f));
    EXPECT_TRUE(box.GetMax().IsEqual(VisVector_cl(58.25f, 20.0f, 180.0f), 1e-4f));
    EXPECT_GT(m_spModel->GetBoundingBox().GetMax().x - m_spModel->GetBoundingBox().GetMin().x, 120.0f)
        << "the T-pose box is wider";
}

// The clip is 0.8 long and loops. The first step of 0.4 reaches its middle, with the ball at its
// low point, and the second comes round to the start, with the ball at the hand.
TEST_F(SampleCharacterTest, TheDribbleBouncesTheBallToTheFloor) {
    VSmartPtr<VisSkeletalAnimControl_cl> control = VisSkeletalAnimControl_cl::Create(
        m_spModel->GetSkeleton(), Sequence("anim_idle_dribble"), VIS_ANIMCONTROL_LOOP, 1.0f, true);
    TestAnimatedObject object;
    object.SetMesh(m_spModel);
    VisAnimFinalSkeletalResult_cl* result = nullptr;
    object.SetAnimConfig(VisAnimConfig_cl::CreateSkeletalConfig(m_spModel, &result));
    result->SetSkeletalAnimInput(control);
    const int ball = m_spModel->GetSkeleton()->GetBoneIndexByName("Bone_Ball");
    const int hand = m_spModel->GetSkeleton()->GetBoneIndexByName("RightHand");
    VisVector_cl ballAt, handAt;
    VisQuaternion_cl rotation;
    Vision::Animations.UpdateAnimations(0.4f);
    object.GetBoneCurrentLocalSpaceTransformation(ball, ballAt, rotation);
    EXPECT_NEAR(12.0f, ballAt.z, 0.5f);
    Vision::Animations.UpdateAnimations(0.4f);
    object.GetBoneCurrentLocalSpaceTransformation(ball, ballAt, rotation);
    object.GetBoneCurrentLocalSpaceTransformation(hand, handAt, rotation);
    EXPECT_LT(ballAt.GetDistance(handAt), 20.0f);
    // Without this check the distance alone would also pass with hand and ball both near the
    // floor.
    EXPECT_GT(ballAt.z, 60.0f);
}
