/*
 * Drives single agents through a steering step: ComputeSteering turns the active behaviours into a
 * force, and ApplyForce turns that force into smoothed acceleration, speed, position and heading.
 * Obstacle and neighbour lists are filled by separate Find calls beforehand and stay as they are
 * until the next search. Obstacles and the neighbour grid live in shared instances, which the
 * fixture destroys after each test so that no sphere or member carries over.
 */
#include "Game/AI/Steering/SteeringAgent.h"

#include "Game/AI/Obstacles/ObstacleManager.h"
#include "Game/AI/Obstacles/TrackedSphereShape.h"
#include "Game/AI/Proximity/AgentGridIndex.h"
#include "Game/AI/Proximity/NeighbourGrid.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>

using namespace QL;
using testing::ElementsAre;

namespace {

void ExpectNear(const SteerVector& actual, const SteerVector& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SteeringAgentTest : public testing::Test {
protected:
    // Agents local to a test body are destroyed before this runs, so they can still leave a grid
    // that exists.
    void TearDown() override {
        ObstacleManager::DestroyInstance();
        NeighbourGrid::DestroyInstance();
    }
};

TEST_F(SteeringAgentTest, ANewAgentRestsAtTheOriginOutsideTheGrid) {
    const SteeringAgent first;
    const SteeringAgent second;
    // Serial numbers come from a counter shared by all agents, so only the difference between two
    // neighbours is predictable, not the value.
    EXPECT_EQ(second.GetSerialNumber(), first.GetSerialNumber() + 1);
    EXPECT_EQ(first.GetMass(), 1.0f);
    EXPECT_EQ(first.GetRadius(), 1.0f);
    EXPECT_EQ(first.GetMaxForce(), 1.0f);
    EXPECT_EQ(first.GetMaxSpeed(), 1.0f);
    EXPECT_EQ(first.GetSpeed(), 0.0f);
    EXPECT_EQ(first.GetPosition(), kSteerZero);
    EXPECT_EQ(first.GetForward(), kSteerForward);
    EXPECT_EQ(first.GetSmoothedAcceleration(), kSteerZero);
    EXPECT_EQ(first.GetProximityToken(), nullptr);
    const BehaviourParameters& parameters = first.GetParameters();
    EXPECT_FALSE(parameters.m_behaviours.m_bPriority);
    for (int b = 0; b < BEHAVIOR_NUM; ++b) {
        EXPECT_FALSE(parameters.m_behaviours.m_active[b]);
        EXPECT_EQ(parameters.m_behaviours.m_weights[b], 1.0f);
    }
    EXPECT_EQ(parameters.m_obstacle.m_iValue, -1);
    EXPECT_FALSE(parameters.m_neighbour.m_bSearch);
    // Creating an agent must not create the grid as a side effect. HasInstance can tell, whereas
    // GetInstance is what the other tests use to obtain one.
    EXPECT_FALSE(NeighbourGrid::HasInstance());
}

TEST_F(SteeringAgentTest, AZeroForceStopsAMovingAgentInOneStep) {
    SteeringAgent agent;
    agent.PlaceAt(5, 0, 5);
    agent.AlignToForward(SteerVector(1, 0, 0));
    agent.SetSpeed(0.8f);
    // At speed 0.8 the agent would coast 0.08 in this step. A zero force means stop, not keep
    // going: the speed drops to 0 at once, while position and heading stay.
    agent.ApplyForce(kSteerZero, 0.1f);
    EXPECT_EQ(agent.GetSpeed(), 0.0f);
    EXPECT_EQ(agent.GetPosition(), SteerVector(5, 0, 5));
    EXPECT_EQ(agent.GetForward(), SteerVector(1, 0, 0));
}

TEST_F(SteeringAgentTest, AZeroTimeStepChangesNeitherTheSmoothingNorThePosition) {
    SteeringAgent agent;
    agent.SetMaxSpeed(0.5f);
    agent.SetSpeed(2.0f);
    // The force is nonzero, so this does not take the stopping case of a zero force.
    agent.ApplyForce(SteerVector(1, 0, 0), 0.0f);
    EXPECT_EQ(agent.GetSmoothedAcceleration(), kSteerZero);
    EXPECT_EQ(agent.GetPosition(), kSteerZero);
    // The speed limit holds even when no time passes: 2 is cut to 0.5.
    EXPECT_FLOAT_EQ(agent.GetSpeed(), 0.5f);
    EXPECT_EQ(agent.GetForward(), kSteerForward);
}

TEST_F(SteeringAgentTest, AForceBeyondTheLimitMovesTheAgentAsTheLimitedForce) {
    const SteerVector directions[] = {SteerVector(0, 0, 1), SteerVector(1, 0, 2), SteerVector(-3, 0, 0.5f)};
    for (const SteerVector& direction : directions) {
        SCOPED_TRACE(testing::Message() << direction.x << " " << direction.z);
        SteeringAgent huge, limited;
        huge.ApplyForce(direction * 100.0f, 0.05f);
        // The default maximum force is 1, so a force of length 100 or more is cut to the unit
        // vector in its direction.
        limited.ApplyForce(direction.Normalised(), 0.05f);
        // Along a single axis the cut gives exactly the unit vector, so the results must be
        // identical. Other directions pick up rounding in the scaling and are compared with a
        // tolerance.
        if (direction == SteerVector(0, 0, 1)) {
            EXPECT_EQ(huge.GetPosition(), limited.GetPosition());
            EXPECT_EQ(huge.GetSpeed(), limited.GetSpeed());
        }
        ExpectNear(huge.GetPosition(), limited.GetPosition());
        ExpectNear(huge.GetForward(), limited.GetForward());
        EXPECT_NEAR(huge.GetSpeed(), limited.GetSpeed(), 1e-6f);
    }
}

TEST_F(SteeringAgentTest, TheSmoothingRateIsClamped) {
    struct Case {
        float dt;
        float rate;
    };
    // The rates fit 9 * dt held between 0.15 and 0.4: 1/120 gives 0.075 and is raised to 0.15,
    // 0.03 gives 0.27 unchanged, and 0.1 gives 0.9 and is cut to 0.4.
    const Case cases[] = {
        {1.0f / 120.0f, 0.15f}, {1.0f / 60.0f, 0.15f}, {0.03f, 0.27f}, {0.4f / 9.0f, 0.4f}, {0.1f, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        SteeringAgent agent;
        agent.SetMaxSpeed(1000.0f);
        agent.ApplyForce(SteerVector(1, 0, 0), c.dt);
        // Mass 1 and force 1 make an acceleration of 1, blended into a smoothed value of 0. One
        // step therefore leaves the rate itself in x.
        EXPECT_NEAR(agent.GetSmoothedAcceleration().x, c.rate, 1e-6f);
    }
}

TEST_F(SteeringAgentTest, TheHeadingFollowsTheMotionOnlyWhileMoving) {
    SteeringAgent agent;
    agent.SetMaxSpeed(100.0f);
    agent.ApplyForce(SteerVector(1, 0, 0), 1.0f);
    // The agent starts at rest facing (0, 0, 1). Its first velocity points along x, and the
    // heading turns to it in the same step.
    ExpectNear(agent.GetForward(), SteerVector(1, 0, 0));
    EXPECT_GT(agent.GetPosition().x, 0.0f);
}

TEST_F(SteeringAgentTest, ObstacleAvoidanceSteersAcrossTheHeadingAndIsStored) {
    // The sphere lies ahead of the agent. The agent's offset of 0.5 in x keeps it off the centre
    // line, so there is a sideways direction to steer in.
    ObstacleManager::GetInstance()->AddSphere(0, 0, 10, 2);
    class HookedAgent : public SteeringAgent {
    public:
        void OnAvoidObstacle(float reach) override { m_reaches.push_back(reach); }
        std::vector<float> m_reaches;
    };
    HookedAgent agent;
    agent.PlaceAt(0.5f, 0, 0);
    agent.SetSpeed(2.0f);
    agent.GetParameters().m_obstacle.m_fMinTimeToCollision = 10.0f;
    agent.GetParameters().m_behaviours.m_active[AVOIDOBSTACLE_BEHAVIOR] = true;
    agent.GetParameters().m_behaviours.m_weights[AVOIDOBSTACLE_BEHAVIOR] = 3.0f;
    // ComputeSteering works on the list found here and does not search by itself.
    agent.FindObstacles(100.0f);
    ASSERT_EQ(agent.GetObstacles().size(), 1u);
    const SteerVector force = agent.ComputeSteering(0.1f);
    EXPECT_EQ(force.y, 0.0f);
    EXPECT_NEAR(force.z, 0.0f, 1e-5f);
    // A unit push to the side times the weight 3. Which side is left open.
    EXPECT_NEAR(std::fabs(force.x), 3.0f, 1e-5f);
    // Avoidance is the one active behaviour, so its own record and the agent's total hold the same
    // weighted force.
    EXPECT_EQ(agent.GetParameters().m_obstacle.m_lastForce, force);
    EXPECT_EQ(agent.GetLastSteeringForce(), force);
    // Reach is speed times the minimum time to collision: 2 * 10 = 20. The hook is called once.
    EXPECT_THAT(agent.m_reaches, ElementsAre(20.0f));

    // Out of reach: no force, and the record's last force is cleared.
    agent.GetParameters().m_obstacle.m_fMinTimeToCollision = 1.0f;
    // The reach is now 2 * 1 = 2, while the sphere's near side is about 8 ahead.
    EXPECT_EQ(agent.ComputeSteering(0.1f), kSteerZero);
    EXPECT_EQ(agent.GetParameters().m_obstacle.m_lastForce, kSteerZero);
    // Obstacle lists are only refreshed on demand.
    agent.PlaceAt(3000, 0, 0);
    EXPECT_EQ(agent.GetObstacles().size(), 1u);
    agent.FindObstacles(100.0f);
    EXPECT_TRUE(agent.GetObstacles().empty());
}

TEST_F(SteeringAgentTest, DefenceAloneContributesNoForceAndTheAgentStops) {
    SteeringAgent agent;
    agent.SetSpeed(1.0f);
    agent.GetParameters().m_behaviours.m_active[DEFENCE_BEHAVIOR] = true;
    const SteerVector force = agent.ComputeSteering(0.1f);
    EXPECT_EQ(force, kSteerZero);
    // Passing on the zero force is what halts the agent, so with defence alone it stands still
    // instead of coasting.
    agent.ApplyForce(force, 0.1f);
    EXPECT_EQ(agent.GetSpeed(), 0.0f);
}

TEST_F(SteeringAgentTest, JoiningTwiceKeepsOneMemberAndTheDestructorLeaves) {
    AgentGridIndex* index = NeighbourGrid::GetInstance()->GetAgentIndex();
    // Held by pointer so that the destructor can run while the grid is still there to be counted.
    auto agent = std::make_unique<SteeringAgent>();
    SteeringAgent other;
    other.JoinGrid();
    other.PlaceAt(1, 0, 0);
    agent->JoinGrid();
    agent->PlaceAt(0, 0, 0);
    const GridMember* token = agent->GetProximityToken();
    agent->JoinGrid();
    // The second join keeps the existing member, so a token fetched earlier stays valid and the
    // agent is not counted twice.
    EXPECT_EQ(agent->GetProximityToken(), token);
    EXPECT_EQ(index->CountAll(), 2);

    agent->GetParameters().m_neighbour.m_bSearch = true;
    agent->FindNeighbours(10.0f);
    // An agent finds itself too, so code that walks this list has to skip its owner. The order is
    // not part of the contract.
    EXPECT_THAT(agent->GetNeighbours(), testing::UnorderedElementsAre(agent.get(), &other));

    // Without the search flag the list is kept as it is.
    agent->GetParameters().m_neighbour.m_bSearch = false;
    agent->PlaceAt(500, 0, 0);
    // The agent is now 500 away, but the old list with two entries stays.
    agent->FindNeighbours(10.0f);
    EXPECT_EQ(agent->GetNeighbours().size(), 2u);

    agent.reset();
    EXPECT_EQ(index->CountAll(), 1);
    other.LeaveGrid();
    EXPECT_EQ(index->CountAll(), 0);
    EXPECT_EQ(other.GetProximityToken(), nullptr);
}

TEST_F(SteeringAgentTest, PlaceOperationsSetTheFrameWithoutNormalising) {
    SteeringAgent agent;
    agent.PlaceForward(0, 0, 2);
    agent.PlaceUp(0, 3, 0);
    agent.PlaceSide(4, 0, 0);
    agent.PlaceSpeed(0.25f);
    EXPECT_EQ(agent.GetForward(), SteerVector(0, 0, 2));
    EXPECT_EQ(agent.GetUp(), SteerVector(0, 3, 0));
    EXPECT_EQ(agent.GetSide(), SteerVector(4, 0, 0));
    // Velocity is forward times speed, so an unnormalised forward scales it: 2 * 0.25 = 0.5. Two
    // seconds ahead is then z = 1.
    EXPECT_EQ(agent.GetVelocity(), SteerVector(0, 0, 0.5f));
    EXPECT_EQ(agent.ProjectPosition(2.0f), SteerVector(0, 0, 1));
}

} // namespace
