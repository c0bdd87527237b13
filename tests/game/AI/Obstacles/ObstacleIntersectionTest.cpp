/*
 * Checks where an agent's straight path first meets a sphere, plane, rectangle or box, and how
 * such a hit becomes a steering force. The fixture owns one agent: Place gives it a position and
 * heading, Test runs a shape's path query on it and returns the filled hit record, and the tests
 * compare that record with values worked out by hand. The last test goes through FindFirstHit,
 * which runs the query over a list of shapes and keeps the nearest hit.
 */
#include "Game/AI/Obstacles/AvoidanceHit.h"
#include "Game/AI/Obstacles/BoxShape.h"
#include "Game/AI/Obstacles/PlaneShape.h"
#include "Game/AI/Obstacles/RectShape.h"
#include "Game/AI/Obstacles/SphereShape.h"
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Steering/SteeringAgent.h"

#include <gtest/gtest.h>

#include <memory>

using namespace QL;

namespace {

void ExpectNear(const SteerVector& actual, const SteerVector& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An agent of radius 0.5 at the position, heading along +z unless told otherwise.
class ObstacleIntersectionTest : public testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so m_agent is still alive when the
    // grid goes.
    void TearDown() override { NeighbourGrid::DestroyInstance(); }

    // The radius set here is part of the expected numbers below: it widens spheres and rectangles
    // by 0.5, while distances to planes and boxes are measured to the surface itself.
    void Place(float x, float y, float z, const SteerVector& heading = SteerVector(0, 0, 1)) {
        m_agent.SetRadius(0.5f);
        m_agent.PlaceAt(x, y, z);
        m_agent.AlignToForward(heading);
    }
    // seenFrom is 0 for outside, 1 for inside and 2 for both. The caller has to keep the sphere
    // alive while it uses the hit, whose m_pShape points at it.
    static std::unique_ptr<SphereShape> Sphere(const SteerVector& centre, float radius, int seenFrom = 0) {
        auto sphere = std::make_unique<SphereShape>();
        sphere->SetCentre(centre);
        sphere->SetRadius(radius);
        sphere->SetSeenFrom(seenFrom);
        return sphere;
    }
    AvoidanceHit Test(ObstacleShape& shape) {
        AvoidanceHit hit;
        hit.Clear();
        // Starting from true makes a missing shape clear the flag itself; a query that returned
        // without touching the record would fail the miss cases.
        hit.m_bHit = true;
        shape.FindPathIntersection(m_agent, hit);
        return hit;
    }

    SteeringAgent m_agent;
};

TEST_F(ObstacleIntersectionTest, SphereCases) {
    struct Case {
        const char* name;
        SteerVector agent;
        SteerVector centre;
        float radius;
        int seenFrom;
        bool hit;
        float distance;
        SteerVector hint;
        bool outside;
    };
    // The sphere is widened by the agent's radius, so ahead gives 10 - (2 + 0.5) = 7.5. An agent
    // inside gets the exit on the far side if the inside is seen, 1 + 5 + 0.5 = 6.5, and distance
    // 0 if it is not. The hint points away from the centre, but towards it where the inside
    // counts, as the last row shows from outside.
    const Case cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 10}, 2.0f, 0, true, 7.5f, {0, 0, -1}, true},
        {"abeam", {0, 0, 0}, {5, 0, 0}, 2.0f, 0, false, 0, {}, false},
        {"behind", {0, 0, 0}, {0, 0, -10}, 2.0f, 0, false, 0, {}, false},
        {"inside, seen from outside", {0, 0, 0}, {0, 0, 1}, 5.0f, 0, true, 0.0f, {0, 0, -1}, false},
        {"inside, seen from inside", {0, 0, 0}, {0, 0, 1}, 5.0f, 1, true, 6.5f, {0, 0, -1}, false},
        {"inside, seen from both", {0, 0, 0}, {0, 0, 1}, 5.0f, 2, true, 6.5f, {0, 0, -1}, false},
        {"ahead, seen from inside", {0, 0, 0}, {0, 0, 10}, 2.0f, 1, true, 7.5f, {0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.agent.x, c.agent.y, c.agent.z);
        std::unique_ptr<SphereShape> sphere = Sphere(c.centre, c.radius, c.seenFrom);
        const AvoidanceHit hit = Test(*sphere);
        EXPECT_EQ(hit.m_bHit, c.hit);
        // The distance, hint and side in a miss row are fillers, so nothing more is compared.
        if (!c.hit)
            continue;
        EXPECT_EQ(hit.m_pShape, sphere.get());
        EXPECT_NEAR(hit.m_fDistance, c.distance, 1e-5f);
        ExpectNear(hit.m_steerHint, c.hint);
        EXPECT_EQ(hit.m_bAgentOutside, c.outside);
        // The heading is +z, so the surface point lies the distance further along z. It is on the
        // widened sphere: z = 7.5 in the first row, not 8.
        ExpectNear(hit.m_surfacePoint, c.agent + SteerVector(0, 0, c.distance));
    }
}

TEST_F(ObstacleIntersectionTest, TheForceNeedsAReachBeyondTheDistanceAndAHintAcrossTheHeading) {
    Place(0, 0, 0);
    m_agent.SetSpeed(2.0f);
    m_agent.SetMaxForce(3.0f);
    AvoidanceHit hit;
    hit.Clear();
    hit.m_bHit = true;
    hit.m_fDistance = 10.0f;
    hit.m_steerHint = SteerVector(1, 0, 1);
    // The reach is speed times the time passed in: 2 * 5 = 10 equals the distance, and the
    // comparison is strict. With 5.01 the reach is 10.02; the hint (1, 0, 1) then loses its part
    // along the heading, and the rest is scaled to the maximum force of 3.
    EXPECT_EQ(hit.ToSteeringForce(m_agent, 5.0f), kSteerZero);
    ExpectNear(hit.ToSteeringForce(m_agent, 5.01f), SteerVector(3, 0, 0));
    // A hint straight against the heading leaves nothing sideways, so the result has to be zero
    // and not a division by a zero length.
    hit.m_steerHint = SteerVector(0, 0, -4);
    EXPECT_EQ(hit.ToSteeringForce(m_agent, 10.0f), kSteerZero);
    hit.m_bHit = false;
    hit.m_steerHint = SteerVector(1, 0, 0);
    EXPECT_EQ(hit.ToSteeringForce(m_agent, 10.0f), kSteerZero);
}

TEST_F(ObstacleIntersectionTest, PlaneCases) {
    // A plane through z = 10 facing -z (towards the agent), spanned by x and y.
    PlaneShape plane;
    // The arguments are side, forward, up and position; forward is the normal of the side that
    // counts as outside.
    plane.SetFrame(SteerVector(-1, 0, 0), SteerVector(0, 0, -1), SteerVector(0, 1, 0), SteerVector(0, 0, 10));
    struct Case {
        const char* name;
        SteerVector agent;
        SteerVector heading;
        int seenFrom;
        bool hit;
    };
    // A path that crosses the plane is not enough, as the agent's side must also be seen. From z =
    // 20 heading -z the path crosses at z = 10, yet it hits with seenFrom 2 and not with 0.
    const Case cases[] = {
        {"towards it", {0, 0, 0}, {0, 0, 1}, 0, true},
        {"along it", {0, 0, 0}, {1, 0, 0}, 0, false},
        {"away from it", {0, 0, 0}, {0, 0, -1}, 0, false},
        {"behind it, seen from outside", {0, 0, 20}, {0, 0, -1}, 0, false},
        {"in front, seen from inside", {0, 0, 0}, {0, 0, 1}, 1, false},
        {"behind it, seen from both", {0, 0, 20}, {0, 0, -1}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plane.SetSeenFrom(c.seenFrom);
        Place(c.agent.x, c.agent.y, c.agent.z, c.heading);
        EXPECT_EQ(Test(plane).m_bHit, c.hit);
    }
    plane.SetSeenFrom(0);
    Place(3, 0, 0, SteerVector(0, 0, 1));
    const AvoidanceHit hit = Test(plane);
    EXPECT_FLOAT_EQ(hit.m_fDistance, 10.0f);
    ExpectNear(hit.m_surfacePoint, SteerVector(3, 0, 10));
    ExpectNear(hit.m_surfaceNormal, SteerVector(0, 0, -1));
    // The hint is the normal (0, 0, -1) plus the unit direction from the plane's position to the
    // surface point, (3, 0, 0) made (1, 0, 0). The sum is not normalised.
    ExpectNear(hit.m_steerHint, SteerVector(1, 0, -1));
    EXPECT_TRUE(hit.m_bAgentOutside);
}

TEST_F(ObstacleIntersectionTest, ARectangleAcceptsItsExtentPlusTheAgentRadius) {
    RectShape rect;
    rect.SetSize(2.0f, 2.0f);
    rect.SetFrame(SteerVector(1, 0, 0), SteerVector(0, 0, -1), SteerVector(0, 1, 0), SteerVector(0, 0, 10));
    // Half the width plus the radius is 1 + 0.5 = 1.5, and the limit itself still hits.
    Place(1.5f, 0, 0);
    EXPECT_TRUE(Test(rect).m_bHit);
    Place(1.6f, 0, 0);
    EXPECT_FALSE(Test(rect).m_bHit);
    // An agent on the plane counts as behind it.
    Place(0, 0, 10, SteerVector(0, 0, 1));
    // Both sides must be seen here, since the agent counts as behind. The normal then turns to the
    // agent's side, against the rectangle's forward of -z.
    rect.SetSeenFrom(2);
    const AvoidanceHit onPlane = Test(rect);
    ASSERT_TRUE(onPlane.m_bHit);
    EXPECT_FALSE(onPlane.m_bAgentOutside);
    EXPECT_EQ(onPlane.m_fDistance, 0.0f);
    ExpectNear(onPlane.m_surfaceNormal, SteerVector(0, 0, 1));
}

TEST_F(ObstacleIntersectionTest, ABoxIsHitOnItsNearestFaceWithTheHintFromItsCentre) {
    BoxShape box;
    box.SetSize(4.0f, 2.0f, 6.0f);
    box.SetFrame(SteerVector(1, 0, 0), SteerVector(0, 0, 1), SteerVector(0, 1, 0), SteerVector(0, 0, 20));
    Place(1, 0, 0);
    const AvoidanceHit hit = Test(box);
    ASSERT_TRUE(hit.m_bHit);
    // The hit names the box, although the face that was met is a shape of its own.
    EXPECT_EQ(hit.m_pShape, &box);
    // The near face is half the depth in front of the centre: 20 - 6 / 2 = 17. The hint runs from
    // the centre (0, 0, 20) to the surface point (1, 0, 17).
    EXPECT_FLOAT_EQ(hit.m_fDistance, 17.0f);
    ExpectNear(hit.m_surfacePoint, SteerVector(1, 0, 17));
    ExpectNear(hit.m_steerHint, SteerVector(1, 0, -3).Normalised());
    ASSERT_EQ(box.GetFaces().size(), 6u);
    // Face 5 lies half the height below the centre, and its height is the box's depth.
    const auto* bottom = dynamic_cast<const RectShape*>(box.GetFaces()[5]);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->GetForward(), SteerVector(0, -1, 0));
    EXPECT_EQ(bottom->GetPosition(), SteerVector(0, -1, 20));
    EXPECT_EQ(bottom->GetWidth(), 4.0f);
    EXPECT_EQ(bottom->GetHeight(), 6.0f);

    // The faces are read after a query, by which time they must have taken over the box's setting.
    box.SetSeenFrom(1);
    Test(box);
    for (const ObstacleShape* face : box.GetFaces())
        EXPECT_EQ(face->GetSeenFrom(), 1);
}

TEST_F(ObstacleIntersectionTest, FindFirstHitReplacesOnlyOnAStrictlySmallerDistance) {
    Place(0, 0, 0);
    std::unique_ptr<SphereShape> far = Sphere(SteerVector(0, 0, 20), 1.0f);
    std::unique_ptr<SphereShape> nearA = Sphere(SteerVector(0, 0, 10), 1.0f);
    std::unique_ptr<SphereShape> nearB = Sphere(SteerVector(0, 0, 10), 1.0f);
    std::unique_ptr<SphereShape> miss = Sphere(SteerVector(50, 0, 0), 1.0f);
    AvoidanceHit result, scratch;
    result.Clear();
    scratch.Clear();
    // The distances are 18.5 for far and 8.5 for both near spheres. nearB ties and so does not
    // replace nearA, and the miss at the end must not wipe the hit already found.
    FindFirstHit(m_agent, {miss.get(), far.get(), nearA.get(), nearB.get(), miss.get()}, result, scratch);
    EXPECT_TRUE(result.m_bHit);
    EXPECT_EQ(result.m_pShape, nearA.get());
    // A result without a hit is overwritten by each test until one hits.
    AvoidanceHit empty;
    empty.Clear();
    empty.m_fDistance = 99.0f;
    FindFirstHit(m_agent, {miss.get()}, empty, scratch);
    EXPECT_FALSE(empty.m_bHit);
    EXPECT_EQ(SteerToAvoidObstacles(m_agent, 100.0f, {}), kSteerZero);
}

} // namespace
