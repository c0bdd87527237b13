/*
 * Pins down the angle conventions of VisMath_cl by comparing rotation matrices with known axes.
 * Euler vectors hold heading, pitch and roll in degrees in x, y and z, and column 0 of a matrix is
 * the direction. EulerToMatrix is checked against fixed vectors first and then serves as the
 * reference for MatrixToEuler and MatrixLookAt. Several Euler triples can describe one rotation,
 * so round trips are checked both as angles and as rebuilt matrices.
 */
#include <platform/core/math/VisMath_cl.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kEps = 1e-5f;

// The difference of two angles in degrees, folded into [0, 180].
float AngleDistance(float a, float b) {
    // Keeps the wrap at 180 from counting as a large error: 179 and -179 differ by 358, which
    // folds to 360 - 358 = 2.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// Facing is the negated second column, read from a row-major array at elements 1, 4 and 7. For the
// identity this gives (0, -1, 0).
VisVector_cl Facing(const VisMatrix3x3_cl& rotation) {
    const float* e = rotation.GetFloatArray();
    return VisVector_cl(-e[1], -e[4], -e[7]);
}

} // namespace

TEST(VisMath_clTest, HeadingTurnsDirectionAndFacingAboutZ) {
    struct Case {
        float heading;
        VisVector_cl direction;
        VisVector_cl facing;
    };
    const Case cases[] = {
        {0, {1, 0, 0}, {0, -1, 0}},    {90, {0, 1, 0}, {1, 0, 0}},    {180, {-1, 0, 0}, {0, 1, 0}},
        {-90, {0, -1, 0}, {-1, 0, 0}}, {270, {0, -1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const VisMatrix3x3_cl r = VisMath_cl::EulerToMatrix(VisVector_cl(c.heading, 0, 0));
        EXPECT_TRUE(r.GetColumn(0).IsEqual(c.direction, kEps));
        EXPECT_TRUE(Facing(r).IsEqual(c.facing, kEps));
        EXPECT_TRUE(r.GetColumn(2).IsEqual(VisVector_cl(0, 0, 1), kEps));
    }
}

TEST(VisMath_clTest, EachAngleTurnsCounterClockwiseAboutItsAxis) {
    // Pitch about y tips the direction down; roll about x tips the facing (-y) down.
    const VisMatrix3x3_cl pitch = VisMath_cl::EulerToMatrix(VisVector_cl(0, 90, 0));
    EXPECT_TRUE(pitch.GetColumn(0).IsEqual(VisVector_cl(0, 0, -1), kEps));
    EXPECT_TRUE(pitch.GetColumn(1).IsEqual(VisVector_cl(0, 1, 0), kEps));
    const VisMatrix3x3_cl roll = VisMath_cl::EulerToMatrix(VisVector_cl(0, 0, 90));
    EXPECT_TRUE(roll.GetColumn(0).IsEqual(VisVector_cl(1, 0, 0), kEps));
    EXPECT_TRUE(Facing(roll).IsEqual(VisVector_cl(0, 0, -1), kEps));

    // Heading is applied last, about the world's z.
    const VisMatrix3x3_cl all = VisMath_cl::EulerToMatrix(VisVector_cl(30, 20, 10));
    // With column vectors the rightmost factor acts first: roll 10, then pitch 20, then heading
    // 30. Another order would give a different matrix.
    const VisMatrix3x3_cl composed = VisMath_cl::EulerToMatrix(VisVector_cl(30, 0, 0)) *
                                     VisMath_cl::EulerToMatrix(VisVector_cl(0, 20, 0)) *
                                     VisMath_cl::EulerToMatrix(VisVector_cl(0, 0, 10));
    EXPECT_TRUE(all.IsEqual(composed, kEps));
}

TEST(VisMath_clTest, RotationsAreOrthonormal) {
    const VisMatrix3x3_cl r = VisMath_cl::EulerToMatrix(VisVector_cl(123, -47, 211));
    EXPECT_TRUE((r * r.GetTransposed()).IsIdentity(kEps));
    // A mirrored matrix also passes the transpose check, but its determinant is -1, so both checks
    // are needed.
    EXPECT_NEAR(r.GetDeterminant(), 1.0f, kEps);
}

TEST(VisMath_clTest, EulerRoundTrips) {
    struct Case {
        VisVector_cl euler;
        // Canonical means pitch within [-90, 90], heading and roll within (-180, 180], and roll 0
        // when the pitch is vertical.
        VisVector_cl expected; // canonical form
    };
    // At pitch 90 only heading minus roll matters, so 40 and 15 become 25; at -90 it is the sum,
    // 55. Past vertical, pitch 120 becomes 180 - 120 = 60 while heading 10 becomes -170 and roll
    // 30 becomes -150.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{45, 0, 0}, {45, 0, 0}},
        {{90, 30, -20}, {90, 30, -20}},
        {{-135, -60, 170}, {-135, -60, 170}},
        {{180, 10, 0}, {180, 10, 0}},
        {{-180, 10, 0}, {180, 10, 0}},
        {{270, 0, 0}, {-90, 0, 0}},
        {{0, 0, -89}, {0, 0, -89}},
        {{20, 89.5f, 5}, {20, 89.5f, 5}},
        {{20, -89.5f, 5}, {20, -89.5f, 5}},
        // Past +-90 pitch the same rotation has a canonical form with heading and roll turned by 180.
        {{10, 120, 30}, {-170, 60, -150}},
        // At +-90 the roll folds into the heading.
        {{40, 90, 15}, {25, 90, 0}},
        {{40, -90, 15}, {55, -90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        const VisMatrix3x3_cl r = VisMath_cl::EulerToMatrix(c.euler);
        const VisVector_cl back = VisMath_cl::MatrixToEuler(r);
        EXPECT_LT(AngleDistance(back.x, c.expected.x), 1e-2f) << back.x;
        EXPECT_NEAR(back.y, c.expected.y, 1e-2f);
        EXPECT_LT(AngleDistance(back.z, c.expected.z), 1e-2f) << back.z;
        // AngleDistance treats -180 and 180 as equal, so the range is checked separately: its
        // lower end is excluded, and an input of -180 has to come back as 180.
        EXPECT_GT(back.x, -180.0f);
        EXPECT_LE(back.x, 180.0f);
        EXPECT_GT(back.z, -180.0f);
        EXPECT_LE(back.z, 180.0f);
        EXPECT_TRUE(VisMath_cl::EulerToMatrix(back).IsEqual(r, 1e-4f));
    }
}

TEST(VisMath_clTest, NearVerticalPitchStaysFinite) {
    // Close to vertical, heading and roll turn about nearly the same axis and cannot be told apart
    // reliably. The test therefore compares the rebuilt matrix, with a wider tolerance, and not
    // the angles.
    for (float pitch : {89.9f, 89.999f, 90.0f, -89.999f, -90.0f}) {
        SCOPED_TRACE(pitch);
        const VisMatrix3x3_cl r = VisMath_cl::EulerToMatrix(VisVector_cl(60, pitch, -30));
        const VisVector_cl back = VisMath_cl::MatrixToEuler(r);
        EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z));
        EXPECT_TRUE(VisMath_cl::EulerToMatrix(back).IsEqual(r, 1e-3f));
    }
}

TEST(VisMath_clTest, LookAtPointsTheDirectionWithoutRoll) {
    struct Case {
        VisVector_cl position, target;
        VisVector_cl direction, second;
    };
    // The second column stays horizontal, which is what having no roll means. Straight up or down
    // leaves that axis undetermined, and (0, 1, 0) is then the agreed choice.
    const Case cases[] = {
        {{0, 0, 0}, {500, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {{100, 100, 0}, {100, 300, 0}, {0, 1, 0}, {-1, 0, 0}},
        {{0, 0, 0}, {0, 0, 10}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 10}, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        VisMatrix3x3_cl r;
        VisMath_cl::MatrixLookAt(c.position, c.target, r);
        EXPECT_TRUE(r.GetColumn(0).IsEqual(c.direction, kEps));
        EXPECT_TRUE(r.GetColumn(1).IsEqual(c.second, kEps));
        EXPECT_TRUE((r * r.GetTransposed()).IsIdentity(kEps));
        EXPECT_NEAR(r.GetDeterminant(), 1.0f, kEps);
    }

    // Agrees with the Euler form for heading and pitch.
    VisMatrix3x3_cl r;
    const VisMatrix3x3_cl expected = VisMath_cl::EulerToMatrix(VisVector_cl(30, 40, 0));
    VisMath_cl::MatrixLookAt(VisVector_cl(10, 20, 30), VisVector_cl(10, 20, 30) + expected.GetColumn(0) * 250.0f, r);
    EXPECT_TRUE(r.IsEqual(expected, 1e-5f));

    // Nothing to look at: the rotation stays as it was.
    VisMatrix3x3_cl kept = expected;
    VisMath_cl::MatrixLookAt(VisVector_cl(1, 2, 3), VisVector_cl(1, 2, 3), kept);
    EXPECT_TRUE(kept.IsEqual(expected, 0.0f));
}

TEST(VisMath_clTest, AngleBetweenVectorsInDegrees) {
    struct Case {
        VisVector_cl a, b;
        float degrees;
    };
    // A zero vector has no angle, and 90 is the defined answer for it. The tiny equal vectors must
    // not be mistaken for zero ones, and rounding that lifts their cosine above 1 must not turn
    // the result into NaN.
    const Case cases[] = {
        {{1, 0, 0}, {0, 5, 0}, 90},
        {{1, 0, 0}, {3, 0, 0}, 0},
        {{1, 0, 0}, {-2, 0, 0}, 180},
        {{1, 1, 0}, {1, 0, 0}, 45},
        {{0, 0, 0}, {1, 0, 0}, 90},
        {{1, 2, 3}, {0, 0, 0}, 90},
        {{1e-3f, 1e-3f, 1e-3f}, {1e-3f, 1e-3f, 1e-3f}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VisMath_cl::AngleBetweenVectors(c.a, c.b), c.degrees, 1e-2f);
}
