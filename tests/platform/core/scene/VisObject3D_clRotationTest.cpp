/*
 * Checks how a 3D object builds its rotation from a direction vector and how it collects rotation
 * deltas. SetDirection has to produce a complete frame with the direction in column 0 and, for
 * level directions, the world's up in column 2, while the Euler angles stay equal to the matrix.
 * Deltas are gathered apart from the orientation until they are applied.
 */
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/scene/VisObject3D_cl.h>

#include <gtest/gtest.h>

namespace {

// Returns the negated second column, read from elements 1, 4 and 7 of the row-by-row array.
VisVector_cl Facing(const VisObject3D_cl& object) {
    const float* m = object.GetRotationMatrix().GetFloatArray();
    return VisVector_cl(-m[1], -m[4], -m[7]);
}

TEST(VisObject3DRotationTest, SetDirectionBuildsTheLookAtFrame) {
    struct Case {
        VisVector_cl direction;
        VisVector_cl facing;
    };
    // For direction (0, -1, 0) and up (0, 0, 1), the second column is up x direction = (1, 0, 0),
    // and its negative is the expected facing. The length 5 in the last case must not scale the
    // matrix.
    const Case cases[] = {
        {VisVector_cl(0, -1, 0), VisVector_cl(-1, 0, 0)},
        {VisVector_cl(1, 0, 0), VisVector_cl(0, -1, 0)},
        {VisVector_cl(0, 5, 0), VisVector_cl(1, 0, 0)},
    };
    for (const Case& c : cases) {
        VisObject3D_cl object;
        object.SetDirection(c.direction);
        EXPECT_TRUE(object.GetDirection().IsEqual(c.direction.GetNormalized(), 1e-6f));
        EXPECT_TRUE(Facing(object).IsEqual(c.facing, 1e-6f));
        EXPECT_TRUE(object.GetRotationMatrix().GetColumn(2).IsEqual(VisVector_cl(0, 0, 1), 1e-6f));
        // The Euler angles follow the matrix.
        EXPECT_TRUE(VisMath_cl::EulerToMatrix(object.GetOrientation()).IsEqual(object.GetRotationMatrix(), 1e-5f));
    }
}

TEST(VisObject3DRotationTest, VerticalAndZeroDirections) {
    VisObject3D_cl object;
    // Straight down there is no level side axis to derive from the direction, so column 1 falls
    // back to world +y.
    object.SetDirection(VisVector_cl(0, 0, -3));
    EXPECT_TRUE(object.GetDirection().IsEqual(VisVector_cl(0, 0, -1), 1e-6f));
    EXPECT_TRUE(object.GetRotationMatrix().GetColumn(1).IsEqual(VisVector_cl(0, 1, 0), 1e-6f));
    const VisMatrix3x3_cl before = object.GetRotationMatrix();
    // A zero vector has no direction, so the call must change nothing; the tolerance of 0 demands
    // exactly the same matrix.
    object.SetDirection(VisVector_cl(0, 0, 0));
    EXPECT_TRUE(object.GetRotationMatrix().IsEqual(before, 0.0f));
}

TEST(VisObject3DRotationTest, RotationDeltasAccumulateUntilApplied) {
    VisObject3D_cl object;
    object.SetOrientation(10, 0, 0);
    object.SetRotationDelta(5, 0, 0);
    object.SetRotationDelta(VisVector_cl(2, 1, 0));
    object.IncRotationDelta(-1, 0, 0);
    object.IncRotationDelta(1, 0, 0);
    // SetRotationDelta adds to the pending value just as IncRotationDelta does: 5 + 2 - 1 + 1 = 7.
    // The orientation stays at 10 until the delta is applied.
    EXPECT_EQ(object.GetRotationDelta(), VisVector_cl(7, 1, 0));
    EXPECT_FLOAT_EQ(object.GetOrientation().x, 10.0f);
    object.ApplyRotationDelta();
    EXPECT_TRUE(object.GetOrientation().IsEqual(VisVector_cl(17, 1, 0), 1e-5f));
    EXPECT_TRUE(object.GetRotationDelta().IsZero());
    // Applying also resets the delta, so a second call adds nothing to the 17 degrees.
    object.ApplyRotationDelta();
    EXPECT_TRUE(object.GetOrientation().IsEqual(VisVector_cl(17, 1, 0), 1e-5f));
}

} // namespace
