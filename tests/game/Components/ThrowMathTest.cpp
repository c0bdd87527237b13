/*
 * Pins down the ballistics of throws and passes, with lengths in centimetres and gravity at 981.
 * One function picks the elevation from the distance, one finds it for a given speed in km/h, and
 * one searches for the point where a pass meets a running receiver. The first two are checked
 * against worked values. The search is checked against the first function, which the test also
 * uses to rebuild the candidates. A flight time above zero marks a usable throw from
 * ComputeThrowVelocity; the other two report success by their return value.
 */
#include "Game/Components/ThrowMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QL;

namespace {

// This is 180 / pi, for turning the radians of atan2 into degrees.
constexpr double kRadToDeg = 57.29577951289617;

double ElevationDegrees(const VisVector_cl& velocity) {
    return std::atan2(velocity.z, std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y)) * kRadToDeg;
}

TEST(ThrowMathTest, ComputeThrowVelocityChoosesTheElevationFromTheDistance) {
    struct Case {
        const char* what;
        VisVector_cl target;
        double elevation;
    };
    // The elevation is half a degree per metre, kept between 5 and 25. Start and target share the
    // height 100, so only the horizontal distance counts.
    const Case cases[] = {
        {"8 m: 4 degrees raised to 5", VisVector_cl(800, 0, 100), 5.0},
        {"30 m: 15 degrees", VisVector_cl(3000, 0, 100), 15.0},
        {"60 m: 30 degrees lowered to 25", VisVector_cl(6000, 0, 100), 25.0},
        {"along y", VisVector_cl(0, -3000, 100), 15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The w of 7 is a marker: the function must write x, y and z and leave w as it was.
        VisVector_cl velocity(0, 0, 0, 7.0f);
        double time = 0.0;
        ComputeThrowVelocity(VisVector_cl(0, 0, 100), c.target, velocity, time);
        EXPECT_GT(time, 0.0);
        EXPECT_NEAR(ElevationDegrees(velocity), c.elevation, 1e-3);
        EXPECT_FLOAT_EQ(velocity.w, 7.0f);
    }

    VisVector_cl velocity;
    double time = 0.0;
    ComputeThrowVelocity(VisVector_cl(0, 0, 100), VisVector_cl(800, 0, 100), velocity, time);
    // At 5 degrees the line rises 800 * tan 5 = 70 cm, and falling that far takes sqrt(2 * 70 /
    // 981) = 0.378 s. That gives vx = 800 / 0.3777 = 2118 and vz = 2118 * tan 5 = 185.
    EXPECT_NEAR(time, 0.378, 0.001);
    EXPECT_NEAR(velocity.x, 2118.0f, 1.0f);
    EXPECT_FLOAT_EQ(velocity.y, 0.0f);
    EXPECT_NEAR(velocity.z, 185.0f, 1.0f);
    // The flight reaches the target: x = vx t, z = vz t + g t² / 2.
    EXPECT_NEAR(velocity.x * time, 800.0, 0.5);
    EXPECT_NEAR(velocity.z * time - 981.0 * time * time / 2.0, 0.0, 0.5);
}

TEST(ThrowMathTest, ComputeThrowVelocityHasNoPositiveFlightTimeForATargetOnOrAboveTheLine) {
    // 8 m away at 5 degrees, the line passes 70 cm above the start.
    for (const float height : {70.0f, 300.0f}) {
        SCOPED_TRACE(height);
        VisVector_cl velocity;
        double time = 1.0;
        ComputeThrowVelocity(VisVector_cl(0, 0, 0), VisVector_cl(800, 0, height), velocity, time);
        // Written as "not above zero" so that a NaN passes too. At a height of 300 the drop would
        // be 70 - 300, which has no real root; at 70 the line reaches only 69.99, just under the
        // target.
        EXPECT_FALSE(time > 0.0);
    }
    // A target straight above: no direction and no horizontal distance, no NaN from the direction.
    VisVector_cl velocity;
    double time = 1.0;
    ComputeThrowVelocity(VisVector_cl(0, 0, 0), VisVector_cl(0, 0, -100), velocity, time);
    // With z = -100 the target lies below the start, and that drop is what leaves a positive time
    // even without horizontal distance.
    EXPECT_GT(time, 0.0);
    EXPECT_FLOAT_EQ(velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(velocity.y, 0.0f);
}

TEST(ThrowMathTest, ComputeThrowVelocityForSpeedFindsTheElevationForTheSpeed) {
    struct Case {
        const char* what;
        VisVector_cl target;
        double speed;
        bool result;
        double time;
        double elevation;
    };
    // 90 km/h is 2500 cm/s, so 1000 cm take 0.4 s. Gravity needs an upward speed of 981 * 0.4 / 2
    // = 196 cm/s to be made up for, and asin(196 / 2500) is 4.5 degrees. The same steps for 60
    // km/h over 2000 cm give 1.2 s and 20.7 degrees.
    const Case cases[] = {
        {"90 km/h over 10 m", VisVector_cl(1000, 0, 0), 90.0, true, 0.400, 4.5},
        {"60 km/h over 20 m", VisVector_cl(2000, 0, 0), 60.0, true, 1.199, 20.7},
        {"60 km/h, 5 m away and 8 m up", VisVector_cl(500, 0, 800), 60.0, false, 0.0, 30.0},
        {"20 km/h, 5 m away and 8 m up", VisVector_cl(500, 0, 800), 20.0, false, 0.0, 30.0},
        {"no speed", VisVector_cl(1000, 0, 0), 0.0, false, 0.0, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VisVector_cl velocity(0, 0, 0, 3.0f);
        double time = -1.0;
        EXPECT_EQ(ComputeThrowVelocityForSpeed(VisVector_cl(0, 0, 0), c.target, c.speed, velocity, time), c.result);
        // Even a throw that fails this way writes a 30-degree velocity (of no length without a speed).
        if (c.speed > 0.0)
            EXPECT_NEAR(ElevationDegrees(velocity), c.elevation, 0.05);
        else
            EXPECT_TRUE(velocity.IsZero());
        EXPECT_FLOAT_EQ(velocity.w, 3.0f);
        // The time in the table is compared only for throws that succeed.
        if (c.result) {
            EXPECT_NEAR(time, c.time, 0.001);
            // The squared length must match the wanted speed: 90 / 3.6 * 100 = 2500 cm/s, squared
            // 6250000, beside which the tolerance of 10 is tiny.
            EXPECT_NEAR(velocity.Dot(velocity), std::pow(c.speed / 3.6 * 100.0, 2.0), 10.0);
        }
    }
    // The approximate relation falls about 1.3 m short at 20 m and 60 km/h.
    VisVector_cl velocity;
    double time = 0.0;
    ASSERT_TRUE(ComputeThrowVelocityForSpeed(VisVector_cl(0, 0, 0), VisVector_cl(2000, 0, 0), 60.0, velocity, time));
    // At 20.7 degrees about 1559 of the 1667 cm/s point along x, and 1559 * 1.2 s is roughly 1870
    // cm, 130 short of the 2000.
    EXPECT_NEAR(velocity.x * time, 1870.0, 5.0);
}

TEST(ThrowMathTest, ComputeThrowVelocityForSpeedWritesNothingWithoutAFlightTime) {
    // The target at the start: T = 0, the elevation has no value.
    VisVector_cl velocity(1, 2, 3, 4);
    double time = -1.0;
    EXPECT_FALSE(ComputeThrowVelocityForSpeed(VisVector_cl(5, 5, 5), VisVector_cl(5, 5, 5), 50.0, velocity, time));
    // In this case time is set to 0, and of the velocity the test asks only that x is still a
    // number.
    EXPECT_EQ(time, 0.0);
    EXPECT_FALSE(std::isnan(velocity.x));
    // A flight time that is not a number: nothing is written.
    velocity = VisVector_cl(1, 2, 3, 4);
    time = -1.0;
    EXPECT_FALSE(
        ComputeThrowVelocityForSpeed(VisVector_cl(0, 0, 0), VisVector_cl(1000, 0, 0), std::nan(""), velocity, time));
    EXPECT_EQ(time, -1.0);
    EXPECT_TRUE(velocity.IsEqual(VisVector_cl(1, 2, 3), 0.0f));
}

TEST(ThrowMathTest, FindPassInterceptionAimsInFrontOfAStandingReceiver) {
    const VisVector_cl passer(0, 0, 160);
    // All components start at 9, so the checks on w below show that the search writes 1 there
    // itself.
    VisVector_cl velocity(9, 9, 9, 9), target(9, 9, 9, 9);
    double time = 0.0;
    ASSERT_TRUE(
        FindPassInterception(passer, VisVector_cl(800, 0, 0), VisVector_cl(0, 0, 0), 35.0, velocity, target, time));
    // The aim lies 35 cm from the receiver towards the passer, 800 - 35 = 765, and at height 160
    // instead of the receiver's 0.
    EXPECT_TRUE(target.IsEqual(VisVector_cl(765, 0, 160), 1e-3f));
    EXPECT_FLOAT_EQ(target.w, 1.0f);
    EXPECT_FLOAT_EQ(velocity.w, 1.0f);
    // The same throw as a direct pass there, whose flight time the nearest candidate time matches.
    VisVector_cl direct;
    double directTime = 0.0;
    ComputeThrowVelocity(passer, VisVector_cl(765, 0, 160), direct, directTime);
    // The time handed back is the computed flight time, not the multiple of 0.015 s that it was
    // matched with.
    EXPECT_DOUBLE_EQ(time, directTime);
    EXPECT_TRUE(velocity.IsEqual(direct, 0.0f));
}

TEST(ThrowMathTest, FindPassInterceptionPullsPointsBeyondTheFieldBackOneCoordinateAtATime) {
    struct Case {
        const char* what;
        VisVector_cl receiver;
        float clampedX, clampedY;
    };
    // A coordinate past its limit goes back to 350 inside it: 1950 leads to 1600 and 950 to 600.
    // The x limit is tested first, and y is looked at only when x was within its limit.
    const Case cases[] = {
        {"past x = 1950: x to 1600, y untouched", VisVector_cl(2100, 300, 0), 1600.0f, 300.0f},
        {"past x = -1950", VisVector_cl(-2100, 300, 0), -1600.0f, 300.0f},
        {"past y = 950 with x inside", VisVector_cl(500, 1100, 0), 500.0f, 600.0f},
        {"past both: only x", VisVector_cl(2100, 1100, 0), 1600.0f, 1100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VisVector_cl velocity, target;
        double time = 0.0;
        ASSERT_TRUE(FindPassInterception(VisVector_cl(0, 0, 160), c.receiver, VisVector_cl(0, 0, 0), 35.0, velocity,
                                         target, time));
        VisVector_cl lead(-c.clampedX, -c.clampedY, 0);
        lead.Normalize();
        const VisVector_cl expected = VisVector_cl(c.clampedX, c.clampedY, 160) + lead * 35.0f;
        // The moved point is clamped once more: past both limits, y is pulled in now.
        const float expectedY = expected.y > 950.0f && std::fabs(expected.x) <= 1950.0f ? 600.0f : expected.y;
        // In the last case the lead moves (1600, 1100) to about (1571, 1080). Now x is inside and
        // y still beyond 950, so the second clamp sets y to 600.
        EXPECT_NEAR(target.x, expected.x, 1e-2f);
        EXPECT_NEAR(target.y, expectedY, 1e-2f);
    }
}

TEST(ThrowMathTest, FindPassInterceptionTakesTheFirstBestMatchOfAllCandidatesAndFailsWithoutAny) {
    // A runner: the result is the first candidate with the smallest mismatch of all 200.
    const VisVector_cl passer(0, 0, 160), start(600, -400, 0), run(300, 250, 0);
    VisVector_cl velocity, target;
    double time = 0.0;
    ASSERT_TRUE(FindPassInterception(passer, start, run, 35.0, velocity, target, time));
    double best = 9999.0, bestTime = 0.0;
    for (int i = 0; i < 200; ++i) {
        // The candidate times run from 0.015 s to 3 s.
        const double ti = (i + 1) * 0.015;
        const float tf = static_cast<float>(ti);
        VisVector_cl p(start.x + run.x * tf, start.y + run.y * tf, 160);
        VisVector_cl lead(passer.x - p.x, passer.y - p.y, 0);
        // No clamp is needed in this rebuilt search: in 3 s the runner gets from (600, -400) to
        // (1500, 350), which is within both limits.
        lead.Normalize();
        p += lead * 35.0f;
        VisVector_cl v;
        double t = 0.0;
        ComputeThrowVelocity(passer, p, v, t);
        // The strict comparison keeps the earliest of equal matches, and candidates without a
        // positive flight time do not compete.
        if (t > 0.0 && std::fabs(t - ti) < best) {
            best = std::fabs(t - ti);
            bestTime = t;
        }
    }
    EXPECT_NEAR(time, bestTime, 1e-6);

    // From far below, every aim lies above the line: no candidate has a flight time.
    VisVector_cl untouched(1, 2, 3, 4);
    double untouchedTime = -5.0;
    // One vector serves as both velocity and target, since a failed search must write neither. An
    // aim level with the passer would have a flight time here, so the failure also shows that the
    // aim's height does not follow the passer's.
    EXPECT_FALSE(FindPassInterception(VisVector_cl(0, 0, -5000), VisVector_cl(800, 0, 0), VisVector_cl(0, 0, 0), 35.0,
                                      untouched, untouched, untouchedTime));
    EXPECT_TRUE(untouched.IsEqual(VisVector_cl(1, 2, 3), 0.0f));
    EXPECT_EQ(untouchedTime, -5.0);
}

} // namespace
