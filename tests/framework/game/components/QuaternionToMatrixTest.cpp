/*
 * Checks the conversion of a quaternion to a 3x3 matrix in three ways: against the written-out
 * formula, as the inverse of the engine's own matrix-to-quaternion conversion, and on a rotation
 * read back from a skeleton's bone. Together they pin the sign convention: a transposed result
 * would still pass for a half turn, whose matrix is symmetric, but fail for a quarter turn.
 */
#include "game/components/QuaternionToMatrix.h"

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/animation/VisSkeleton_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <gtest/gtest.h>

using namespace QL;

namespace {

TEST(QuaternionToMatrixTest, GivesTheRowStoredElementsOfTheFormula) {
    // The squared length is 0.01 + 0.04 + 0.09 + 0.16 = 0.3, so the expected values hold just for
    // a conversion that does not normalise its input: element 0 is 1 - 2 * 0.13 = 0.74.
    const VisMatrix3x3_cl m = QuaternionToMatrix(VisQuaternion_cl(0.1f, 0.2f, 0.3f, 0.4f));
    const float expected[9] = {1 - 2 * (0.04f + 0.09f), 2 * (0.02f + 0.12f),     2 * (0.03f - 0.08f),
                               2 * (0.02f - 0.12f),     1 - 2 * (0.09f + 0.01f), 2 * (0.06f + 0.04f),
                               2 * (0.03f + 0.08f),     2 * (0.06f - 0.04f),     1 - 2 * (0.04f + 0.01f)};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m.GetFloatArray()[i], expected[i], 1e-6f) << "element " << i;
}

TEST(QuaternionToMatrixTest, TheEnginesQuaternionsGiveTheirRotationMatrices) {
    // Half turns bring w to zero, and quarter turns give components of equal size. Matrices are
    // compared instead of angles because several angle triples, and both q and -q, describe one
    // rotation.
    const VisVector_cl rotations[] = {{0, 0, 0},  {90, 0, 0},   {-90, 0, 0},     {180, 0, 0},  {30, 45, -60},
                                      {0, 90, 0}, {0, -90, 20}, {120, -30, 170}, {-45, 10, 90}};
    for (const VisVector_cl& euler : rotations) {
        SCOPED_TRACE(testing::Message() << euler.x << " " << euler.y << " " << euler.z);
        const VisMatrix3x3_cl rotation = Vision::Math.EulerToMatrix(euler);
        EXPECT_TRUE(QuaternionToMatrix(VisQuaternion_cl::FromMatrix(rotation)).IsEqual(rotation, 1e-5f));
    }
    // A quarter turn about z, as the engine writes it.
    EXPECT_TRUE(QuaternionToMatrix(VisQuaternion_cl(0.0f, 0.0f, -0.70710678f, 0.70710678f))
                    .IsEqual(VisMatrix3x3_cl(0, -1, 0, 1, 0, 0, 0, 0, 1), 1e-6f));
}

TEST(QuaternionToMatrixTest, ABoneTurnedAQuarterAboutZHasTheMatrixOfHeadingNinety) {
    std::vector<VisSkeletalBone_cl> bones(2);
    bones[0].m_name = "Root";
    bones[1].m_name = "Hand";
    bones[1].m_iParent = 0;
    // The root and the entity keep their default rotation, so the world rotation of bone 1 is its
    // own quarter turn.
    bones[1].m_localRotation = VisQuaternion_cl::FromAxisAngle(VisVector_cl(0.0f, 0.0f, 1.0f), 90.0f);
    VSmartPtr<VisSkeleton_cl> skeleton = new VisSkeleton_cl();
    ASSERT_TRUE(skeleton->SetBones(bones));
    VSmartPtr<VisModel_cl> model = new VisModel_cl("turned.model");
    model->SetSkeleton(skeleton);

    VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    ASSERT_NE(entity, nullptr);
    entity->SetMesh(model);
    VisVector_cl position;
    VisQuaternion_cl rotation;
    ASSERT_TRUE(entity->GetBoneCurrentWorldSpaceTransformation(1, position, rotation));
    EXPECT_TRUE(QuaternionToMatrix(rotation).IsEqual(Vision::Math.EulerToMatrix(VisVector_cl(90, 0, 0)), 1e-5f));
    entity->Free();
    Vision::Game.FreeRemovedEntities();
}

} // namespace
