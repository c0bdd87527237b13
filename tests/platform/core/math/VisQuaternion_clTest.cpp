/*
 * Checks VisQuaternion_cl against the matrix code by building the same rotation both ways and
 * comparing the matrices. The vector part has the opposite sign to the common convention, so
 * textbook formulas cannot be copied in unchanged, yet products keep the same order as matrix
 * products.
 */
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/math/VisQuaternion_cl.h>

#include <gtest/gtest.h>

namespace {

const float kEps = 1e-5f;

// Rotations are compared as matrices because q and -q describe the same rotation although all
// their components differ.
void ExpectMatrixNear(const VisMatrix3x3_cl& expected, const VisMatrix3x3_cl& actual) {
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(expected.GetFloatArray()[i], actual.GetFloatArray()[i], kEps) << "element " << i;
}

} // namespace

TEST(VisQuaternion_clTest, QuarterTurnAboutZIsTheConjugateOfTheTextbookQuaternion) {
    const VisQuaternion_cl q = VisQuaternion_cl::FromAxisAngle(VisVector_cl(0, 0, 1), 90.0f);
    // Half of 90 degrees is 45, whose sine and cosine are both 0.7071; the textbook form would
    // have +0.7071 in z.
    EXPECT_TRUE(q.IsEqual(VisQuaternion_cl(0.0f, 0.0f, -0.70710678f, 0.70710678f), kEps));
    // Its matrix is the engine's heading of 90 degrees: +x turns to +y.
    ExpectMatrixNear(VisMath_cl::EulerToMatrix(VisVector_cl(90, 0, 0)), q.GetMatrix());
    EXPECT_TRUE(q.Rotate(VisVector_cl(1, 0, 0)).IsEqual(VisVector_cl(0, 1, 0), kEps));
}

TEST(VisQuaternion_clTest, GetMatrixFollowsTheElementFormula) {
    VisQuaternion_cl q(0.1f, -0.3f, 0.5f, 0.8f);
    // The formula below holds for unit quaternions, and these components have a squared length of
    // 0.99.
    q.Normalize();
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const VisMatrix3x3_cl expected(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w),
                                   2 * (x * y - z * w), 1 - 2 * (z * z + x * x), 2 * (y * z + x * w),
                                   2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (y * y + x * x));
    ExpectMatrixNear(expected, q.GetMatrix());
}

TEST(VisQuaternion_clTest, ProductMatrixAndRoundTripAgreeWithMatrices) {
    const VisVector_cl eulers[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, -60}, {120, -30, 75}, {-170, 80, 10}};
    for (const VisVector_cl& a : eulers) {
        const VisMatrix3x3_cl ma = VisMath_cl::EulerToMatrix(a);
        const VisQuaternion_cl qa = VisQuaternion_cl::FromMatrix(ma);
        ExpectMatrixNear(ma, qa.GetMatrix());
        // The inner loop runs over the same list, so pairs are tried in both orders and a swapped
        // product would show up.
        for (const VisVector_cl& b : eulers) {
            const VisMatrix3x3_cl mb = VisMath_cl::EulerToMatrix(b);
            const VisQuaternion_cl qb = VisQuaternion_cl::FromMatrix(mb);
            ExpectMatrixNear(ma * mb, (qa * qb).GetMatrix());
            const VisVector_cl v(1.0f, -2.0f, 3.0f);
            EXPECT_TRUE((ma * (mb * v)).IsEqual((qa * qb).Rotate(v), 1e-4f));
        }
        ExpectMatrixNear(VisMatrix3x3_cl(), (qa * qa.GetInverse()).GetMatrix());
    }
}

TEST(VisQuaternion_clTest, SlerpTakesTheShortArc) {
    const VisVector_cl z(0, 0, 1);
    const VisQuaternion_cl a = VisQuaternion_cl::FromAxisAngle(z, 0.0f);
    const VisQuaternion_cl b = VisQuaternion_cl::FromAxisAngle(z, 90.0f);
    EXPECT_TRUE(VisQuaternion_cl::Slerp(a, b, 0.5f).IsSameRotation(VisQuaternion_cl::FromAxisAngle(z, 45.0f), kEps));
    // This is the same rotation as b, but its dot product with a is negative. Without flipping the
    // sign, Slerp would take the long way round and end up halfway at 135 degrees in the opposite
    // sense.
    const VisQuaternion_cl negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(VisQuaternion_cl::Slerp(a, negB, 0.5f).IsSameRotation(VisQuaternion_cl::FromAxisAngle(z, 45.0f), kEps));
    EXPECT_TRUE(VisQuaternion_cl::Slerp(a, b, 1.0f).IsSameRotation(b, kEps));
    VisQuaternion_cl zero(0, 0, 0, 0);
    // A zero quaternion cannot be scaled to unit length, so Normalize must turn it into the
    // default one instead of dividing by zero.
    zero.Normalize();
    EXPECT_TRUE(zero.IsEqual(VisQuaternion_cl(), 0.0f));
}
