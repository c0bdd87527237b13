/*
 * Checks the vector type and the local frame that the steering code builds on: arithmetic,
 * conversion to and from engine space, alignment to a heading and the change between local and
 * world coordinates. Aligning rebuilds the axes as a unit basis, while the plain setters store
 * what they get. The conversions depend on that difference, because they invert each other only
 * with orthonormal axes.
 */
#include "Game/AI/Steering/SpatialFrame.h"
#include "Game/AI/Steering/SteerVector.h"

#include <platform/core/math/VisVector_cl.h>

#include <gtest/gtest.h>

using namespace QL;

namespace {

void ExpectNear(const SteerVector& actual, const SteerVector& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SteerVectorTest, ArithmeticAndTheCrossProduct) {
    const SteerVector a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(a + b, SteerVector(5, -3, 9));
    EXPECT_EQ(a - b, SteerVector(-3, 7, -3));
    EXPECT_EQ(a * 2.0f, SteerVector(2, 4, 6));
    EXPECT_EQ(b / 2.0f, SteerVector(2, -2.5f, 3));
    EXPECT_FLOAT_EQ(a.Dot(b), 12.0f);
    // Written out by component, this is (27, 6, -13). Swapped operands would flip every sign, and
    // with them the side axis of a frame.
    EXPECT_EQ(a.Cross(b), SteerVector(2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4));
    EXPECT_FLOAT_EQ(SteerVector(3, 0, 4).Length(), 5.0f);
    // Comparison is exact, so even a tiny vector differs from zero.
    EXPECT_TRUE(SteerVector(0, 0, 1e-7f) != kSteerZero);
    // As static_asserts, these also require the constants and their comparison to work at compile
    // time.
    static_assert(kSteerForward == SteerVector(0, 0, 1), "the unit forward axis");
    static_assert(kSteerZero == SteerVector(), "zero");
}

TEST(SteerVectorTest, NormalisingLeavesZeroZeroAndLimitingKeepsShortVectors) {
    EXPECT_EQ(kSteerZero.Normalised(), kSteerZero);
    ExpectNear(SteerVector(0, 3, 4).Normalised(), SteerVector(0, 0.6f, 0.8f));
    // The length equals the limit, and the exact comparison shows that the vector is returned
    // without rescaling.
    EXPECT_EQ(SteerVector(0, 3, 4).LimitedTo(5.0f), SteerVector(0, 3, 4));
    EXPECT_EQ(SteerVector(0, 0, 100).LimitedTo(1.0f), SteerVector(0, 0, 1));
}

TEST(SteerVectorTest, EngineAndSteeringSpacesSwapTheSecondAndThirdComponent) {
    EXPECT_EQ(ToSteer(VisVector_cl(1, 2, 3)), SteerVector(1, 3, 2));
    const VisVector_cl back = ToEngine(SteerVector(1, 3, 2));
    EXPECT_EQ(back, VisVector_cl(1, 2, 3));
    EXPECT_EQ(back.w, 1.0f);
}

TEST(SpatialFrameTest, ANewFrameIsTheLeftHandedResetPose) {
    const SpatialFrame frame;
    EXPECT_EQ(frame.GetSide(), SteerVector(1, 0, 0));
    EXPECT_EQ(frame.GetUp(), SteerVector(0, 1, 0));
    EXPECT_EQ(frame.GetForward(), SteerVector(0, 0, 1));
    EXPECT_EQ(frame.GetPosition(), kSteerZero);
    EXPECT_FALSE(frame.IsRightHanded());
    // In the left-handed frame the first and third components trade places, so forward (0, 0, 1)
    // becomes side (1, 0, 0).
    EXPECT_EQ(frame.LocalSideOf(SteerVector(1, 2, 3)), SteerVector(3, 2, 1));
}

TEST(SpatialFrameTest, AligningRebuildsSideAndUp) {
    SpatialFrame frame;
    frame.AlignToUnitForward(SteerVector(1, 0, 0));
    // Side matches up cross forward: (0, 1, 0) x (1, 0, 0) = (0, 0, -1). The opposite order would
    // mirror the frame.
    EXPECT_EQ(frame.GetSide(), SteerVector(0, 0, -1));
    EXPECT_EQ(frame.GetUp(), SteerVector(0, 1, 0));
    EXPECT_EQ(frame.GetForward(), SteerVector(1, 0, 0));

    frame.AlignToForward(SteerVector(0, 0, -5));
    ExpectNear(frame.GetForward(), SteerVector(0, 0, -1));
    ExpectNear(frame.GetSide(), SteerVector(-1, 0, 0));

    // Neither input has unit length. The lengths 3 and 2 must not reach the axes.
    frame.AlignToForwardAndUp(SteerVector(3, 0, 0), SteerVector(0, 2, 0));
    ExpectNear(frame.GetForward(), SteerVector(1, 0, 0));
    ExpectNear(frame.GetSide(), SteerVector(0, 0, -1));
    // Up comes from the cross product of the two unit axes.
    ExpectNear(frame.GetUp(), SteerVector(0, 1, 0));
}

TEST(SpatialFrameTest, AligningToZeroCollapsesTheFrame) {
    SpatialFrame frame;
    // Zero normalises to zero, and a cross product with a zero factor is zero, so side and up are
    // lost along with forward.
    frame.AlignToForward(kSteerZero);
    EXPECT_EQ(frame.GetForward(), kSteerZero);
    EXPECT_EQ(frame.GetSide(), kSteerZero);
    EXPECT_EQ(frame.GetUp(), kSteerZero);
}

TEST(SpatialFrameTest, SettersStoreWithoutRenormalising) {
    SpatialFrame frame;
    EXPECT_EQ(frame.SetForward(0, 0, 2), SteerVector(0, 0, 2));
    EXPECT_EQ(frame.SetSide(3, 0, 0), SteerVector(3, 0, 0));
    EXPECT_EQ(frame.SetUp(0, 4, 0), SteerVector(0, 4, 0));
    EXPECT_EQ(frame.SetPosition(1, 2, 3), SteerVector(1, 2, 3));
    // Setting one axis leaves the others as they were; nothing is made perpendicular again.
    EXPECT_EQ(frame.GetForward(), SteerVector(0, 0, 2));
    EXPECT_EQ(frame.GetSide(), SteerVector(3, 0, 0));
}

TEST(SpatialFrameTest, PointsRoundTripOnlyThroughAnOrthonormalFrame) {
    SpatialFrame frame;
    frame.SetPosition(10, -2, 5);
    frame.AlignToForward(SteerVector(1, 0, 1));
    const SteerVector p(3, 4, -7);
    ExpectNear(frame.ToWorldPoint(frame.ToLocalPoint(p)), p, 1e-5f);
    ExpectNear(frame.ToLocalDirection(frame.GetForward()), SteerVector(0, 0, 1));
    ExpectNear(frame.WorldSideOf(frame.GetForward()), frame.GetSide());

    // The new forward has length sqrt(2) and is not perpendicular to up. The offset (-7, 6, -12)
    // measures about 3.54, 6 and -6 along side, up and forward; put together again that is (2.5,
    // 0, -8.5), about 11.8 away from the start.
    frame.SetForward(0, 1, 1);
    const SteerVector back = frame.ToWorldPoint(frame.ToLocalPoint(p));
    EXPECT_GT((back - p).Length(), 1.0f);
}

TEST(SpatialFrameTest, ConversionsUseTheOverriddenAccessors) {
    // The stored position stays at the origin. A conversion that read it directly instead of
    // calling GetPosition would answer (101, 0, 0) below.
    class Shifted : public SpatialFrame {
    public:
        SteerVector GetPosition() const override { return SteerVector(100, 0, 0); }
    };
    const Shifted frame;
    EXPECT_EQ(frame.ToLocalPoint(SteerVector(101, 0, 0)), SteerVector(1, 0, 0));
    EXPECT_EQ(frame.ToWorldPoint(SteerVector(0, 0, 1)), SteerVector(100, 0, 1));
}

} // namespace
