/*
 * Checks the forces of the single behaviours, called directly with positions and speeds simple
 * enough to work out by hand, and then how ComputeSteering combines them. Most agents start at the
 * origin facing (0, 0, 1) with radius, maximum force and maximum speed 1. Direct calls take their
 * neighbours as a list, while ComputeSteering relies on the parameters and on neighbours found
 * through the grid. The fixture restores the shared random generator and destroys the grid after
 * each test.
 */
#include "Game/AI/Steering/SteeringAgent.h"

#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Steering/PathPointSource.h"
#include "Game/AI/Steering/PolylinePath.h"

#include "game/support/MersenneTwister.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace QL;

namespace {

void ExpectNear(const SteerVector& actual, const SteerVector& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool IsFinite(const SteerVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// An agent placed and moving along its heading.
void Place(SteeringAgent& agent, const SteerVector& position, const SteerVector& forward, float speed) {
    agent.SetForward(forward.x, forward.y, forward.z);
    // Side is derived from the forward axis, so this has to follow SetForward. The setter does not
    // normalise, so callers must pass a unit heading or the velocity is scaled as well.
    agent.RebuildSide();
    agent.SetPosition(position.x, position.y, position.z);
    agent.SetSpeed(speed);
}

// Records the neighbour-avoidance hook.
class HookedAgent : public SteeringAgent {
public:
    void OnAvoidNeighbour(const SteeringAgent& threat, float steer, const SteerVector&, const SteerVector&) override {
        m_pThreat = &threat;
        m_fSteer = steer;
        ++m_iCalls;
    }
    const SteeringAgent* m_pThreat = nullptr;
    float m_fSteer = 0.0f;
    // Tells a hook that was never called from one called with steer 0, which m_fSteer alone
    // cannot.
    int m_iCalls = 0;
};

// Both overloads return the same list. It starts empty, which gives the path test a source without
// points.
class PointList : public PathPointSource {
public:
    std::vector<VisVector_cl> GetPoints() const override { return m_points; }
    std::vector<VisVector_cl> GetPoints(int) const override { return m_points; }
    std::vector<VisVector_cl> m_points;
};

class SteeringBehavioursTest : public testing::Test {
protected:
    // The generator is shared by the whole process. Copying its full state and putting it back
    // keeps seeding and drawing here from changing the numbers that later tests get.
    void SetUp() override { m_savedGenerator = GetRandomGenerator(); }
    void TearDown() override {
        GetRandomGenerator() = m_savedGenerator;
        NeighbourGrid::DestroyInstance();
    }
    MersenneTwister m_savedGenerator;
};

TEST_F(SteeringBehavioursTest, SeekIsLimitedToTheMaximumSpeed) {
    SteeringAgent agent;
    agent.SetMaxSpeed(2.0f);
    EXPECT_FLOAT_EQ(agent.SteerToPoint(SteerVector(0, 0, 10)).Length(), 2.0f);
    // The seek force is the offset to the target, cut to the maximum speed of 2. An offset of
    // length 1 is below that and stays as it is.
    EXPECT_EQ(agent.SteerToPoint(SteerVector(0, 0, 1)), SteerVector(0, 0, 1));
    EXPECT_EQ(agent.SteerFromPoint(SteerVector(0, 0, 1)), SteerVector(0, 0, -1));
    agent.SetSpeed(1.0f);
    // The damped form subtracts the velocity from the offset, 10 - 1 = 9, and does not apply the
    // speed limit.
    EXPECT_EQ(agent.SteerToPointDamped(SteerVector(0, 0, 10)), SteerVector(0, 0, 9));
}

TEST_F(SteeringBehavioursTest, SeparationPushesAwayWithTheInverseDistance) {
    SteeringAgent agent;
    SteeringAgent other;
    other.SetPosition(0, 0, 2);
    // The push is the offset divided by its squared length and negated: 2 / 4 = 0.5. The agent is
    // in its own list and must be skipped.
    EXPECT_EQ(agent.Separation(20.0f, 0.1f, {&agent, &other}), SteerVector(0, 0, -0.5f));
    // Standing on the very position pushes nothing.
    other.SetPosition(0, 0, 0);
    // The squared distance is 0 here, so dividing by it has to be avoided.
    EXPECT_EQ(agent.Separation(20.0f, 0.1f, {&other}), kSteerZero);
    // Beyond three radii only agents ahead count.
    other.SetPosition(0, 0, -10);
    // The distance 10 is within the maximum of 20 but beyond three radii, where the angle decides.
    // Straight behind has cosine -1, below the given 0.1.
    EXPECT_EQ(agent.Separation(20.0f, 0.1f, {&other}), kSteerZero);
}

TEST_F(SteeringBehavioursTest, PursuitLeadsTheQuarryByTheTimeFactor) {
    struct Case {
        const char* name;
        SteerVector quarryPosition, quarryForward;
        float factor;
    };
    // The factor depends on where the quarry is (ahead, beside, behind) and on how its heading
    // compares with the agent's (same, opposite, crossing). It scales the direct travel time
    // before the quarry's position is predicted.
    const Case cases[] = {
        {"ahead, same way", SteerVector(0, 0, 10), SteerVector(0, 0, 1), 4.0f},
        {"ahead, head on", SteerVector(0, 0, 10), SteerVector(0, 0, -1), 0.85f},
        {"ahead, crossing", SteerVector(0, 0, 10), SteerVector(1, 0, 0), 1.8f},
        {"behind, same way", SteerVector(0, 0, -10), SteerVector(0, 0, 1), 0.5f},
        {"behind, head on", SteerVector(0, 0, -10), SteerVector(0, 0, -1), 2.0f},
        {"beside, head on", SteerVector(10, 0, 0), SteerVector(0, 0, -1), 4.0f},
        {"beside, crossing", SteerVector(10, 0, 0), SteerVector(1, 0, 0), 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteeringAgent agent;
        agent.SetSpeed(1.0f);
        SteeringAgent quarry;
        Place(quarry, c.quarryPosition, c.quarryForward, 1.0f);
        // Direct time 10 at speed 1; the target is where the quarry will be, seen from the moving agent.
        const SteerVector target = c.quarryPosition + c.quarryForward * (10.0f * c.factor);
        // For the first case the quarry is expected at 10 + 10 * 4 = 50, and taking off the
        // agent's velocity leaves (0, 0, 49). FLT_MAX keeps the prediction time from being capped,
        // and the result is not limited to the maximum speed.
        ExpectNear(agent.Pursue(&quarry, FLT_MAX), target - SteerVector(0, 0, 1), 1e-4f);
    }
}

TEST_F(SteeringBehavioursTest, PursuitWithoutQuarrySpeedOrDistanceStaysFinite) {
    SteeringAgent agent;
    // No quarry is a valid input and gives no force.
    EXPECT_EQ(agent.Pursue(nullptr, FLT_MAX), kSteerZero);
    SteeringAgent quarry;
    quarry.SetPosition(0, 0, 5);
    // Speed 0: the direct time is 0 and the quarry's own position is sought.
    EXPECT_EQ(agent.Pursue(&quarry, FLT_MAX), SteerVector(0, 0, 5));
    quarry.SetPosition(0, 0, 0);
    agent.SetSpeed(1.0f);
    // Distance 0 leaves no direction towards the quarry. Just a finite result is required, not a
    // particular one.
    EXPECT_TRUE(IsFinite(agent.Pursue(&quarry, FLT_MAX)));

    agent.GetParameters().m_behaviours.m_active[STEERFORPURSUIT_BEHAVIOR] = true;
    // The behaviour is active, but no quarry has been set in the parameters.
    EXPECT_EQ(agent.ComputeSteering(0.1f), kSteerZero);
}

TEST_F(SteeringBehavioursTest, NeighbourAvoidanceCases) {
    // Too close to the side: a pure sideways push away, whatever follows in the list.
    {
        HookedAgent agent;
        agent.SetSpeed(1.0f);
        SteeringAgent close;
        close.SetPosition(0.5f, 0, 0.1f);
        SteeringAgent threat;
        Place(threat, SteerVector(0, 0, 10), SteerVector(0, 0, -1), 1.0f);
        // The offset to the close agent is (0.5, 0, 0.1). The part along the heading is dropped
        // and the rest negated. This case returns before threats are looked at, so the hook stays
        // silent.
        EXPECT_EQ(agent.AvoidNeighbours(100.0f, {&agent, &close, &threat}, {}), SteerVector(-0.5f, 0, 0));
        EXPECT_EQ(agent.m_iCalls, 0);
    }
    // Head on, passing on the positive side: steer -1.
    {
        HookedAgent agent;
        agent.SetSpeed(1.0f);
        const SteerVector side = agent.GetSide();
        SteeringAgent threat;
        // Ten apart and closing at 1 + 1 = 2, the two are nearest after 5 seconds: both at z = 5,
        // one unit apart sideways.
        Place(threat, side * 1.0f + SteerVector(0, 0, 10), SteerVector(0, 0, -1), 1.0f);
        ExpectNear(agent.AvoidNeighbours(10.0f, {&threat}, {}), side * -1.0f);
        EXPECT_EQ(agent.m_pThreat, &threat);
        EXPECT_EQ(agent.m_fSteer, -1.0f);
        ExpectNear(agent.GetOwnPositionAtNearestApproach(), SteerVector(0, 0, 5));
        ExpectNear(agent.GetThreatPositionAtNearestApproach(), side + SteerVector(0, 0, 5));
        // The ignore list and a time beyond the minimum leave it alone.
        EXPECT_EQ(agent.AvoidNeighbours(10.0f, {&threat}, {&threat}), kSteerZero);
        // The nearest approach is at exactly 5 seconds, so the time limit is exclusive.
        EXPECT_EQ(agent.AvoidNeighbours(5.0f, {&threat}, {}), kSteerZero);
    }
    // A faster crossing threat: no force, but the hook hears of it.
    {
        HookedAgent agent;
        agent.SetSpeed(1.0f);
        SteeringAgent threat;
        Place(threat, SteerVector(-3, 0, 5), SteerVector(1, 0, 0), 2.0f);
        // The threat moves at 2 against the agent's 1 and is left to pass first.
        EXPECT_EQ(agent.AvoidNeighbours(10.0f, {&threat}, {}), kSteerZero);
        EXPECT_EQ(agent.m_iCalls, 1);
        EXPECT_EQ(agent.m_fSteer, 0.0f);
        // A slower one is dodged by its velocity.
        threat.SetSpeed(0.5f);
        Place(threat, SteerVector(-1.5f, 0, 5), SteerVector(1, 0, 0), 0.5f);
        const SteerVector force = agent.AvoidNeighbours(20.0f, {&threat}, {});
        // The threat moves towards positive side, 0.5 along it, so the force is -1 times side:
        // away from where it is going.
        EXPECT_EQ(force, agent.GetSide() * (threat.GetVelocity().Dot(agent.GetSide()) > 0 ? -1.0f : 1.0f));
    }
}

TEST_F(SteeringBehavioursTest, WanderWithBothOffsetsAtOneIsSidePlusUp) {
    // Seed 1 draws u >= 0.5 twice, so with rate 12 both offsets land on +1.
    GetRandomGenerator().Seed(1);
    // A copy, so that checking the draws does not use them up. Wander then gets the same two
    // numbers.
    MersenneTwister probe = GetRandomGenerator();
    // The low 30 bits serve as a fraction of 2^30, and 2^29 is its half.
    ASSERT_GE(probe.Next() % (1u << 30), 1u << 29);
    ASSERT_GE(probe.Next() % (1u << 30), 1u << 29);
    SteeringAgent agent;
    // The sum of side and up is returned as it is, with length sqrt(2) and no forward part.
    EXPECT_EQ(agent.Wander(1.0f), SteerVector(1, 1, 0));
    EXPECT_EQ(agent.GetWanderSide(), 1.0f);
    EXPECT_EQ(agent.GetWanderUp(), 1.0f);
}

TEST_F(SteeringBehavioursTest, RandomWalkValueClamps) {
    EXPECT_EQ(SteeringAgent::RandomWalkValue(5.0f, 0.0f, -1.0f, 1.0f), 1.0f);
    EXPECT_EQ(SteeringAgent::RandomWalkValue(-5.0f, 0.0f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(SteeringAgent::RandomWalkValue(0.25f, 0.0f, -1.0f, 1.0f), 0.25f);
    for (int i = 0; i < 100; ++i) {
        // A step of up to 12 is far wider than the range, so many draws overshoot. The bounds must
        // hold for any numbers, hence no seed.
        const float v = SteeringAgent::RandomWalkValue(0.0f, 12.0f, -1.0f, 1.0f);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST_F(SteeringBehavioursTest, CommonOperations) {
    SteeringAgent agent;
    agent.SetSpeed(2.0f);
    agent.SetMaxForce(0.5f);
    // The speed error is 1 - 2 = -1, cut to the maximum force 0.5 and applied along forward. The
    // next error of 0.25 passes uncut.
    EXPECT_EQ(agent.ReachSpeed(1.0f), SteerVector(0, 0, -0.5f));
    EXPECT_EQ(agent.ReachSpeed(2.25f), SteerVector(0, 0, 0.25f));
    // The height of the target does not count.
    EXPECT_TRUE(agent.TargetIsInFront(SteerVector(0, 100, 1), 0.707f));
    EXPECT_TRUE(agent.TargetIsRearward(SteerVector(0, -100, -1), -0.707f));
    EXPECT_FALSE(agent.TargetIsInFront(SteerVector(1, 0, 0), 0.707f));
    // A zero vector has no angle. -1 lies outside 0 to 180 and marks that.
    EXPECT_EQ(SteeringAgent::AngleBetween(kSteerZero, SteerVector(1, 0, 0)), -1.0f);
    EXPECT_FLOAT_EQ(SteeringAgent::AngleBetween(SteerVector(0, 0, 1), SteerVector(1, 0, 0)), 90.0f);
    EXPECT_FLOAT_EQ(SteeringAgent::AngleBetween(SteerVector(0, 0, 1), SteerVector(0, 0, -3)), 180.0f);
    SteeringAgent same;
    same.SetSpeed(2.0f);
    // Equal velocities give a relative speed of 0, which must not become a divisor.
    EXPECT_EQ(agent.NearestApproachTime(same), 0.0f);
    // Its distance to itself is 0, well within the 10 given, yet an agent is not its own
    // neighbour.
    EXPECT_FALSE(agent.InNeighbourhood(agent, 10, 10, 0));
}

TEST_F(SteeringBehavioursTest, PriorityLetsAvoidanceDecideAlone) {
    for (bool priority : {true, false}) {
        SCOPED_TRACE(priority);
        SteeringAgent agent;
        SteeringAgent other;
        other.SetPosition(0, 0, 2);
        agent.JoinGrid();
        other.JoinGrid();
        agent.UpdateProximity();
        other.UpdateProximity();
        BehaviourParameters& p = agent.GetParameters();
        p.m_neighbour.m_bSearch = true;
        agent.FindNeighbours(10.0f);
        // The agent itself is one of the two.
        ASSERT_EQ(agent.GetNeighbours().size(), 2u);
        p.EnableBehaviour(SEPARATION_BEHAVIOR, 1.0f);
        p.EnableBehaviour(SEEKFORTARGET_BEHAVIOR, 1.0f);
        p.m_behaviours.m_bPriority = priority;
        p.m_target.m_targetPoint = SteerVector(10, 0, 0);
        const SteerVector separation(0, 0, -0.5f);
        // Separation gives (0, 0, -0.5), and seeking (10, 0, 0) is cut to (1, 0, 0). With priority
        // the nonzero avoidance force stands alone. Without it the two are added, and the sum of
        // about 1.12 is not cut to the maximum force here.
        EXPECT_EQ(agent.ComputeSteering(0.1f), priority ? separation : separation + SteerVector(1, 0, 0));
        // The record shows whether the target behaviour contributed: under priority its last force
        // stays zero.
        EXPECT_EQ(p.m_target.m_lastForce, priority ? kSteerZero : SteerVector(1, 0, 0));
        agent.LeaveGrid();
        other.LeaveGrid();
    }
}

TEST_F(SteeringBehavioursTest, FollowPathNeedsASourceWithPoints) {
    SteeringAgent agent;
    agent.SetSpeed(1.0f);
    BehaviourParameters& p = agent.GetParameters();
    p.EnableBehaviour(FOLLOWPATH_BEHAVIOR, 2.0f);
    p.m_path.m_iDirection = 1;
    p.m_path.m_fPredictionTime = 1.0f;
    p.m_path.m_fRadius = 1.0f;
    // No source: nothing, and nothing is dereferenced.
    EXPECT_EQ(agent.ComputeSteering(0.1f), kSteerZero);
    PointList source;
    p.m_path.m_pPointSource = &source;
    EXPECT_EQ(agent.ComputeSteering(0.1f), kSteerZero);

    // On the path and going its way: straight ahead, unweighted.
    source.m_points = {VisVector_cl(0, 0, -10), VisVector_cl(0, 0, 10)};
    // The points were added after the source was assigned, so the path has to be built from them
    // before it is followed.
    p.m_path.RebuildPath();
    EXPECT_EQ(agent.ComputeSteering(0.1f), SteerVector(0, 0, 1));
    EXPECT_EQ(p.m_path.m_lastForce, SteerVector(0, 0, 1));

    // Off the path: back towards the point ahead on it.
    agent.SetPosition(5, 0, 0);
    // The agent is beside path distance 10. Speed 1 for one second leads to distance 11, the point
    // (0, 0, 1), whose offset is (-5, 0, 1). Subtracting the velocity leaves (-5, 0, 0).
    const SteerVector force = agent.FollowPath(1, 1.0f, *p.m_path.m_pPathway);
    EXPECT_EQ(force, SteerVector(-5, 0, 1) - SteerVector(0, 0, 1));
    // Here the weight 2 does apply, unlike in the straight-ahead case above: -5 * 2 = -10.
    EXPECT_EQ(agent.ComputeSteering(0.1f), SteerVector(-10, 0, 0));
}

} // namespace
