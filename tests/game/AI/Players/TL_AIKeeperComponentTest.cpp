/*
 * Follows the goalkeeper's decisions from the flying ball to the order its movement receives.
 * ReadShot turns the ball's flight into a zone of the goal, ReactToShot, MoveTowards and
 * AssessThreat turn that or a nearby shooter into an action, and SendAction passes it on. The
 * early tests call these steps one at a time with chosen numbers, while the later ones switch on
 * AI and the state machine and let whole court frames run. One group uses a recording movement,
 * the other the sample blueprint with its real movement and animations. Random draws are seeded or
 * scripted wherever a result depends on them.
 */
#include "Game/AI/Players/TL_AIKeeperComponent.h"

#include "game/AI/Players/AIComponentTestSupport.h"
#include "game/Components/BallCourtTestSupport.h"

#include "Game/Components/TL_KeeperMovementComponent.h"

#include <platform/core/app/VisFile_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/render/VisDrawList_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace QL;

namespace {

// Records the test shots the keeper sends to the ball.
class ShotRecorder : public IEntityComponent {
public:
    ShotRecorder() { Listen<ShotRecorder, VisVector_cl>(Signals::ShootBallToPoint, &ShotRecorder::OnShoot, this); }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnShoot(VisVector_cl target) { m_targets.push_back(target); }
    std::vector<VisVector_cl> m_targets;
};

// Scales the direction between the points to the wanted speed. The two points must differ, as the
// length is a divisor.
VisVector_cl Towards(const VisVector_cl& from, const VisVector_cl& to, float speed) {
    VisVector_cl d(to.x - from.x, to.y - from.y, to.z - from.z);
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return VisVector_cl(d.x / length * speed, d.y / length * speed, d.z / length * speed);
}

// The fixture court with its physics, a ball manager and a selection; the keeper of the goal at x = -2000 stands
// at (-1980, 10, 0) facing +x.
class TL_AIKeeperComponentTest : public aitest::AIComponentTestOn<gametest::BallCourtTest> {
protected:
    // The court has to be set up first. The two GetInstance calls are made for their effect, so
    // that both managers exist before the first keeper or ball.
    void SetUp() override {
        AIComponentTestOn::SetUp();
        TL_BallManager::GetInstance();
        TL_SelectionLogic::GetInstance();
    }

    // Reaction 100 means no delay and Eye 100 means no perception error, so the defaults give a
    // keeper without chance in its decisions. Side -1 gives it the goal at negative x, and heading
    // 90 makes it look away from that goal into the field. A test must call this before Zone,
    // which uses m_keeper.
    TL_AIKeeperComponent* NewKeeper(float reaction = 100.0f, float eye = 100.0f,
                                    const VisVector_cl& position = VisVector_cl(-1980, 10, 0)) {
        m_keeper = NewAIEntity<TL_AIKeeperComponent>("keeper", position, 90.0f, &m_keeperEntity, &m_movement,
                                                     [reaction, eye](GameEntity& e) {
                                                         e.AddIntAttributeByName("Side", -1);
                                                         e.AddStringAttributeByName("Team", "Guest");
                                                         e.AddFloatAttributeByName("Reaction", reaction);
                                                         e.AddFloatAttributeByName("Eye", eye);
                                                         e.AddIntAttribute(Attributes::KeeperState, 0);
                                                     });
        return m_keeper;
    }

    // The match ball at the position, flying at the velocity.
    GameEntity* ActiveBall(const VisVector_cl& position, const VisVector_cl& velocity = VisVector_cl(0, 0, 0)) {
        GameEntity* ball = NewBall(position);
        // Callers that need the ball check for null themselves; without this exit the tag would be
        // set on nothing.
        if (!ball)
            return nullptr;
        // The tag is what makes this ball the match ball for the keeper.
        ball->AddTag("activeBall");
        if (NxActor* actor = Actor(ball))
            actor->setLinearVelocity(velocity);
        return ball;
    }

    // A player of the other team (or the keeper's), in the air or not.
    GameEntity* Holder(const VisVector_cl& position, const char* team, bool inTheAir, int side = 1) {
        // The counter is static, so holders get different keys even within one test that creates
        // several.
        static int count = 0;
        const std::string key = "holder" + std::to_string(count++);
        GameEntity* holder = NewEntity(key.c_str());
        holder->AddStringAttributeByName("Team", team);
        holder->AddIntAttributeByName("Side", side);
        holder->AddBoolAttribute(Attributes::IsInTheAir, inTheAir);
        holder->SetPosition(position);
        holder->InitFunction();
        return holder;
    }

    // Whole frames of the court with the agents' clock advancing by the step.
    void CourtFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock counts in nanoseconds: a step of 0.02 s adds 20,000,000. It is moved on
            // before the frame, so the agents see the same passage of time as the physics.
            m_counter += static_cast<LONGLONG>(m_step * aitest::kNanosecondsPerSecond);
            SetPerformanceCounterOverride(&m_counter);
            Frames(1);
        }
    }

    // Builds a shot by hand, without a ball. The seen point and the crossing point are the same,
    // so the keeper's reaction depends only on the column, row, time and point passed in.
    ShotZone Zone(int column, int row, float time, const VisVector_cl& seen = VisVector_cl(-1990, 0, 100)) {
        ShotZone zone;
        zone.seen = true;
        zone.column = column;
        zone.row = row;
        zone.prediction.valid = true;
        zone.prediction.timeToPlane = time;
        zone.prediction.seenPoint = seen;
        zone.prediction.crossPoint = seen;
        // The frame is taken from the keeper itself, so the cells match the goal it is guarding.
        zone.prediction.frame = m_keeper->BuildFrames(1)[0];
        return zone;
    }

    TL_AIKeeperComponent* m_keeper = nullptr;
    GameEntity* m_keeperEntity = nullptr;
    aitest::RecordingMovement* m_movement = nullptr;
};

TEST_F(TL_AIKeeperComponentTest, TheTypeTheStateTableAndTheSignals) {
    NewKeeper();
    EXPECT_STREQ(m_keeper->GetComponentName(), "TL_AIKeeperComponent");
    EXPECT_STREQ(m_keeper->GetTypeId()->GetClassName(), "TL_AIKeeperComponent");
    const GoalKeeperAction& action = m_keeper->GetAction();
    EXPECT_EQ(action.kind, -1);
    EXPECT_EQ(action.direction, -1);
    EXPECT_EQ(action.variant, -1);
    const std::map<int, FsmStateRecord>& states = m_keeper->GetFSM().GetStates();
    ASSERT_EQ(states.size(), 5u);
    // All five states share this one table, so an input leads to the same state from wherever it
    // is given. For example 6 leads to 12 (IDLE) and 26 to 36 (CATCHING).
    const std::map<int, int> transitions = {{0, 0}, {6, 12}, {24, 34}, {25, 35}, {26, 36}};
    for (const auto& [id, record] : states)
        EXPECT_EQ(record.transitions, transitions) << id;
    EXPECT_EQ(m_keeper->GetFSM().GetCurrentState()->stateId, 0);
    for (const SignalId* id : {&Signals::MoveTo, &Signals::ShootBallToPoint, &Signals::DoGoalKeeperAction,
                               &Signals::StartKeeping, &Signals::Teleport, &Signals::ThrowToGoalRegion})
        EXPECT_TRUE(m_keeperEntity->HasSignal(*id)) << id->GetName();
    // The debug switch goes through the global registry and not through the entity, so it does not
    // need to know the keeper.
    SignalRegistry::GetInstance()->Fire<int>(Signals::ToggleDebugDisplay, 1);
    EXPECT_TRUE(m_keeper->IsDebugDrawOn());
    SignalRegistry::GetInstance()->Fire<int>(Signals::ToggleDebugDisplay, 0);
    EXPECT_FALSE(m_keeper->IsDebugDrawOn());
}

TEST_F(TL_AIKeeperComponentTest, ShotsAreReadOnlyFromBallsFartherFromTheGoalLine) {
    NewKeeper();
    // The aim is 120 cm to the side and 60 cm up on the goal line, well inside the goal. At 2500
    // cm/s the ball needs about a third of a second to get there.
    const VisVector_cl velocity = Towards(VisVector_cl(-1200, 0, 150), VisVector_cl(-2000, 120, 60), 2500.0f);
    GameEntity* ball = ActiveBall(VisVector_cl(-1200, 0, 150), velocity);
    ASSERT_NE(ball, nullptr);
    const ShotZone zone = m_keeper->ReadShot();
    ASSERT_TRUE(zone.seen);
    EXPECT_GT(zone.prediction.timeToPlane, 0.0f);
    // Eye 100: what the keeper sees is where the ball crosses.
    EXPECT_EQ(zone.prediction.seenPoint.x, zone.prediction.crossPoint.x);
    EXPECT_EQ(zone.prediction.seenPoint.y, zone.prediction.crossPoint.y);
    EXPECT_EQ(zone.prediction.seenPoint.z, zone.prediction.crossPoint.z);
    EXPECT_TRUE(m_keeper->GetGoalPrediction().valid);
    ASSERT_EQ(m_keeper->GetFrames().size(), 1u);
    // The axes of a frame are as long as one cell: 60 cm per column and about 66.7 cm per row. The
    // side axis points towards negative y.
    EXPECT_FLOAT_EQ(m_keeper->GetFrames()[0].sideAxis.y, -60.0f);
    EXPECT_FLOAT_EQ(m_keeper->GetFrames()[0].upAxis.z, 66.666664f);

    // The keeper stands at x = -1980. A ball level with it or behind it is no shot any more, and
    // neither is one at +1980, which is just as far from the centre line on the other side.
    for (float x : {-1980.0f, -1990.0f, 1980.0f}) {
        ball->SetPosition(VisVector_cl(x, 0, 150));
        EXPECT_FALSE(m_keeper->ReadShot().seen) << x;
    }
    // Off target: wide of the goal.
    ball->SetPosition(VisVector_cl(-1200, 0, 150));
    // Over the same distance the ball now drifts 400 cm sideways instead of 120 and passes the
    // goal. A failed reading also empties the frames left by the earlier one.
    Actor(ball)->setLinearVelocity(Towards(VisVector_cl(-1200, 0, 150), VisVector_cl(-2000, 400, 60), 2500.0f));
    EXPECT_FALSE(m_keeper->ReadShot().seen);
    EXPECT_TRUE(m_keeper->GetFrames().empty());
}

TEST_F(TL_AIKeeperComponentTest, ThePerceptionErrorStaysWithinOneColumnAndOneRow) {
    // Eye 0 gives the largest error, the opposite of the keeper in the test before.
    NewKeeper(100.0f, 0.0f);
    const VisVector_cl velocity = Towards(VisVector_cl(-1200, 0, 150), VisVector_cl(-2000, 0, 100), 2500.0f);
    ASSERT_NE(ActiveBall(VisVector_cl(-1200, 0, 150), velocity), nullptr);
    float widest = 0.0f;
    float highest = 0.0f;
    // A fixed row of seeds keeps the draws the same in every run, so the limits below cannot fail
    // by chance.
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        GetRandomGenerator().Seed(seed);
        const ShotZone zone = m_keeper->ReadShot();
        ASSERT_TRUE(zone.seen);
        const VisVector_cl& seen = zone.prediction.seenPoint;
        const VisVector_cl& cross = zone.prediction.crossPoint;
        EXPECT_EQ(seen.x, cross.x);
        // The error is at most one column (60 cm) sideways and one row (66.67 cm) in height. The
        // distance along x is left exact.
        ASSERT_LE(std::fabs(seen.y - cross.y), 60.0f);
        ASSERT_LE(std::fabs(seen.z - cross.z), 66.666664f);
        widest = std::max(widest, std::fabs(seen.y - cross.y));
        highest = std::max(highest, std::fabs(seen.z - cross.z));
    }
    // The limits above would also hold with no error at all. These lower bounds show that the
    // draws really reach close to the full column and row.
    EXPECT_GT(widest, 55.0f);
    EXPECT_GT(highest, 60.0f);
}

TEST_F(TL_AIKeeperComponentTest, TheReactionDelayLowersTheDiveThreshold) {
    EXPECT_EQ(ReactionDelay(100.0f, 0.079f), 0.0f);
    // The draw stays below 0.08, so the largest possible value is the float just under it. That
    // gives the lowest threshold of the slowest keeper: 0.28 - 0.08, a little above 0.2.
    const float threshold = 0.28f - ReactionDelay(0.0f, std::nextafter(0.08f, 0.0f));
    EXPECT_GT(threshold, 0.2f);
    EXPECT_NEAR(threshold, 0.200000018f, 1e-7f);

    NewKeeper(100.0f);
    // Reaction 100: the threshold is 0.28 exactly.
    const struct {
        float time;
        int kind;
    } perfect[] = {{0.2799f, 2}, {0.28f, 1}, {0.1f, 2}, {0.0f, -1}};
    // The limit is strict: 0.2799 s is a dive (2), while exactly 0.28 s is still a step (1). A
    // time of zero gives no order at all, so the action goes back to -1.
    for (const auto& c : perfect) {
        m_keeper->ReactToShot(Zone(0, 1, c.time));
        EXPECT_EQ(m_keeper->GetAction().kind, c.kind) << c.time;
    }

    m_keeperEntity->SetFloatAttributeByName("Reaction", 0.0f);
    int dives = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        GetRandomGenerator().Seed(seed);
        // The copy makes the same next draw as the real generator without moving it on. The
        // expected threshold is therefore built from the very number the keeper will use.
        MersenneTwister copy = GetRandomGenerator();
        const float expected = 0.28f - ReactionDelay(0.0f, RandomFloat(copy, 0.0f, 0.08f));
        m_keeper->ReactToShot(Zone(0, 1, 0.24f));
        ASSERT_EQ(m_keeper->GetAction().kind == 2, 0.24f < expected) << seed;
        // 0.24 lies halfway between the lowest and the highest threshold, so about half of the
        // 1000 draws should end in a dive. The bounds of 300 and 700 leave wide room around that.
        dives += m_keeper->GetAction().kind == 2;
        // Just above 0.2 s every reaction is quick enough.
        GetRandomGenerator().Seed(seed);
        // Seeding again gives this call the same draw as the one above, now with a shorter time.
        m_keeper->ReactToShot(Zone(0, 1, 0.2000001f));
        ASSERT_EQ(m_keeper->GetAction().kind, 2) << seed;
    }
    EXPECT_GT(dives, 300);
    EXPECT_LT(dives, 700);
}

TEST_F(TL_AIKeeperComponentTest, WideColumnsAndHighShotsMoveInsteadOfDiving) {
    NewKeeper();
    // At 0.1 s every shot here is close enough in time for a dive, so the column alone decides.
    // Three columns to either side are still in reach and four are not.
    const struct {
        int column;
        int row;
        float z;
        int kind;
        int variant;
    } cases[] = {{3, 1, 100, 2, 2}, {-3, 1, 100, 2, 2}, {4, 1, 100, 1, -1}, {-4, 1, 100, 1, -1}};
    for (const auto& c : cases) {
        // The intercept point lies two columns beyond the seen point, well away from the keeper.
        ShotZone zone = Zone(c.column, c.row, 0.1f, VisVector_cl(-1980, 60.0f * c.column, c.z));
        // The reset keeps the order of the previous case from being taken for the answer to this
        // one.
        m_keeper->ResetAction();
        m_keeper->ReactToShot(zone);
        EXPECT_EQ(m_keeper->GetAction().kind, c.kind) << c.column;
        EXPECT_EQ(m_keeper->GetShotTarget().y, zone.prediction.seenPoint.y);
        if (c.kind == 1) {
            // Direction 0 would mean that the target is too near to be worth a step.
            EXPECT_NE(m_keeper->GetAction().direction, 0) << c.column;
            // No ball in play: the pace is far.
            EXPECT_EQ(m_keeper->GetAction().variant, c.variant);
        }
    }
    // Above 200 cm: towards the goal line's crossing, at pace 2.
    m_keeper->ResetAction();
    m_keeper->ReactToShot(Zone(4, 3, 0.1f, VisVector_cl(-1980, 0, 210)));
    EXPECT_EQ(m_keeper->GetAction().kind, 1);
    EXPECT_EQ(m_keeper->GetAction().variant, 2);
}

TEST_F(TL_AIKeeperComponentTest, MoveTargetsPickTheSectorsDirection) {
    NewKeeper(100.0f, 100.0f, VisVector_cl(0, 0, 0));
    const float d = 100.0f;
    // The keeper stands at the origin facing +x, and positive angles turn towards +y. The sectors
    // end at 15, 60, 100 and 150 degrees: 61 degrees, for example, is the point (48.5, 87.5) and
    // falls into direction 5. The negative side mirrors this with 2, 1 and 8, and both sides meet
    // in 7 behind the keeper.
    const struct {
        float degrees;
        int direction;
    } cases[] = {{0, 3},   {14, 3},  {16, 4},  {59, 4},  {61, 5},  {99, 5},  {101, 6},  {149, 6},  {151, 7},
                 {180, 7}, {-14, 3}, {-16, 2}, {-59, 2}, {-61, 1}, {-99, 1}, {-101, 8}, {-149, 8}, {-151, 7}};
    for (const auto& c : cases) {
        const float t = c.degrees * 3.14159265f / 180.0f;
        // Reset to -1 so that the direction of the previous case cannot pass for a fresh answer.
        m_keeper->GetAction().direction = -1;
        m_keeper->MoveTowards(VisVector_cl(d * std::cos(t), d * std::sin(t), 0));
        EXPECT_EQ(m_keeper->GetAction().direction, c.direction) << c.degrees;
    }
    // Forward only strictly below 15 degrees as the engine measures them.
    const VisVector_cl column = m_keeperEntity->GetRotationMatrix().GetColumn(1);
    // The facing is the negated second column of the rotation matrix, flattened to the ground.
    const VisVector_cl facing(-column.x, -column.y, 0.0f);
    for (float degrees : {14.999f, 15.0f, 15.001f}) {
        const float t = degrees * 3.14159265f / 180.0f;
        const VisVector_cl offset(d * std::cos(t), d * std::sin(t), 0.0f);
        const float a = VisMath_cl::AngleBetweenVectors(offset, facing);
        m_keeper->MoveTowards(offset);
        // At a nominal 15 degrees rounding can fall on either side. The expected direction
        // therefore comes from the angle as the engine measures it, which also fixes the limit as
        // strict.
        EXPECT_EQ(m_keeper->GetAction().direction, a < 15.0f ? 3 : 4) << degrees;
    }

    // 25 cm away is a move; 24.9 gives direction 0 and leaves the pace alone.
    m_keeper->GetAction().variant = 7;
    m_keeper->MoveTowards(VisVector_cl(25, 0, 0));
    EXPECT_EQ(m_keeper->GetAction().direction, 3);
    EXPECT_EQ(m_keeper->GetAction().variant, -1);
    m_keeper->GetAction().variant = 7;
    m_keeper->MoveTowards(VisVector_cl(24.9f, 0, 0));
    EXPECT_EQ(m_keeper->GetAction().direction, 0);
    EXPECT_EQ(m_keeper->GetAction().variant, 7);
}

TEST_F(TL_AIKeeperComponentTest, JumpShootersNearbyAreBlockedOrApproached) {
    NewKeeper();
    GameEntity* ball = ActiveBall(VisVector_cl(0, 0, 100));
    // An opponent in the air is blocked (3) below 450 cm, approached (1) from 450 up to but not
    // including 550, and ignored from there on. A shooter of the keeper's own team or one standing
    // on the ground is no threat at any distance.
    const struct {
        float distance;
        const char* team;
        bool inTheAir;
        bool threat;
        int kind;
    } cases[] = {{449, "Home", true, true, 3},   {450, "Home", true, true, 1},    {549, "Home", true, true, 1},
                 {550, "Home", true, false, -1}, {300, "Guest", true, false, -1}, {300, "Home", false, false, -1}};
    for (const auto& c : cases) {
        // The holder has the keeper's own y of 10, so the distance lies along x alone: 449 puts it
        // at x = -1531.
        GameEntity* holder = Holder(VisVector_cl(-1980 + c.distance, 10, 0), c.team, c.inTheAir);
        TL_BallManager::GetInstance()->SetBallHolder(holder, ball);
        m_keeper->ResetAction();
        m_keeper->GetAction().kind = -1;
        EXPECT_EQ(m_keeper->AssessThreat(), c.threat) << c.distance << c.team;
        EXPECT_EQ(m_keeper->GetAction().kind, c.kind) << c.distance << c.team;
        if (c.threat) {
            EXPECT_EQ(m_keeper->GetAction().variant, 2);
        }
        // The ball is released at the end of each round, so the next holder receives a free one.
        TL_BallManager::GetInstance()->ReleaseBall(holder, ball);
    }
}

TEST_F(TL_AIKeeperComponentTest, BlocksBecomeDivesByTheDrawAndBusyKeepersSendNothing) {
    NewKeeper();
    // SendAction refuses to work with AI off. The flag is set directly, because no frames are run
    // here.
    m_keeper->GetAgent()->GetData().m_bAiEnabled = true;
    // A block order (3) is turned into a dive (2) by the draws 51 and 151, and stays a block for
    // 50 and 0.
    const struct {
        int draw;
        int sent;
    } draws[] = {{51, 2}, {50, 3}, {151, 2}, {0, 3}};
    for (const auto& c : draws) {
        CRand::SetScript({c.draw});
        m_keeper->GetAction().kind = 3;
        ASSERT_TRUE(m_keeper->SendAction());
        ASSERT_FALSE(m_movement->m_actions.empty());
        EXPECT_EQ(m_movement->m_actions.back().kind, c.sent) << c.draw;
    }
    // The first order of a fresh keeper carries the zone (0, 0).
    EXPECT_EQ(m_movement->m_actions.front().zone.column, 0);
    EXPECT_EQ(m_movement->m_actions.front().zone.row, 0);

    const size_t sent = m_movement->m_actions.size();
    // In the keeper states 2, 3 and 4 the movement is busy, and the keeper must not send it a new
    // order.
    for (int state : {2, 3, 4}) {
        m_keeperEntity->SetIntAttribute(Attributes::KeeperState, state);
        EXPECT_FALSE(m_keeper->SendAction());
    }
    // State 1 is not a busy one, so the refusal that follows is due to the switched-off AI alone.
    // The last call shows that the same state is accepted once AI is back on.
    m_keeperEntity->SetIntAttribute(Attributes::KeeperState, 1);
    m_keeper->GetAgent()->GetData().m_bAiEnabled = false;
    EXPECT_FALSE(m_keeper->SendAction());
    EXPECT_EQ(m_movement->m_actions.size(), sent);
    m_keeper->GetAgent()->GetData().m_bAiEnabled = true;
    EXPECT_TRUE(m_keeper->SendAction());
}

TEST_F(TL_AIKeeperComponentTest, ABallOutsideTheFieldOrLostIsOutOfPlay) {
    NewKeeper();
    // With no match ball at all the answer is simply false.
    EXPECT_FALSE(m_keeper->IsBallInPlay());
    GameEntity* ball = ActiveBall(VisVector_cl(0, 0, 100));
    // The limits of 2400 and 1300 belong to the field: a ball exactly on them is in play and half
    // a centimetre more is out. Each axis is tried by itself beyond its limit.
    const struct {
        VisVector_cl position;
        bool inPlay;
    } cases[] = {{VisVector_cl(2400, 1300, 0), true},
                 {VisVector_cl(-2400, -1300, 0), true},
                 {VisVector_cl(2400.5f, 0, 0), false},
                 {VisVector_cl(0, -1300.5f, 0), false}};
    for (const auto& c : cases) {
        ball->SetPosition(c.position);
        EXPECT_EQ(m_keeper->IsBallInPlay(), c.inPlay) << c.position.x << " " << c.position.y;
    }
    // Every comparison with a NaN is false, so the lost position has to be noticed explicitly. The
    // query still answers false, but it also puts the ball back at (-1650, 0, 30), and the next
    // query finds it in play.
    ball->SetPosition(VisVector_cl(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    EXPECT_FALSE(m_keeper->IsBallInPlay());
    EXPECT_EQ(ball->GetPosition(), VisVector_cl(-1650, 0, 30));
    EXPECT_TRUE(m_keeper->IsBallInPlay());
}

TEST_F(TL_AIKeeperComponentTest, TheTestShotAimsAtTheKeepersOwnGoal) {
    NewKeeper();
    GameEntity* ball = ActiveBall(VisVector_cl(0, 0, 100));
    // The recorder sits on the ball and not on the keeper, because the shot is fired at the ball's
    // entity.
    auto* recorder = new ShotRecorder();
    ball->AddComponent(recorder);
    // The vector names a cell and not a point. Its x of 1 becomes 60 cm along y, and its z of 2
    // becomes two rows of 66.67, so 133.33 cm in height.
    m_keeperEntity->Fire<VisVector_cl>(Signals::ThrowToGoalRegion, VisVector_cl(1, 0, 2));
    ASSERT_EQ(recorder->m_targets.size(), 1u);
    const VisVector_cl& target = recorder->m_targets[0];
    EXPECT_EQ(target.x, -2000.0f);
    EXPECT_EQ(target.y, 60.0f);
    EXPECT_FLOAT_EQ(target.z, 66.666664f * 2.0f);
    EXPECT_EQ(target.w, 100.0f);
    // The keeper's own frame starts at its position, x = -1980, whereas the shot is aimed at the
    // goal line at -2000.
    EXPECT_FLOAT_EQ(m_keeper->GetOwnFrame().origin.x, -1980.0f);
    EXPECT_FLOAT_EQ(m_keeper->GetOwnFrame().sideAxis.y, -60.0f);
}

TEST_F(TL_AIKeeperComponentTest, AShotTakesTheKeeperThroughCatchingToADiveAndBackToIdle) {
    NewKeeper(100.0f, 100.0f);
    // With this set the recording movement reports a dive back through KeeperState, as the check
    // for 3 further down expects.
    m_movement->m_reportDives = true;
    m_keeperEntity->Fire<void>(Signals::EnableAI);
    m_keeperEntity->Fire<void>(Signals::EnableFSM);
    const VisVector_cl from(-1200, 0, 150);
    // The ball covers x at about 2457 cm/s, so it starts roughly 0.32 s away from the keeper's
    // plane. That is just above the dive threshold of 0.28 s and leaves a few frames for steps
    // before the dive.
    GameEntity* ball = ActiveBall(from, Towards(from, VisVector_cl(-2000, 120, 60), 2500.0f));
    std::vector<int> states;
    float timeAtDive = -1.0f;
    // Runs until the first dive order, but for no more than 60 frames. Remembering the number of
    // orders before each frame means that only the new ones are searched, and a state is noted
    // only when it changes.
    for (int frame = 0; frame < 60 && timeAtDive < 0.0f; ++frame) {
        const size_t before = m_movement->m_actions.size();
        CourtFrames(1);
        const int state = m_keeper->GetAgent()->GetData().m_iCurrentState;
        if (states.empty() || states.back() != state)
            states.push_back(state);
        for (size_t i = before; i < m_movement->m_actions.size(); ++i)
            if (m_movement->m_actions[i].kind == 2)
                timeAtDive = m_movement->m_actions[i].zone.prediction.timeToPlane;
    }
    ASSERT_GE(timeAtDive, 0.0f);
    EXPECT_LT(timeAtDive, 0.28f);
    // The shot takes the keeper from 12 to 36, and in the very frame of the dive it is back in 12.
    // The start state does not appear, because the first frame has already left it.
    EXPECT_EQ(states, (std::vector<int>{12, 36, 12}));
    // Steps first: kind 1 orders while catching.
    bool stepped = false;
    for (const GoalKeeperAction& action : m_movement->m_actions)
        stepped = stepped || action.kind == 1;
    EXPECT_TRUE(stepped);
    EXPECT_EQ(m_keeperEntity->GetIntAttribute(Attributes::KeeperState), 3);
    const size_t sent = m_movement->m_actions.size();
    // The reported dive makes the keeper busy, so further frames must add no orders although the
    // ball is still there.
    CourtFrames(5);
    EXPECT_EQ(m_movement->m_actions.size(), sent);
    EXPECT_EQ(m_keeper->GetAgent()->GetData().m_iCurrentState, 12);
    (void)ball;
}

TEST_F(TL_AIKeeperComponentTest, WithTheBallFarAwayTheKeeperStepsHome) {
    NewKeeper(100.0f, 100.0f, VisVector_cl(-1800, 200, 0));
    m_keeperEntity->Fire<void>(Signals::EnableAI);
    m_keeperEntity->Fire<void>(Signals::EnableFSM);
    ActiveBall(VisVector_cl(1500, 0, 11));
    CourtFrames(20);
    ASSERT_GT(m_movement->m_actions.size(), 10u);
    // Home (-1930, 0, 0) lies behind and to the right of a keeper facing +x from there.
    for (size_t i = 1; i < m_movement->m_actions.size(); ++i) {
        // From (-1800, 200) the way home is (-130, -200), about -123 degrees from the facing. That
        // lies in the sector between -100 and -150 and gives direction 8.
        EXPECT_EQ(m_movement->m_actions[i].direction, 8) << i;
        EXPECT_EQ(m_movement->m_actions[i].kind, -1) << i;
    }
    // 35 is RECENTER, the state that brings the keeper back to its home point.
    EXPECT_EQ(m_keeper->GetAgent()->GetData().m_iCurrentState, 35);
    EXPECT_EQ(m_keeper->GetRecenterPoint().x, -1930.0f);
}

TEST_F(TL_AIKeeperComponentTest, WhileTheHumanHoldsTheBallFarAwayTheKeeperHolds) {
    NewKeeper();
    m_keeperEntity->Fire<void>(Signals::EnableAI);
    m_keeperEntity->Fire<void>(Signals::EnableFSM);
    GameEntity* ball = ActiveBall(VisVector_cl(1500, 0, 100));
    GameEntity* human = Holder(VisVector_cl(1500, 0, 0), "Home", false);
    TL_BallManager::GetInstance()->SetBallHolder(human, ball);
    // The holder has to be the selected player as well; selecting it is what makes it the human's.
    TL_SelectionLogic::GetInstance()->Select(human);
    CourtFrames(20);
    ASSERT_GT(m_movement->m_actions.size(), 10u);
    // The keeper is about 51 cm away from its home at (-1930, 0), which would be far enough for a
    // step. Direction 0 in every order shows that it holds its place on purpose.
    for (const GoalKeeperAction& action : m_movement->m_actions) {
        EXPECT_EQ(action.direction, 0);
        EXPECT_EQ(action.kind, -1);
        EXPECT_EQ(action.variant, 2);
    }
}

// Records the keeper's orders and the animations its movement plays.
class OrderAndAnimationProbe : public IEntityComponent {
public:
    OrderAndAnimationProbe() {
        using Self = OrderAndAnimationProbe;
        Listen<Self, GoalKeeperAction>(Signals::DoGoalKeeperAction, &Self::OnAction, this);
        Listen<Self, std::string>(Signals::SetAnimation, &Self::OnSetAnimation, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnAction(GoalKeeperAction action) { m_actions.push_back(action); }
    void OnSetAnimation(std::string name) { m_animations.push_back(name); }
    std::vector<GoalKeeperAction> m_actions;
    std::vector<std::string> m_animations;
};

// The keeper of the sample blueprint, with its real movement, animation and prediction, in the goal at x = -2000.
class TL_AISampleKeeperTest : public TL_AIKeeperComponentTest {
protected:
    void SetUp() override {
        TL_AIKeeperComponentTest::SetUp();
        // The sample blueprint is looked up in the data directory of the build output, which has
        // to be registered before an entity is created from it.
        m_generated = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_generated.c_str()));
    }

    void TearDown() override {
        // The entities go first, while the data directory and the court they were built with are
        // still there.
        FreeAllEntities();
        // Counting down matters because removing a directory moves the later ones to a lower
        // index.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_generated)
                VisFile_cl::RemoveDataDirectory(i);
        TL_AIKeeperComponentTest::TearDown();
    }

    GameEntity* SampleKeeper(const VisVector_cl& position) {
        GameEntity* keeper = NewEntity("sample keeper", "XMLData\\blueprints\\keeper.xml");
        if (!keeper)
            return nullptr;
        // Position, heading, side and team are set before InitFunction, so the components already
        // find them when they start.
        keeper->SetPosition(position);
        keeper->SetOrientation(VisVector_cl(90.0f, 0.0f, 0.0f));
        keeper->AddIntAttributeByName("Side", -1);
        keeper->AddStringAttributeByName("Team", "Guest");
        keeper->InitFunction();
        // The probe is attached before AI and the machine are switched on, so it does not miss the
        // first order.
        m_probe = new OrderAndAnimationProbe();
        keeper->AddComponent(m_probe);
        keeper->Fire<void>(Signals::EnableAI);
        keeper->Fire<void>(Signals::EnableFSM);
        return keeper;
    }

    std::string m_generated;
    OrderAndAnimationProbe* m_probe = nullptr;
};

TEST_F(TL_AISampleKeeperTest, TheSampleKeeperReadsAShotAndItsMovementStepsAndDives) {
    // With Reaction 50 and Eye 80 from the blueprint, both the delay and the perceived point
    // contain a random part. The fixed seed makes the run repeatable.
    GetRandomGenerator().Seed(7);
    GameEntity* keeper = SampleKeeper(VisVector_cl(-1980, 10, 0));
    ASSERT_NE(keeper, nullptr);
    auto* ai = keeper->GetComponentOfType<TL_AIKeeperComponent>();
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(keeper->GetComponentOfType<TL_KeeperMovementComponent>(), nullptr);
    // The blueprint's keeper values.
    EXPECT_EQ(keeper->GetFloatAttribute(AttributeId(kAttributeFloat, "Reaction")), 50.0f);
    EXPECT_EQ(keeper->GetFloatAttribute(AttributeId(kAttributeFloat, "Eye")), 80.0f);

    const VisVector_cl from(-1200, 0, 150);
    ActiveBall(from, Towards(from, VisVector_cl(-2000, 120, 60), 2500.0f));
    std::vector<int> states;
    float timeAtDive = -1.0f;
    size_t animationsAtDive = 0;
    for (int frame = 0; frame < 60 && timeAtDive < 0.0f; ++frame) {
        const size_t before = m_probe->m_actions.size();
        CourtFrames(1);
        const int state = ai->GetAgent()->GetData().m_iCurrentState;
        if (states.empty() || states.back() != state)
            states.push_back(state);
        for (size_t i = before; i < m_probe->m_actions.size(); ++i)
            if (m_probe->m_actions[i].kind == 2) {
                timeAtDive = m_probe->m_actions[i].zone.prediction.timeToPlane;
                // Taken after the frame has finished, so the last animation in the count is the
                // one that the dive order started.
                animationsAtDive = m_probe->m_animations.size();
            }
    }
    ASSERT_GE(timeAtDive, 0.0f);
    EXPECT_LT(timeAtDive, 0.28f);
    EXPECT_EQ(states, (std::vector<int>{12, 36, 12}));
    bool stepped = false;
    for (const GoalKeeperAction& action : m_probe->m_actions)
        stepped = stepped || action.kind == 1;
    EXPECT_TRUE(stepped);
    // The movement played the catching orders' idles (the target lies within reach) and then the dive, which it
    // reports as KeeperState 3.
    ASSERT_GT(animationsAtDive, 1u);
    // Searching with rfind from position 0 can only match at the start, so this tests the prefix.
    // All animations but the last must be idles, and the last must be the dive.
    for (size_t i = 0; i + 1 < animationsAtDive; ++i)
        EXPECT_EQ(m_probe->m_animations[i].rfind("IDLE", 0), 0u) << m_probe->m_animations[i];
    EXPECT_EQ(m_probe->m_animations[animationsAtDive - 1].rfind("KEEP_", 0), 0u)
        << m_probe->m_animations[animationsAtDive - 1];
    EXPECT_EQ(keeper->GetIntAttribute(Attributes::KeeperState), 3);
    // A diving keeper gets no further orders.
    const size_t sent = m_probe->m_actions.size();
    // KeeperState 3 blocks SendAction, so the number of orders must stay as it was.
    CourtFrames(5);
    EXPECT_EQ(m_probe->m_actions.size(), sent);
}

TEST_F(TL_AISampleKeeperTest, WithTheBallFarAwayTheSampleKeeperStepsTowardsHome) {
    GameEntity* keeper = SampleKeeper(VisVector_cl(-1800, 200, 0));
    ASSERT_NE(keeper, nullptr);
    ActiveBall(VisVector_cl(1500, 0, 11));
    CourtFrames(20);
    ASSERT_FALSE(m_probe->m_actions.empty());
    // Position and home are the same as with the recording movement, so the direction is 8 again.
    // Here even the first order is checked.
    for (const GoalKeeperAction& action : m_probe->m_actions) {
        EXPECT_EQ(action.direction, 8);
        EXPECT_EQ(action.kind, -1);
    }
    ASSERT_FALSE(m_probe->m_animations.empty());
    // The real movement turns direction 8 into a step back to the right and reports it as
    // KeeperState 1.
    EXPECT_EQ(m_probe->m_animations.front().rfind("MOVEBACKRIGHT", 0), 0u) << m_probe->m_animations.front();
    EXPECT_EQ(keeper->GetIntAttribute(Attributes::KeeperState), 1);
}

TEST_F(TL_AISampleKeeperTest, WhileTheHumanHoldsTheBallFarAwayTheSampleKeeperOnlyHolds) {
    GameEntity* keeper = SampleKeeper(VisVector_cl(-1980, 10, 0));
    ASSERT_NE(keeper, nullptr);
    GameEntity* ball = ActiveBall(VisVector_cl(1500, 0, 100));
    GameEntity* human = Holder(VisVector_cl(1500, 0, 0), "Home", false);
    // Same situation as with the recording movement: a selected player holds the ball at the far
    // end.
    TL_BallManager::GetInstance()->SetBallHolder(human, ball);
    TL_SelectionLogic::GetInstance()->Select(human);
    CourtFrames(20);
    ASSERT_FALSE(m_probe->m_actions.empty());
    for (const GoalKeeperAction& action : m_probe->m_actions)
        EXPECT_EQ(action.direction, 0);
    // Hold orders only idle the movement; it never steps.
    for (const std::string& animation : m_probe->m_animations)
        EXPECT_EQ(animation.rfind("IDLE", 0), 0u) << animation;
    // KeeperState stays at its resting value, as neither a step nor a dive was started.
    EXPECT_EQ(keeper->GetIntAttribute(Attributes::KeeperState), 0);
}

TEST_F(TL_AIKeeperComponentTest, TheDebugDisplayDrawsWhileSwitchedOn) {
    NewKeeper();
    const VisVector_cl from(-1200, 0, 150);
    ActiveBall(from, Towards(from, VisVector_cl(-2000, 120, 60), 2500.0f));
    // The drawing shows results kept from the last reading, so the shot has to be read before
    // DrawDebug.
    m_keeper->ReadShot();
    m_keeper->DrawDebug();
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    // The items reach the draw list of the last frame only when a frame is rendered; the counts
    // below are taken from that list.
    renderer.RenderFrame();
    const std::vector<VisDrawList_cl::Item3D>& items = renderer.GetLastFrameDrawList().Get3D();
    int cubes = 0;
    int lines = 0;
    int boxes = 0;
    for (const VisDrawList_cl::Item3D& item : items) {
        // The comparison yields 0 or 1, so adding it counts the items of that kind.
        cubes += item.m_kind == "cube";
        lines += item.m_kind == "line";
        boxes += item.m_kind == "box";
    }
    EXPECT_EQ(cubes, 2);
    // The goal, 15 zone cells, one frame outline and one zone cell: four lines each.
    EXPECT_EQ(lines, 4 * 18);
    EXPECT_EQ(boxes, 3);
}

} // namespace
