/*
 * Exercises an agent from behaviour names and weights through timed steering updates to its debug
 * drawing and messages. The fixture replaces the performance counter, so a test moves time with
 * Advance and then calls UpdateAgent, which measures the frame, gathers time and integrates once
 * the interval is reached. Parameters and data are set directly on the agent, and results are read
 * back from the same records. Obstacle, neighbour and random state is shared between tests and is
 * put back or destroyed after each one.
 */
#include "Game/AI/Steering/AIAgent.h"

#include "Game/AI/Obstacles/ObstacleManager.h"
#include "Game/AI/Players/AIManager.h"
#include "Game/AI/Proximity/NeighbourGrid.h"

#include "game/support/MersenneTwister.h"

#include <platform/base/VArchive.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/windows/Time.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace QL;

namespace {

void ExpectNear(const SteerVector& actual, const SteerVector& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

constexpr LONGLONG kSecond = 1000000000;

// Drives the agents' clocks through the performance counter.
class AIAgentTest : public testing::Test {
protected:
    void SetUp() override {
        // A copy of the shared generator, written back in TearDown so that seeding and drawing do
        // not carry over to other tests. The counter starts at 50 s to show that clocks count from
        // their own start.
        m_savedGenerator = GetRandomGenerator();
        SetCounter(50 * kSecond);
    }
    void TearDown() override {
        // The override points at a member of this fixture and must be removed before the fixture
        // dies. The agents are locals of the test bodies, so they are gone before the two
        // singletons are destroyed.
        SetPerformanceCounterOverride(nullptr);
        GetRandomGenerator() = m_savedGenerator;
        ObstacleManager::DestroyInstance();
        NeighbourGrid::DestroyInstance();
    }
    void SetCounter(LONGLONG nanoseconds) {
        m_counter = nanoseconds;
        SetPerformanceCounterOverride(&m_counter);
    }
    void Advance(double seconds) { SetCounter(m_counter + static_cast<LONGLONG>(seconds * kSecond)); }

    LONGLONG m_counter = 0;
    MersenneTwister m_savedGenerator;
};

TEST_F(AIAgentTest, BehaviourNamesAndIndexes) {
    const struct {
        int number;
        const char* name;
    } names[] = {{0, "FOLLOWPATH_BEHAVIOR"},
                 {-1, "NO_BEHAVIOR"},
                 {3, "EVADE_BEHAVIOR"},
                 {10, "STEERFORPURSUIT_BEHAVIOR"},
                 {11, "ENUMCONVERSION UNAVAILABLE"},
                 {-2, "ENUMCONVERSION UNAVAILABLE"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.number);
        EXPECT_EQ(BehaviourName(n.number), n.name);
    }
    // The lookup is exact in case and whitespace. -1 stands for NO_BEHAVIOR as well as for an
    // unknown name, so a caller cannot tell the two apart.
    const struct {
        const char* name;
        int number;
    } indexes[] = {
        {"EVADE_BEHAVIOR", 3},      {"evade_behavior", -1},           {"NO_BEHAVIOR", -1},      {"BEHAVIOR_NUM", -1},
        {"FOLLOWPATH_BEHAVIOR", 0}, {"STEERFORPURSUIT_BEHAVIOR", 10}, {"\tEVADE_BEHAVIOR", -1}, {"", -1}};
    for (const auto& i : indexes) {
        SCOPED_TRACE(i.name);
        EXPECT_EQ(BehaviourIndex(i.name), i.number);
    }
}

TEST_F(AIAgentTest, BehavioursSwitchOnAndOffWithTheirWeights) {
    AIAgent agent;
    BehaviourParameters& p = agent.GetParameters();
    p.EnableBehaviour(EVADE_BEHAVIOR, 5.0f);
    EXPECT_TRUE(p.m_behaviours.m_active[EVADE_BEHAVIOR]);
    EXPECT_EQ(p.m_behaviours.m_weights[EVADE_BEHAVIOR], 5.0f);
    p.DisableBehaviour(EVADE_BEHAVIOR);
    EXPECT_FALSE(p.m_behaviours.m_active[EVADE_BEHAVIOR]);
    // Switching off also drops the weight of 5 back to 1, so enabling later must supply the weight
    // again.
    EXPECT_EQ(p.m_behaviours.m_weights[EVADE_BEHAVIOR], 1.0f);

    // Numbers outside 0-10 change nothing.
    const BehaviourSet before = p.m_behaviours;
    // The nearest numbers on either side of the range; unchecked, they would index outside the two
    // arrays.
    for (int number : {-1, 11}) {
        p.EnableBehaviour(number, 3.0f);
        p.DisableBehaviour(number);
    }
    for (int b = 0; b < BEHAVIOR_NUM; ++b) {
        EXPECT_EQ(p.m_behaviours.m_active[b], before.m_active[b]);
        EXPECT_EQ(p.m_behaviours.m_weights[b], before.m_weights[b]);
    }

    // The reset leaves the path record alone.
    p.EnableBehaviour(SEEKFORTARGET_BEHAVIOR, 2.0f);
    p.m_behaviours.m_bPriority = true;
    p.m_path.m_fRadius = 4.0f;
    p.m_target.m_targetPoint = SteerVector(1, 2, 3);
    p.m_flee.m_fleePoint = SteerVector(1, 2, 3);
    p.m_neighbour.m_bSearch = true;
    p.m_obstacle.m_iValue = 7;
    p.ResetBehaviours();
    EXPECT_FALSE(p.m_behaviours.m_bPriority);
    EXPECT_FALSE(p.m_behaviours.m_active[SEEKFORTARGET_BEHAVIOR]);
    EXPECT_EQ(p.m_behaviours.m_weights[SEEKFORTARGET_BEHAVIOR], 1.0f);
    EXPECT_EQ(p.m_target.m_targetPoint, kSteerZero);
    EXPECT_EQ(p.m_flee.m_fleePoint, kSteerZero);
    EXPECT_FALSE(p.m_neighbour.m_bSearch);
    EXPECT_EQ(p.m_obstacle.m_iValue, -1);
    EXPECT_EQ(p.m_path.m_fRadius, 4.0f);
}

TEST_F(AIAgentTest, TheClockStartsAtZeroAndMeasuresTheCounter) {
    AgentClock clock;
    // The first update reports 0 although the counter already stands at 50 s.
    clock.Update();
    EXPECT_EQ(clock.GetRealTime(), 0.0f);
    EXPECT_EQ(clock.GetElapsedTime(), 0.0f);
    Advance(0.5);
    clock.Update();
    EXPECT_FLOAT_EQ(clock.GetRealTime(), 0.5f);
    EXPECT_FLOAT_EQ(clock.GetElapsedTime(), 0.5f);
    Advance(0.25);
    clock.Update();
    EXPECT_FLOAT_EQ(clock.GetRealTime(), 0.75f);
    EXPECT_FLOAT_EQ(clock.GetElapsedTime(), 0.25f);
}

TEST_F(AIAgentTest, OnlyTheUpdateThatReachesTheIntervalIntegrates) {
    AIAgent agent;
    AIAgentData& d = agent.GetData();
    d.m_bAiEnabled = true;
    d.m_fUpdateInterval = 0.1f;
    agent.GetParameters().EnableBehaviour(SEEKFORTARGET_BEHAVIOR, 1.0f);
    agent.GetParameters().m_target.m_targetPoint = SteerVector(0, 0, 100);

    agent.UpdateAgent(SteerVector(0, 0, 0));
    EXPECT_EQ(d.m_fFrameTime, 0.0f);
    Advance(0.05);
    agent.UpdateAgent(SteerVector(0, 0, 1));
    // In between, the agent only goes where it is told.
    EXPECT_EQ(agent.GetPosition(), SteerVector(0, 0, 1));
    EXPECT_EQ(agent.GetSpeed(), 0.0f);
    EXPECT_EQ(d.m_appliedForce, kSteerZero);
    EXPECT_FLOAT_EQ(d.m_fAccumulatedTime, 0.05f);

    // 0.05 + 0.05 reaches the interval of 0.1. The target lies straight ahead on z, which gives
    // the unit force (0, 0, 1); the sums of time and force are then cleared for the next interval.
    Advance(0.05);
    agent.UpdateAgent(SteerVector(0, 0, 1));
    EXPECT_EQ(d.m_appliedForce, SteerVector(0, 0, 1));
    EXPECT_EQ(d.m_fAccumulatedTime, 0.0f);
    EXPECT_EQ(d.m_accumulatedForce, kSteerZero);
    // Integrated over the accumulated 0.1 s: smoothing 0.4, so the speed is 0.4 x 0.1.
    EXPECT_NEAR(agent.GetSpeed(), 0.04f, 1e-6f);
    // The step is speed times time, 0.04 x 0.1 = 0.004, added to the z of 1 passed in.
    ExpectNear(agent.GetPosition(), SteerVector(0, 0, 1.004f));
}

TEST_F(AIAgentTest, ALongGapIntegratesOneSecond) {
    AIAgent agent;
    agent.GetData().m_bAiEnabled = true;
    agent.GetParameters().EnableBehaviour(SEEKFORTARGET_BEHAVIOR, 1.0f);
    agent.GetParameters().m_target.m_targetPoint = SteerVector(0, 0, 100);
    agent.UpdateAgent(kSteerZero);
    Advance(3.0);
    agent.UpdateAgent(kSteerZero);
    // The 3 s gap is cut to 1 s, so the speed is 0.4 x 1 and the step 0.4 x 1.
    EXPECT_EQ(agent.GetData().m_fFrameTime, 1.0f);
    EXPECT_NEAR(agent.GetSpeed(), 0.4f, 1e-6f);
    ExpectNear(agent.GetPosition(), SteerVector(0, 0, 0.4f));
}

TEST_F(AIAgentTest, ANonFinitePositionOnlyAdvancesTheClock) {
    AIAgent agent;
    agent.GetData().m_bAiEnabled = true;
    agent.PlaceAgent(SteerVector(1, 0, 1), SteerVector(0, 0, 1));
    agent.UpdateAgent(SteerVector(1, 0, 1));
    Advance(0.2);
    agent.UpdateAgent(SteerVector(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    // The frame is measured even though the position is refused, so its 0.2 s are not added to the
    // next frame.
    EXPECT_FLOAT_EQ(agent.GetData().m_fFrameTime, 0.2f);
    EXPECT_EQ(agent.GetPosition(), SteerVector(1, 0, 1));
    Advance(0.2);
    agent.UpdateAgent(SteerVector(std::numeric_limits<float>::infinity(), 0, 0));
    EXPECT_EQ(agent.GetPosition(), SteerVector(1, 0, 1));
    // With the AI off as well.
    agent.GetData().m_bAiEnabled = false;
    agent.UpdateAgent(SteerVector(5, 0, 5));
    EXPECT_EQ(agent.GetPosition(), SteerVector(1, 0, 1));
}

TEST_F(AIAgentTest, ANonFiniteSteeringSumIntegratesNothing) {
    AIAgent agent;
    agent.GetData().m_bAiEnabled = true;
    agent.PlaceAgent(SteerVector(0, 0, 0), SteerVector(0, 0, 1));
    agent.GetParameters().EnableBehaviour(SEEKFORTARGET_BEHAVIOR, 1.0f);
    // Scaling an infinite difference to unit length divides infinity by infinity, which is NaN,
    // and that would spread to heading and position.
    agent.GetParameters().m_target.m_targetPoint = SteerVector(std::numeric_limits<float>::infinity(), 0, 0);
    Advance(0.1);
    agent.UpdateAgent(kSteerZero);
    Advance(0.1);
    agent.UpdateAgent(kSteerZero);
    const SteerVector forward = agent.GetForward();
    EXPECT_TRUE(std::isfinite(forward.x) && std::isfinite(forward.y) && std::isfinite(forward.z));
    EXPECT_EQ(agent.GetPosition(), kSteerZero);
    // The sums are cleared on this path too. A NaN left in them would turn later sums into NaN as
    // well.
    EXPECT_EQ(agent.GetData().m_fAccumulatedTime, 0.0f);
    EXPECT_EQ(agent.GetData().m_accumulatedForce, kSteerZero);
    EXPECT_TRUE(std::isfinite(agent.GetData().m_fTurnAngle));
}

TEST_F(AIAgentTest, PlacingSeedsTheForcesWithTheHeading) {
    AIAgent agent;
    agent.PlaceAgent(SteerVector(1, 2, 3), SteerVector(1, 0, 0));
    const AIAgentData& d = agent.GetData();
    EXPECT_EQ(d.m_vector7, SteerVector(1, 2, 3));
    EXPECT_EQ(d.m_vector26, SteerVector(1, 2, 3));
    EXPECT_EQ(d.m_respawnCheckPoint, SteerVector(1, 2, 3));
    EXPECT_EQ(d.m_appliedForce, SteerVector(1, 0, 0));
    EXPECT_EQ(d.m_accumulatedForce, SteerVector(1, 0, 0));
    EXPECT_EQ(d.m_vector27, SteerVector(1, 0, 0));
    EXPECT_TRUE(d.m_bFlag25);
    EXPECT_EQ(agent.GetForward(), SteerVector(1, 0, 0));
    EXPECT_EQ(agent.GetPosition(), SteerVector(1, 2, 3));
    // Tiny but not zero, so a comparison with 0 does not recognise a freshly placed agent as
    // standing.
    EXPECT_EQ(agent.GetSpeed(), 1e-7f);
}

TEST_F(AIAgentTest, WhileNotMovingTheListsAreEmptyAndObstaclesAreSearchedAtOnceLater) {
    AIAgent agent;
    AIAgent other;
    agent.JoinGrid();
    other.JoinGrid();
    AIAgentData& d = agent.GetData();
    d.m_bAiEnabled = true;
    d.m_bMoving = true;
    BehaviourParameters& p = agent.GetParameters();
    p.m_neighbour.m_bSearch = true;
    p.EnableBehaviour(AVOIDNEIGHBORS_BEHAVIOR, 1.0f);
    p.EnableBehaviour(AVOIDOBSTACLE_BEHAVIOR, 1.0f);
    // Obstacle and second agent both sit at (0, 0, 1). The counter is not advanced in this test,
    // so the frame time is 0 throughout and only the stored timer value decides whether obstacles
    // are searched.
    ObstacleManager::GetInstance()->AddSphere(0, 0, 1, 1);
    other.PlaceAt(0, 0, 1);
    agent.UpdateAgent(kSteerZero);
    // Two, because the search also reports the agent itself.
    EXPECT_EQ(agent.GetNeighbours().size(), 2u);
    // The timer starts at 0.5 and has not reached 1.0.
    EXPECT_TRUE(agent.GetObstacles().empty());

    d.m_bMoving = false;
    agent.UpdateAgent(kSteerZero);
    EXPECT_TRUE(agent.GetNeighbours().empty());
    EXPECT_TRUE(agent.GetObstacles().empty());
    // Standing still loads the timer to the 1.0 threshold, so the first moving update searches
    // without a wait and restarts it at 0.
    EXPECT_EQ(d.m_fObstacleTimer, 1.0f);

    d.m_bMoving = true;
    agent.UpdateAgent(kSteerZero);
    EXPECT_EQ(agent.GetObstacles().size(), 1u);
    EXPECT_EQ(d.m_fObstacleTimer, 0.0f);
}

TEST_F(AIAgentTest, ChanceComparesTheDrawModuloAHundred) {
    GetRandomGenerator().Seed(2024);
    // Remainders run from 0 to 99, so 99 passes each draw, whereas 0 still passes about one in a
    // hundred.
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(AIAgent::Chance(99));
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        // A copy, so drawing from it leaves the shared generator where it was and predicts the
        // number Chance takes next.
        MersenneTwister probe = GetRandomGenerator();
        const bool expected = probe.Next() % 100 == 0;
        EXPECT_EQ(AIAgent::Chance(0), expected);
        hits += expected ? 1 : 0;
    }
    EXPECT_GT(hits, 0);
}

TEST_F(AIAgentTest, TheFollowPointTurnsTheTargetsHeading) {
    AIAgent agent;
    auto target = std::make_unique<AIAgent>();
    target->PlaceAgent(SteerVector(10, 0, 10), SteerVector(0, 0, 1));
    AIAgentData& d = agent.GetData();
    EXPECT_EQ(agent.FollowPoint(), kSteerZero);
    d.m_targetAgent = target->MakeReference();
    d.m_fFollowDistance = 2.0f;
    // The target heads along +z and the distance is 2. Offset x 1 means 2 ahead, from z 10 to 12;
    // offset z 1 means 2 to the side, from x 10 to 12. The last two offsets, one along two axes
    // and one zero, give the target's own position.
    const struct {
        SteerVector offset, point;
    } cases[] = {{SteerVector(1, 0, 0), SteerVector(10, 0, 12)}, {SteerVector(-1, 0, 0), SteerVector(10, 0, 8)},
                 {SteerVector(0, 0, 1), SteerVector(12, 0, 10)}, {SteerVector(0, 0, -1), SteerVector(8, 0, 10)},
                 {SteerVector(0, 1, 1), SteerVector(10, 0, 10)}, {SteerVector(0, 0, 0), SteerVector(10, 0, 10)}};
    for (const auto& c : cases) {
        d.m_followOffset = c.offset;
        ExpectNear(agent.FollowPoint(), c.point);
    }
    // The reference forgets a destroyed target.
    target.reset();
    EXPECT_EQ(d.m_targetAgent.Get(), nullptr);
    EXPECT_EQ(agent.FollowPoint(), kSteerZero);
}

TEST_F(AIAgentTest, AngleToAndTheTurnAngleHaveOppositeSigns) {
    AIAgent agent;
    AIAgentData& d = agent.GetData();
    d.m_bAiEnabled = true;
    // Long enough that no update integrates and replaces the force set by hand below.
    d.m_fUpdateInterval = 100.0f;
    EXPECT_FLOAT_EQ(agent.AngleTo(SteerVector(1, 0, 0)), 90.0f);
    EXPECT_FLOAT_EQ(agent.AngleTo(SteerVector(-1, 0, 0)), -90.0f);
    // 0 is returned for the agent's own spot and for the point straight behind, so it does not
    // prove that the agent faces the target.
    EXPECT_EQ(agent.AngleTo(kSteerZero), 0.0f);
    EXPECT_EQ(agent.AngleTo(SteerVector(0, 0, -1)), 0.0f);
    d.m_appliedForce = SteerVector(1, 0, 0);
    agent.UpdateAgent(kSteerZero);
    // The same side that AngleTo reports as +90; mixing the two values needs a sign change.
    EXPECT_FLOAT_EQ(d.m_fTurnAngle, -90.0f);
    d.m_appliedForce = kSteerZero;
    agent.UpdateAgent(kSteerZero);
    EXPECT_EQ(d.m_fTurnAngle, 0.0f);
}

TEST_F(AIAgentTest, TheChecksKeepTheirInvertedResults) {
    AIAgent agent;
    AIAgentData& d = agent.GetData();
    // IntervalElapsed and MadeProgress add this frame time to their timers. With an interval of
    // 1.0 the first call stops at 0.5 and returns true; the second reaches 1.0, returns false and
    // clears the timer.
    d.m_fFrameTime = 0.5f;
    // Still running, then passed (false) and restarted.
    EXPECT_TRUE(agent.IntervalElapsed(1.0f));
    EXPECT_FALSE(agent.IntervalElapsed(1.0f));
    EXPECT_EQ(d.m_fCheckTimer, 0.0f);
    // Stuck: moved less than the distance over the interval.
    EXPECT_FALSE(agent.MadeProgress(0.75f, 5.0f));
    // The call before brought the timer only to 0.5 of 0.75, hence its false. The next reaches 1.0
    // and finds a move of 1, less than 5, so true means stuck; the current position becomes the
    // new start.
    agent.SetPosition(1, 0, 0);
    EXPECT_TRUE(agent.MadeProgress(0.75f, 5.0f));
    EXPECT_EQ(d.m_movementStart, SteerVector(1, 0, 0));
    // At 19 units from the new start the answer is false at 0.5 and again at 1.0: false means
    // either too early or far enough.
    agent.SetPosition(20, 0, 0);
    EXPECT_FALSE(agent.MadeProgress(0.75f, 5.0f));
    EXPECT_FALSE(agent.MadeProgress(0.75f, 5.0f));

    // Height does not count, and a difference equal to the limit is already outside.
    EXPECT_TRUE(AIAgent::WithinSquare(SteerVector(0, 100, 0), SteerVector(4, 0, -4), 5));
    EXPECT_FALSE(AIAgent::WithinSquare(SteerVector(0, 0, 0), SteerVector(5, 0, 0), 5));
    // The agent is still at x 20, so the two centres are 30 and 35 away. The nearer one counts as
    // inside with a radius of 10, so the limit is not the radius itself.
    d.m_fWanderingRadius = 10.0f;
    d.m_wanderCentre = SteerVector(50, 0, 0);
    EXPECT_TRUE(agent.InWanderArea());
    d.m_wanderCentre = SteerVector(55, 0, 0);
    EXPECT_FALSE(agent.InWanderArea());
}

TEST_F(AIAgentTest, TheDebugViewDrawsForcesBodyAndId) {
    AIAgent agent;
    agent.GetData().m_uiAgentId = 7;
    agent.PlaceAt(10, 0, 20);
    agent.SetRadius(30.0f);
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    renderer.RenderFrame();
    agent.DrawDebugView();
    renderer.RenderFrame();
    EXPECT_TRUE(renderer.GetLastFrameDrawList().Get3D().empty());

    agent.ToggleDebugView();
    BehaviourParameters& p = agent.GetParameters();
    p.m_target.m_lastForce = SteerVector(1, 0, 0);
    p.m_neighbour.m_lastForce = SteerVector(0, 1, 0);
    p.m_path.m_lastForce = SteerVector(0, 0, 1);
    agent.GetData().m_bAiEnabled = true;
    agent.GetData().m_bWandering = true;
    agent.GetData().m_fWanderingRadius = 300.0f;
    agent.GetData().m_wanderCentre = SteerVector(1, 2, 3);
    p.m_target.m_targetPoint = SteerVector(4, 5, 6);
    agent.DrawDebugView();
    renderer.RenderFrame();
    const auto& items = renderer.GetLastFrameDrawList().Get3D();
    ASSERT_EQ(items.size(), 9u);
    // The agent's height is y and the renderer's is z, so the two swap: (10, 0, 20) becomes (10,
    // 20, 0), and the lines start 25 above it. Forces are drawn at 100 times their length. A zero
    // force still gives a line of no length, which keeps the item indexes fixed.
    const VisVector_cl origin(10, 20, 25);
    const struct {
        VisVector_cl end;
        VColorRef color;
    } lines[] = {{origin, VColorRef(0, 0, 255)},
                 {origin + VisVector_cl(100, 0, 0), VColorRef(255, 0, 0)},
                 {origin + VisVector_cl(0, 0, 100), VColorRef(0, 255, 0)},
                 {origin, VColorRef(255, 255, 255)},
                 {origin + VisVector_cl(0, 100, 0), VColorRef(0, 255, 255)}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].m_kind, "line");
        EXPECT_EQ(items[i].m_position, origin);
        EXPECT_EQ(items[i].m_end, lines[i].end);
        EXPECT_EQ(items[i].m_color, lines[i].color);
    }
    EXPECT_EQ(items[5].m_kind, "sphere");
    EXPECT_EQ(items[5].m_position, VisVector_cl(1, 3, 2));
    EXPECT_EQ(items[5].m_fRadius, 300.0f);
    EXPECT_EQ(items[5].m_color, VColorRef(255, 255, 255));
    EXPECT_EQ(items[6].m_kind, "cube");
    EXPECT_EQ(items[6].m_position, VisVector_cl(4, 6, 5));
    EXPECT_EQ(items[6].m_fSize, 100.0f);
    EXPECT_EQ(items[6].m_color, VColorRef(255, 0, 0));
    EXPECT_EQ(items[7].m_kind, "cube");
    EXPECT_EQ(items[7].m_position, VisVector_cl(10, 20, 15));
    EXPECT_EQ(items[7].m_fSize, 30.0f);
    EXPECT_EQ(items[7].m_color, VColorRef(255, 255, 255));
    EXPECT_EQ(items[8].m_kind, "message");
    EXPECT_EQ(items[8].m_text, "ID:7");
    EXPECT_EQ(items[8].m_position, VisVector_cl(10, 20, 20));
}

TEST_F(AIAgentTest, AStoredOutboxAddressingNobodyStaysPending) {
    AIAgentData stored;
    // One agent is registered, so receiver 1000 names nobody. The number comes from a stored
    // record, and delivery has to check it against the list before using it.
    stored.m_outbox = AgentMessage{1, 0, 2, 1000, true};
    std::vector<uint8_t> bytes;
    {
        VArchive ar("agent", bytes);
        stored.Write(ar);
        ar.Close();
    }
    AIAgent agent;
    {
        VArchive ar("agent", bytes.data(), bytes.size());
        agent.GetData().Read(ar, AIAgentData::kArchiveVersion);
        ASSERT_FALSE(ar.IsError());
    }
    // Declared after the agent, so it is destroyed while the registered agent still exists.
    AIManager manager;
    manager.RegisterAgent(&agent);
    agent.DeliverOutbox();
    EXPECT_TRUE(agent.GetData().m_outbox.m_bPending);
    EXPECT_FALSE(agent.GetData().m_bSteerThisFrame);
}

TEST_F(AIAgentTest, TheOutboxGoesThroughTheCurrentManager) {
    AIAgent sender;
    AIAgent receiver;
    AgentMessage& outbox = sender.GetData().m_outbox;
    // The fourth number, 1, is the receiver's place in the order of registration counted from 0:
    // sender 0, receiver 1.
    outbox = AgentMessage{4, 0, 5, 1, true};
    // No manager: nothing delivered, the message stays pending.
    sender.DeliverOutbox();
    EXPECT_TRUE(outbox.m_bPending);
    // The count goes up with each attempt, delivered or not.
    EXPECT_EQ(outbox.m_iDeliveries, 1);
    {
        AIManager manager;
        manager.RegisterAgent(&sender);
        manager.RegisterAgent(&receiver);
        sender.DeliverOutbox();
        EXPECT_FALSE(outbox.m_bPending);
        EXPECT_EQ(outbox.m_iDeliveries, 2);
        EXPECT_EQ(receiver.GetData().m_inbox.m_iKind, 4);
        EXPECT_EQ(receiver.GetData().m_inbox.m_iDeliveries, 2);
        EXPECT_TRUE(receiver.GetData().m_bSteerThisFrame);
        // A number outside the list names nobody.
        outbox = AgentMessage{4, 0, 5, 9, true};
        sender.DeliverOutbox();
        EXPECT_TRUE(outbox.m_bPending);
        sender.DeliverOutbox();
        EXPECT_EQ(outbox.m_iDeliveries, 2);
    }
    EXPECT_EQ(AIManager::GetCurrent(), nullptr);
}

} // namespace
