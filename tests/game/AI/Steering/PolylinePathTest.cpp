/*
 * Checks a polyline path built from engine points: lengths and directions per segment, the
 * conversion between a point and its distance along the path, and how far a point lies outside the
 * path's radius. The tests call SetPoints first and then query. Open paths clamp at their ends,
 * closed ones wrap. The variant with radii runs through the same queries with a width per segment.
 */
#include "Game/AI/Steering/PolylinePath.h"
#include "Game/AI/Steering/PolylinePathWithRadii.h"

#include <platform/core/math/VisVector_cl.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace QL;

namespace {

// A failure is reported at these lines and not at the caller's, so loops add SCOPED_TRACE to name
// the case.
void ExpectNear(const SteerVector& actual, const SteerVector& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// SetPoints takes the components in order: engine (10, 0, 10) is steering (10, 0, 10), without the
// swap that ToSteer makes. The corner gives two legs of length 10.
const std::vector<VisVector_cl> kCorner = {VisVector_cl(0, 0, 0), VisVector_cl(10, 0, 0), VisVector_cl(10, 0, 10)};

TEST(PolylinePathTest, AnOpenPathMeasuresAndHoldsItsEnds) {
    PolylinePath path;
    path.SetPoints(kCorner, 1.0f, false);
    EXPECT_EQ(path.GetPointCount(), 3u);
    EXPECT_FLOAT_EQ(path.GetTotalLength(), 20.0f);
    // Entry i describes the segment that ends at point i. Entry 0 has no segment, so its length
    // and direction are zero and real segments count from 1.
    EXPECT_EQ(path.GetLengths()[0], 0.0f);
    EXPECT_EQ(path.GetDirections()[0], kSteerZero);
    EXPECT_EQ(path.GetDirections()[2], SteerVector(0, 0, 1));
    EXPECT_FLOAT_EQ(path.PointToDistance(SteerVector(5, 0, 3)), 5.0f);
    // 15 is the first leg's 10 plus 5 on the second. -3 and 25 lie off the path and clamp to its
    // ends.
    const struct {
        float distance;
        SteerVector point;
    } cases[] = {{15, SteerVector(10, 0, 5)}, {-3, SteerVector(0, 0, 0)},  {25, SteerVector(10, 0, 10)},
                 {0, SteerVector(0, 0, 0)},   {10, SteerVector(10, 0, 0)}, {20, SteerVector(10, 0, 10)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(path.DistanceToPoint(c.distance), c.point);
    }
    SteerVector tangent;
    float outside = 0.0f;
    EXPECT_EQ(path.PointToPath(SteerVector(5, 0, 3), tangent, outside), SteerVector(5, 0, 0));
    EXPECT_EQ(tangent, SteerVector(1, 0, 0));
    // The point is 3 away from the first leg and the radius is 1, which leaves 3 - 1 = 2 outside.
    EXPECT_FLOAT_EQ(outside, 2.0f);
    EXPECT_EQ(path.NearestSegment(SteerVector(5, 0, 3)), 1);
    EXPECT_EQ(path.NearestSegment(SteerVector(12, 0, 8)), 2);
    // The end is judged by the nearest segment, not by closeness to an end point: (5, 0, 3) is
    // beside the middle of segment 1, yet counts as the end for direction -1. Direction 0 has no
    // end, even on the last segment.
    EXPECT_TRUE(path.IsAtEnd(SteerVector(5, 0, 3), -1));
    EXPECT_FALSE(path.IsAtEnd(SteerVector(5, 0, 3), 1));
    EXPECT_TRUE(path.IsAtEnd(SteerVector(12, 0, 8), 1));
    EXPECT_FALSE(path.IsAtEnd(SteerVector(12, 0, 8), 0));
}

TEST(PolylinePathTest, ACyclicPathRepeatsItsFirstPointAndWraps) {
    PolylinePath path;
    path.SetPoints(kCorner, 1.0f, true);
    EXPECT_EQ(path.GetPointCount(), 4u);
    EXPECT_EQ(path.GetPoints()[3], SteerVector(0, 0, 0));
    // The closing leg runs from (10, 0, 10) back to the origin and is sqrt(200) long.
    const float total = 20.0f + std::sqrt(200.0f);
    EXPECT_FLOAT_EQ(path.GetTotalLength(), total);
    // Both signs must wrap into the path: one whole length too many or too few comes back to 5.
    ExpectNear(path.DistanceToPoint(total + 5.0f), SteerVector(5, 0, 0));
    ExpectNear(path.DistanceToPoint(-total + 5.0f), SteerVector(5, 0, 0));
}

TEST(PolylinePathTest, TiesKeepTheEarlierSegment) {
    PolylinePath path;
    path.SetPoints(kCorner, 1.0f, false);
    // (10, 0, 0) ends segment 1 and starts segment 2.
    EXPECT_FLOAT_EQ(path.PointToDistance(SteerVector(11, 0, -1)), 10.0f);
    // Distance 10 is the same place on either segment, so this index is what shows which one won.
    EXPECT_EQ(path.NearestSegment(SteerVector(11, 0, -1)), 1);
}

TEST(PolylinePathTest, FewPointsAndZeroLengthsAnswerWithoutDividing) {
    PolylinePath path;
    // Nonzero start values prove that the query overwrites both outputs even without a path.
    SteerVector tangent(1, 1, 1);
    float outside = 3.0f;
    EXPECT_EQ(path.PointToPath(SteerVector(1, 2, 3), tangent, outside), kSteerZero);
    EXPECT_EQ(tangent, kSteerZero);
    EXPECT_EQ(outside, 0.0f);
    EXPECT_EQ(path.DistanceToPoint(5.0f), kSteerZero);
    EXPECT_EQ(path.PointToDistance(SteerVector(1, 2, 3)), 0.0f);
    EXPECT_EQ(path.NearestSegment(SteerVector(1, 2, 3)), 0);
    path.SetPoints({VisVector_cl(1, 2, 3)}, 1.0f, false);
    // A single point makes no segment, so the answer is zero and not the point (1, 2, 3).
    EXPECT_EQ(path.DistanceToPoint(5.0f), kSteerZero);

    // A repeated point: a segment without direction or length.
    path.SetPoints({VisVector_cl(0, 0, 0), VisVector_cl(0, 0, 0), VisVector_cl(10, 0, 0)}, 1.0f, false);
    EXPECT_EQ(path.GetDirections()[1], kSteerZero);
    EXPECT_EQ(path.GetLengths()[1], 0.0f);
    // Interpolating inside the empty first segment would be 0 / 0, and a NaN would fail this
    // comparison.
    EXPECT_EQ(path.DistanceToPoint(0.0f), SteerVector(0, 0, 0));
    ExpectNear(path.DistanceToPoint(4.0f), SteerVector(4, 0, 0));
    EXPECT_FLOAT_EQ(path.PointToDistance(SteerVector(3, 0, 1)), 3.0f);

    // A path of total length 0, open or closed.
    for (bool cyclic : {false, true}) {
        path.SetPoints({VisVector_cl(2, 0, 0), VisVector_cl(2, 0, 0)}, 1.0f, cyclic);
        // Wrapping 7 by a total length of 0 has no result, so the shared point must come back
        // directly.
        EXPECT_EQ(path.DistanceToPoint(7.0f), SteerVector(2, 0, 0));
    }
}

TEST(PolylinePathTest, RadiiBelongToTheSegmentsTheyEnd) {
    PolylinePathWithRadii path;
    path.SetPoints(kCorner, {1.0f, 3.0f}, false);
    // The missing third radius copies the first.
    EXPECT_EQ(path.GetRadii(), (std::vector<float>{1.0f, 3.0f, 1.0f}));
    SteerVector tangent;
    float outside = 0.0f;
    path.PointToPath(SteerVector(5, 0, 4), tangent, outside);
    // Segment 1 ends at point 1 and uses radius 3: 4 - 3 = 1. The next query hits segment 2 with
    // the copied radius 1: 4 - 1 = 3.
    EXPECT_FLOAT_EQ(outside, 1.0f);
    path.PointToPath(SteerVector(14, 0, 5), tangent, outside);
    EXPECT_FLOAT_EQ(outside, 3.0f);
    // Rebuilt with one radius, every segment has it.
    path.SetPoints(kCorner, 2.0f, false);
    path.PointToPath(SteerVector(5, 0, 4), tangent, outside);
    EXPECT_FLOAT_EQ(outside, 2.0f);
    path.SetPoints(kCorner, std::vector<float>(), true);
    // With no first radius to copy, the four points of the closed path get 0.
    EXPECT_EQ(path.GetRadii(), (std::vector<float>(4, 0.0f)));
}

} // namespace
