/*
 * Tests how a ball's watch component turns positions, speeds and contacts into one outcome per
 * throw. A typical test holds a ball, throws it, drives it frame by frame and then compares the
 * watch's state, the lines in the shared signal log and the sounds started. The log and the sound
 * system outlive a single throw, so tests that judge several throws clear or reset them in
 * between. The hall tests at the end replace the scripted moves with simulated physics, so there
 * the contacts come from real collisions.
 */
#include "BallWatchTestSupport.h"

#include "game/attributes/Attributes.h"
#include "game/signals/GenericSignalData.h"

#include <platform/base/VArchive.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace QL;
using gametest::BallWatchTest;

namespace {

using Watch = TL_BallWatchComponent;

// One row of the judging table. After the script has run, the watch must be in the given state,
// each line in logged must appear exactly once, and no line in notLogged may appear.
struct JudgeCase {
    const char* name;
    std::function<void()> script;
    int state;
    std::vector<std::string> logged;
    std::vector<std::string> notLogged;
};

TEST_F(BallWatchTest, ThrowsAreJudgedAtTheGoalVolumeLinesAndSpeedsAsWritten) {
    // Captured by reference by start and by the scripts, so each script moves the ball that its
    // own start call created. The loop frees that ball after the row's checks.
    GameEntity* ball = nullptr;
    const auto start = [&](const VisVector_cl& position) {
        ball = HeldBall(position);
        Frames(1);
        Throw(ball);
    };
    const JudgeCase cases[] = {
        {"the goal's top corner in flight is a goal",
         [&] {
             // The step at 1990 must still count as flight and the step at 2050 as a goal, which
             // puts the line between the two. A direct goal ends in kIdle, while a goal after a
             // keeper contact ends in kGoal.
             start({1980, 150, 205});
             MoveTo(ball, {1990, 150, 205});
             EXPECT_EQ(m_watch->GetState(), Watch::kInFlight);
             MoveTo(ball, {2050, 150, 205});
         },
         Watch::kIdle,
         {"keeper2.LostBall", "shooter.GoalCountChanged 1", "GoalScored Home", "MiniGameEvent 3"},
         {"keeper1.LostBall"}},
        {"the same corner after a keeper contact is no goal",
         [&] {
             // The ball begins behind the line but 10 units outside the corner used above. Moving
             // in to 150 covers 10 units in a frame, 6 m/s, so the row can't end through the stop
             // rule and really tests the corner.
             start({2050, 160, 205});
             KeeperTouch(ball, m_keeper2);
             MoveTo(ball, {2050, 160, 205});
             EXPECT_EQ(m_watch->GetState(), Watch::kAfterKeeper);
             MoveTo(ball, {2050, 150, 205});
         },
         Watch::kAfterKeeper,
         {},
         {"MiniGameEvent 3", "MiniGameEvent 4"}},
        {"154 beside the middle behind the line keeps flying",
         [&] {
             // 154 here and 156 in the next row bracket the sideways limit behind the line. The
             // second frame behind the line shows that the ball isn't merely judged late.
             start({1990, 154, 100});
             MoveTo(ball, {2050, 154, 100});
             MoveTo(ball, {2060, 154, 100});
         },
         Watch::kInFlight,
         {},
         {"MiniGameEvent 3", "MiniGameEvent 4"}},
        {"156 beside the middle behind the line is out",
         [&] {
             start({1990, 156, 100});
             MoveTo(ball, {2050, 156, 100});
         },
         Watch::kOut,
         {"shooter.ThrowOffTarget", "keeper1.KeepedBall false", "keeper2.KeepedBall false", "MiniGameEvent 4"},
         {}},
        {"beyond the side line anywhere is out",
         [&] {
             // The step from 990 to 1001 is 11 units in a frame, or 6.6 m/s, so the ball is out
             // because of its position and not because it is slow.
             start({0, 990, 100});
             MoveTo(ball, {0, 1001, 100});
         },
         Watch::kOut,
         {"shooter.ThrowOffTarget", "MiniGameEvent 4"},
         {}},
        {"a ball below 4 m/s has stopped",
         [&] {
             // 6 units in one frame of 1/60 s are 360 units per second, or 3.6 m/s, just under the
             // limit of 4.
             start({0, 0, 100});
             MoveTo(ball, {6, 0, 100});
         },
         Watch::kStopped,
         {"shooter.ThrowOffTarget", "MiniGameEvent 4"},
         {}},
        {"a keeper contact and then a goal loses the ball",
         [&] {
             // The first move stays in place and uses up the frame in which the contact is taken
             // over. The goal on the next frame must win over a save, although the ball has just
             // stood still.
             start({1900, 0, 100});
             KeeperTouch(ball, m_keeper2);
             MoveTo(ball, {1900, 0, 100});
             MoveTo(ball, {2050, 0, 100});
         },
         Watch::kGoal,
         {"keeper2.LostBall", "GoalScored Home", "MiniGameEvent 3"},
         {"keeper2.KeepedBall true", "MiniGameEvent 4"}},
        {"the save comes one frame after the stop",
         [&] {
             // The first motionless frame may log nothing and must keep the keeper. The second one
             // gives the save and clears the keeper, so a save takes two frames after the contact.
             start({1900, 0, 100});
             KeeperTouch(ball, m_keeper2);
             MoveTo(ball, {1900, 0, 100});
             EXPECT_TRUE(m_log->empty());
             EXPECT_EQ(m_watch->GetKeeper(), m_keeper2);
             MoveTo(ball, {1900, 0, 100});
             EXPECT_EQ(m_watch->GetKeeper(), nullptr);
         },
         Watch::kIdle,
         {"keeper2.KeepedBall true", "MiniGameEvent 4"},
         {"shooter.ThrowOffTarget", "keeper1.KeepedBall false"}},
        {"the save comes one frame after the out",
         [&] {
             // The same delay when the ball leaves beside the goal: the frame that carries it
             // behind the line stays silent, and the next one reports the save instead of a throw
             // off target.
             start({1990, 300, 100});
             KeeperTouch(ball, m_keeper2);
             MoveTo(ball, {2050, 300, 100});
             EXPECT_TRUE(m_log->empty());
             MoveTo(ball, {2050, 300, 100});
         },
         Watch::kIdle,
         {"keeper2.KeepedBall true", "MiniGameEvent 4"},
         {}},
        {"a rule violation ends the watch without an outcome",
         [&] {
             start({0, 0, 100});
             // The crowd reacts to the signal itself, before another frame runs. The later move
             // into the goal must then leave the state and the log alone.
             SignalRegistry::GetInstance()->Fire<std::string>(Signals::RuleViolation, "steps");
             EXPECT_EQ(Started("SOUND_SET_AUDIENCE", "AUDIENCE_NOGOAL"), 1);
             MoveTo(ball, {0, 0, 100});
             MoveTo(ball, {2050, 0, 100});
         },
         Watch::kRuleViolation,
         {},
         {"MiniGameEvent 3", "MiniGameEvent 4", "shooter.ThrowOffTarget"}},
        {"after the game time nothing is judged",
         [&] {
             start({1990, 0, 100});
             // The end of the game time stops the judging but doesn't reset the state, so the row
             // expects kInFlight even with the ball in the goal.
             FireGlobal(Signals::GameTimeEnded);
             MoveTo(ball, {2050, 0, 100});
             MoveTo(ball, {2050, 0, 100});
         },
         Watch::kInFlight,
         {},
         {"MiniGameEvent 3", "MiniGameEvent 4"}},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all rows, and lines from the previous row would break the exact
        // counts below.
        m_log->clear();
        c.script();
        EXPECT_EQ(m_watch->GetState(), c.state);
        for (const std::string& line : c.logged)
            EXPECT_EQ(CountLogged(line), 1) << line;
        for (const std::string& line : c.notLogged)
            EXPECT_FALSE(Logged(line)) << line;
        ball->Free();
        Frames(1);
        // Started counts would otherwise carry over: the rule violation row expects exactly one
        // AUDIENCE_NOGOAL after several earlier misses.
        QL::SoundSystem::DestroyInstance();
    }
}

TEST_F(BallWatchTest, AGoalGivesTheSoundsThePointsForTheHomeTeamAndTheSignalsInOrder) {
    // The profile manager is a singleton whose points may not start at zero, so the test compares
    // differences.
    const int before = TL_ProfileManager::GetInstance()->GetGameExperiencePoints();
    GameEntity* ball = HeldBall({1990, 0, 100});
    Frames(1);
    Throw(ball);
    EXPECT_EQ(m_watch->GetShooter(), m_shooter);
    MoveTo(ball, {2050, 0, 100});
    // Comparing the whole vector checks the order as well and rules out extra signals, which
    // counting single lines would not.
    EXPECT_EQ(*m_log, (std::vector<std::string>{"keeper2.LostBall", "shooter.GoalCountChanged 1", "GoalScored Home",
                                                "MiniGameEvent 3"}));
    EXPECT_EQ(TL_ProfileManager::GetInstance()->GetGameExperiencePoints() - before, 5);
    EXPECT_EQ(Started("SOUND_SET_AUDIENCE", "AUDIENCE_GOAL"), 1);
    EXPECT_EQ(Started("SOUND_SET_REFEREE", "REFEREE_GOAL_WHISTLE"), 1);
    for (const SoundInstance& instance : SoundSystem::GetInstance()->GetInstances())
        EXPECT_FALSE(instance.m_source->IsLooping());
    // The shooter is taken at the throw and dropped once the goal has been judged, so the next
    // throw can't be credited to the previous player.
    EXPECT_EQ(m_watch->GetShooter(), nullptr);

    // A guest shooter: no points, every other goal signal; the crowd still cheers, so no second cheer.
    m_log->clear();
    GameEntity* guest = MakeShooter("guest", "Guest");
    // Must come before the throw, because the watch takes the selected entity as the shooter at
    // that moment.
    TL_SelectionLogic::GetInstance()->Select(guest);
    // The same ball goes to the other end. Teleporting and then moving to the same point gives the
    // watch a frame without displacement before the new throw.
    Teleport(ball, {-1990, 0, 100});
    MoveTo(ball, {-1990, 0, 100});
    Throw(ball);
    MoveTo(ball, {-2050, 0, 100});
    EXPECT_EQ(*m_log, (std::vector<std::string>{"keeper1.LostBall", "guest.GoalCountChanged 1", "GoalScored Guest",
                                                "MiniGameEvent 3"}));
    // Still 5 in total since the start: the guest's goal added nothing.
    EXPECT_EQ(TL_ProfileManager::GetInstance()->GetGameExperiencePoints() - before, 5);
    EXPECT_EQ(Started("SOUND_SET_AUDIENCE", "AUDIENCE_GOAL"), 1);
    EXPECT_EQ(Started("SOUND_SET_REFEREE", "REFEREE_GOAL_WHISTLE"), 2);
}

TEST_F(BallWatchTest, WithAGameLogicEveryKeeperLosesTheBallAndOffTargetSparesTheShootersOwnTeam) {
    GameEntity* logic = CreateEntity("logic");
    // An entity with this tag is what separates this test from the one without a game logic, where
    // a goal reaches a single keeper.
    logic->AddTag("GameLogic");
    GameEntity* ownKeeper = MakeKeeper("own", "KEEPER1", "Home");
    GameEntity* ball = HeldBall({1990, 0, 100});
    Frames(1);
    Throw(ball);
    MoveTo(ball, {2050, 0, 100});
    EXPECT_EQ(CountLogged("keeper1.LostBall"), 1);
    EXPECT_EQ(CountLogged("keeper2.LostBall"), 1);
    // The keeper of the shooter's own team loses the ball on a goal too, but is missing from the
    // off-target list below.
    EXPECT_EQ(CountLogged("own.LostBall"), 1);

    m_log->clear();
    Teleport(ball, {1990, 300, 100});
    MoveTo(ball, {1990, 300, 100});
    Throw(ball);
    MoveTo(ball, {2050, 300, 100});
    EXPECT_EQ(*m_log, (std::vector<std::string>{"shooter.ThrowOffTarget", "keeper1.KeepedBall false",
                                                "keeper2.KeepedBall false", "MiniGameEvent 4"}));
    EXPECT_EQ(Started("SOUND_SET_AUDIENCE", "AUDIENCE_NOGOAL"), 1);
    (void)ownKeeper;
}

// side is the sign of x: it mirrors every position and picks the keeper of that end. away tells
// whether the ball then moves from that goal back into the field.
struct MirrorCase {
    const char* name;
    float side;
    bool away;
};

// After a save the direction test means "far from its goal and moving away from it" at both ends.
TEST_F(BallWatchTest, AfterAKeeperContactABallMovingAwayFromEitherGoalIsSavedAndOneMovingTowardItCanStillScore) {
    const MirrorCase cases[] = {
        {"+x away", 1.0f, true}, {"+x toward", 1.0f, false}, {"-x away", -1.0f, true}, {"-x toward", -1.0f, false}};
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_log->clear();
        GameEntity* keeper = c.side > 0 ? m_keeper2 : m_keeper1;
        const std::string name = keeper->GetObjectKey();
        GameEntity* ball = HeldBall({c.side * 1990, 300, 100});
        Frames(1);
        Throw(ball);
        KeeperTouch(ball, keeper);
        // Leaves the ball out beside the goal right after the contact. The save would follow on
        // the next frame, so the direction must be tested with exactly that next move.
        MoveTo(ball, {c.side * 2050, 300, 100});
        ASSERT_EQ(m_watch->GetState(), Watch::kAfterKeeper);
        // 10 m/s: 16.67 cm a frame.
        const float step = 1000.0f / 60.0f;
        // Sign of the movement along x. At the +x end, away gives -1: the ball is put at 1716.67
        // and moves to 1700, which is 10 m/s toward the middle of the field.
        const float direction = c.away ? -c.side : c.side;
        Teleport(ball, {c.side * 1700 - direction * step, 0, 100});
        MoveTo(ball, {c.side * 1700, 0, 100});
        EXPECT_NEAR(m_watch->GetBallSpeed(), 10.0f, 0.1f);
        if (c.away) {
            EXPECT_GT(m_watch->GetAngleToGoal(), 150.0f);
            EXPECT_EQ(m_watch->GetState(), Watch::kIdle);
            EXPECT_EQ(*m_log, (std::vector<std::string>{name + ".KeepedBall true", "MiniGameEvent 4"}));
        } else {
            EXPECT_LT(m_watch->GetAngleToGoal(), 30.0f);
            EXPECT_EQ(m_watch->GetState(), Watch::kAfterKeeper);
            EXPECT_TRUE(m_log->empty());
            // Rolls on toward the goal one step per frame. i = 21 reaches 2050, the depth at which
            // the other tests score, and the limit of 25 keeps a missing goal from looping
            // forever.
            for (int i = 1; i <= 25 && m_watch->GetState() == Watch::kAfterKeeper; ++i)
                MoveTo(ball, {c.side * (1700 + i * step), 0, 100});
            EXPECT_EQ(m_watch->GetState(), Watch::kGoal);
            EXPECT_EQ(CountLogged(name + ".LostBall"), 1);
            EXPECT_FALSE(Logged(name + ".KeepedBall true"));
            EXPECT_EQ(CountLogged("MiniGameEvent 3"), 1);
        }
        ball->Free();
        Frames(1);
    }
}

// goal chooses a throw at the middle or 300 units beside it. removeDuringFlight chooses between a
// shooter who vanishes after the throw and a throw with nobody selected.
struct NoShooterCase {
    const char* name;
    bool goal;
    bool removeDuringFlight;
};

TEST_F(BallWatchTest, WithoutAShooterTheWatchStillJudgesButAddressesNoShooterAndNoTeam) {
    const NoShooterCase cases[] = {{"goal, nobody selected", true, false},
                                   {"miss, nobody selected", false, false},
                                   {"goal, shooter removed", true, true},
                                   {"miss, shooter removed", false, true}};
    for (const NoShooterCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_log->clear();
        SoundSystem::DestroyInstance();
        const int before = TL_ProfileManager::GetInstance()->GetGameExperiencePoints();
        GameEntity* shooter = MakeShooter("gone", "Home");
        // The shooter entity exists in all four cases. Selecting nullptr shows that its mere
        // presence doesn't make it the shooter.
        TL_SelectionLogic::GetInstance()->Select(c.removeDuringFlight ? shooter : nullptr);
        GameEntity* ball = HeldBall({1990, c.goal ? 0.0f : 300.0f, 100});
        Frames(1);
        Throw(ball);
        if (c.removeDuringFlight) {
            EXPECT_EQ(m_watch->GetShooter(), shooter);
            shooter->Free();
            // Completes the removal at once, so the watch is asked about a shooter that is already
            // gone before the outcome is judged.
            Vision::Game.FreeRemovedEntities();
            EXPECT_EQ(m_watch->GetShooter(), nullptr);
        }
        MoveTo(ball, {2050, c.goal ? 0.0f : 300.0f, 100});
        if (c.goal) {
            // GoalCountChanged and GoalScored are absent because they need a shooter and a team.
            // The keeper of that end, the game event and the sounds don't depend on one.
            EXPECT_EQ(*m_log, (std::vector<std::string>{"keeper2.LostBall", "MiniGameEvent 3"}));
            EXPECT_EQ(Started("SOUND_SET_AUDIENCE", "AUDIENCE_GOAL"), 1);
            EXPECT_EQ(Started("SOUND_SET_REFEREE", "REFEREE_GOAL_WHISTLE"), 1);
        } else {
            // Without a shooter there is no team to compare the keepers with, so not even
            // KeepedBall false is sent.
            EXPECT_EQ(*m_log, (std::vector<std::string>{"MiniGameEvent 4"}));
            EXPECT_EQ(Started("SOUND_SET_AUDIENCE", "AUDIENCE_NOGOAL"), 1);
        }
        EXPECT_EQ(TL_ProfileManager::GetInstance()->GetGameExperiencePoints(), before);
        // In the removal cases the shooter was already freed in flight and must not be freed
        // again.
        if (!c.removeDuringFlight)
            shooter->Free();
        ball->Free();
        Frames(1);
    }
}

TEST_F(BallWatchTest, WithoutAGameLogicAGoalReachesOnlyTheKeeperOfThatEnd) {
    for (float side : {-1.0f, 1.0f}) {
        m_log->clear();
        GameEntity* ball = HeldBall({side * 1990, 0, 100});
        Frames(1);
        Throw(ball);
        MoveTo(ball, {side * 2050, 0, 100});
        EXPECT_EQ(CountLogged("keeper1.LostBall"), side < 0 ? 1 : 0);
        EXPECT_EQ(CountLogged("keeper2.LostBall"), side > 0 ? 1 : 0);
        ball->Free();
        Frames(1);
    }
}

TEST_F(BallWatchTest, AKeeperContactWhileIdleRecordsNothingAndPlaysNothing) {
    GameEntity* ball = HeldBall({0, 0, 100});
    Frames(1);
    // No throw has happened yet, so this contact must leave neither a keeper nor a sound behind.
    KeeperTouch(ball, m_keeper1);
    EXPECT_EQ(m_watch->GetKeeper(), nullptr);
    EXPECT_EQ(Started("SOUND_SET_KEEPER", "KEEPER_BALL"), 0);

    Throw(ball);
    // Gives the first keeper a position of its own, so the check below can tell whose contact
    // started the sound.
    m_keeper1->SetPosition(VisVector_cl(-1900, 20, 90));
    KeeperTouch(ball, m_keeper1);
    // The latest contact decides the keeper, but the count stays at one and the sound keeps the
    // first keeper's position.
    KeeperTouch(ball, m_keeper2);
    EXPECT_EQ(m_watch->GetKeeper(), m_keeper2);
    ASSERT_EQ(Started("SOUND_SET_KEEPER", "KEEPER_BALL"), 1);
    EXPECT_TRUE(PlayedAt("SOUND_SET_KEEPER", "KEEPER_BALL").IsEqual(VisVector_cl(-1900, 20, 90), 0.01f));

    // A keeper removed after its contact is none.
    m_keeper2->Free();
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(m_watch->GetKeeper(), nullptr);
}

TEST_F(BallWatchTest, ContactSoundsFollowTheirThresholdsAndWhatIsPlaying) {
    GameEntity* ball = HeldBall({100, 200, 50});
    Frames(1);
    const auto fire = [ball](const SignalId& id, float value) { ball->Broadcast<float>(id, value); };
    // A second floor contact while the dribbling sound plays starts no other. Once the group is
    // stopped, the next contact may start it again.
    fire(Signals::BallFloor_Collision, 1.0f);
    fire(Signals::BallFloor_Collision, 1.0f);
    EXPECT_EQ(Started("SOUND_SET_BALL", "BALL_DRIBBLING"), 1);
    EXPECT_TRUE(PlayedAt("SOUND_SET_BALL", "BALL_DRIBBLING").IsEqual(VisVector_cl(100, 200, 50), 0.01f));
    SoundSystem::GetInstance()->StopGroup("SOUND_SET_BALL", "BALL_DRIBBLING");
    fire(Signals::BallFloor_Collision, 1.0f);
    EXPECT_EQ(SoundSystem::GetInstance()->CountPlaying("SOUND_SET_BALL", "BALL_DRIBBLING"), 1);

    // The limit is exclusive: 9900000 is silent and 9900001 sounds. Both are below 2^24, so a
    // float holds them exactly. Unlike floor contacts, each frame hit above the limit starts its
    // own sound.
    fire(Signals::BallGoal_Collision, 9900000.0f);
    EXPECT_EQ(Started("SOUND_SET_BALL", "BALL_GOALFRAME"), 0);
    fire(Signals::BallGoal_Collision, 9900001.0f);
    fire(Signals::BallGoal_Collision, 2e7f);
    EXPECT_EQ(Started("SOUND_SET_BALL", "BALL_GOALFRAME"), 2);

    // The net follows the same pattern with an exclusive limit of 1000: 1001 and 1500 each start a
    // sound.
    fire(Signals::BallNet_Collision, 1000.0f);
    EXPECT_EQ(Started("SOUND_SET_BALL", "BALL_NET"), 0);
    fire(Signals::BallNet_Collision, 1001.0f);
    fire(Signals::BallNet_Collision, 1500.0f);
    EXPECT_EQ(Started("SOUND_SET_BALL", "BALL_NET"), 2);

    fire(Signals::BallWall_Collision, 1.0f);
    fire(Signals::BallWall_Collision, 1.0f);
    EXPECT_EQ(Started("SOUND_SET_BALL", "BALL_WALL"), 1);

    ball->Broadcast<VisTypedEngineObject_cl*>(Signals::BallPlayer_Collision, m_shooter);
    ball->Broadcast<VisTypedEngineObject_cl*>(Signals::BallPlayer_Collision, m_shooter);
    EXPECT_EQ(Started("SOUND_SET_PLAYER", "PLAYER_BALL"), 1);
    // The sound sits at the ball's position, not at that of the player passed with the signal.
    EXPECT_TRUE(PlayedAt("SOUND_SET_PLAYER", "PLAYER_BALL").IsEqual(VisVector_cl(100, 200, 50), 0.01f));
    for (const SoundInstance& instance : SoundSystem::GetInstance()->GetInstances()) {
        EXPECT_FALSE(instance.m_source->IsLooping());
        EXPECT_EQ(instance.m_listener.GetPtr(), nullptr);
    }
}

TEST_F(BallWatchTest, GlobalAndEntitySignalsReachTheWatch) {
    GameEntity* ball = HeldBall({0, 0, 100});
    Frames(1);
    Throw(ball);
    EXPECT_EQ(m_watch->GetState(), Watch::kInFlight);
    // Relocation must reach the watch through the global registry here and through the ball entity
    // below. Each time a throw comes first, so there is a flight to end.
    SignalRegistry::GetInstance()->Fire<int>(Signals::RelocateBall, 0);
    EXPECT_EQ(m_watch->GetState(), Watch::kIdle);
    Throw(ball);
    ball->Fire<int>(Signals::RelocateBall, 1);
    EXPECT_EQ(m_watch->GetState(), Watch::kIdle);
    Throw(ball);
    SignalRegistry::GetInstance()->Fire<std::string>(Signals::RuleViolation, "steps");
    EXPECT_EQ(m_watch->GetState(), Watch::kRuleViolation);
    EXPECT_FALSE(m_watch->HasGameTimeEnded());
    FireGlobal(Signals::GameTimeEnded);
    EXPECT_TRUE(m_watch->HasGameTimeEnded());
    EXPECT_STREQ(m_watch->GetComponentName(), "TL_BallWatchComponent");
}

TEST_F(BallWatchTest, ABallWithoutAPhysicsActorHasSpeedZeroAndAZeroVelocityNeverSavesByAngle) {
    GameEntity* bare = CreateEntity("bare");
    // Added by hand to an entity without a physics body. The entity holds the component from here
    // on, and the test uses the pointer without deleting it.
    auto* watch = new TL_BallWatchComponent();
    ASSERT_TRUE(bare->AddComponent(watch));
    bare->SetPosition(VisVector_cl(1000, 0, 100));
    EXPECT_FLOAT_EQ(watch->GetBallSpeed(), 0.0f);
    // With no velocity there is no direction. 90 degrees is the neutral answer, well short of the
    // angles above 150 that the mirror test sees for a ball moving away.
    EXPECT_FLOAT_EQ(watch->GetAngleToGoal(), 90.0f);
    // The goal's reference point lies at x = 2010: from 1000 that leaves 1010 along x and 100 in
    // height, about 1014.9 in all. The mirrored position must give the same distance to the other
    // goal.
    EXPECT_NEAR(watch->GetDistanceToGoal(), std::sqrt(1010.0f * 1010.0f + 100.0f * 100.0f), 0.01f);
    bare->SetPosition(VisVector_cl(-1000, 0, 100));
    EXPECT_NEAR(watch->GetDistanceToGoal(), std::sqrt(1010.0f * 1010.0f + 100.0f * 100.0f), 0.01f);
}

TEST_F(BallWatchTest, TheArchiveHoldsTheEngineObjectAndTheVersionByteOnly) {
    TL_BallWatchComponent watch;
    const std::vector<uint8_t> bytes = Archive([&watch](VArchive& ar) { watch.Serialize(ar); });
    TL_BallWatchComponent empty;
    // The qualified call bypasses the component's own Serialize, so the reference holds the base
    // class part alone. The component may add exactly one byte after it, with the value 1.
    const std::vector<uint8_t> reference = Archive([&empty](VArchive& ar) { empty.IVObjectComponent::Serialize(ar); });
    ASSERT_EQ(bytes.size(), reference.size() + 1);
    EXPECT_TRUE(std::equal(reference.begin(), reference.end(), bytes.begin()));
    EXPECT_EQ(bytes.back(), 1);
    TL_BallWatchComponent loaded;
    VArchive in("test", bytes.data(), bytes.size());
    loaded.Serialize(in);
    EXPECT_FALSE(in.IsError());
    in.Close();
    EXPECT_EQ(loaded.GetState(), TL_BallWatchComponent::kIdle);
}

} // namespace

namespace {

// The whole road of a shot in the hall: the ball physics throws, Bullet's contacts go through the contact report
// to the watch, and the watch referees.
class BallInTheHallTest : public BallWatchTest {
protected:
    // A ball thrown at 60 km/h from 9 m in front of the +x goal at its middle; frames until an outcome, at most
    // 10 s. Nothing slows a rolling ball but the change from sliding to rolling, so a ball saved at this speed
    // comes back below the stop speed.
    GameEntity* ThrowAtTheGoal() {
        GameEntity* ball = NewBall({1100, 0, 100});
        // Points the inherited member at this ball's watch, since the ball comes from NewBall and
        // not from HeldBall.
        m_watch = ball->GetComponentOfType<TL_BallWatchComponent>();
        Frames(1);
        // The first three numbers are the target point, the fourth is the speed.
        ball->Fire<VisVector_cl>(Signals::ThrowBallToPoint, VisVector_cl(2050.0f, 0.0f, 100.0f, 60.0f));
        // Stops at the first goal or miss event, and the tests check which one came. 600 frames of
        // 1/60 s are the 10 s limit.
        for (int i = 0; i < 600 && !Logged("MiniGameEvent 3") && !Logged("MiniGameEvent 4"); ++i)
            Frames(1);
        return ball;
    }
};

TEST_F(BallInTheHallTest, AShotIntoTheGoalScoresOnceWithTheCrowdAndTheWhistle) {
    ThrowAtTheGoal();
    EXPECT_EQ(CountLogged("GoalScored Home"), 1);
    EXPECT_EQ(CountLogged("MiniGameEvent 3"), 1);
    EXPECT_EQ(CountLogged("keeper2.LostBall"), 1);
    // One more second of simulation: the ball must not be judged again after its goal.
    Frames(60);
    EXPECT_EQ(CountLogged("GoalScored Home"), 1);
    EXPECT_EQ(CountLogged("MiniGameEvent 3"), 1);
    EXPECT_FALSE(Logged("MiniGameEvent 4"));
    EXPECT_EQ(Started("SOUND_SET_AUDIENCE", "AUDIENCE_GOAL"), 1);
    EXPECT_EQ(Started("SOUND_SET_REFEREE", "REFEREE_GOAL_WHISTLE"), 1);
}

TEST_F(BallInTheHallTest, AKeeperInThePathSavesTheShot) {
    m_keeper2->SetPosition(VisVector_cl(1700, 0, 100));
    // The collision body stands at x = 1700, between the throw at 1100 and the goal, and has to
    // exist before the ball is thrown. Its group marks it as part of a keeper.
    Box(m_keeper2, VisVector_cl(1700, 0, 100), CollisionGroup::kKeeperPart, VisVector_cl(20, 60, 100));
    ThrowAtTheGoal();
    EXPECT_EQ(CountLogged("keeper2.KeepedBall true"), 1);
    EXPECT_EQ(CountLogged("MiniGameEvent 4"), 1);
    EXPECT_FALSE(Logged("MiniGameEvent 3"));
    EXPECT_FALSE(Logged("keeper2.LostBall"));
    EXPECT_EQ(Started("SOUND_SET_KEEPER", "KEEPER_BALL"), 1);
    // The position is the keeper's own, set above, and not the ball's place at the contact.
    EXPECT_TRUE(PlayedAt("SOUND_SET_KEEPER", "KEEPER_BALL").IsEqual(VisVector_cl(1700, 0, 100), 0.01f));
    Frames(60);
    EXPECT_EQ(CountLogged("MiniGameEvent 4"), 1);
}

TEST_F(BallInTheHallTest, AShotOntoThePostSoundsTheFrameAndARollIntoItDoesNot) {
    GameEntity* ball = NewBall({1900, 154, 100});
    Frames(1);
    ball->Fire<void>(Signals::MakeBallKinematic);
    ball->Fire<void>(Signals::MakeBallDynamic);
    // 2500 units per second are 25 m/s, about 42 units a frame, so 20 frames are plenty for the
    // ball to get from 1900 to the post.
    Actor(ball)->setLinearVelocity(VisVector_cl(2500, 0, 0));
    Frames(20);
    EXPECT_EQ(Started("SOUND_SET_BALL", "BALL_GOALFRAME"), 1);
    ball->Free();
    Frames(1);

    // Drops the sound of the hard shot, so the count for the rolling ball starts at zero.
    SoundSystem::DestroyInstance();
    GameEntity* roller = NewBall({1960, 154, 10});
    // Lets the ball settle on the floor before it is pushed.
    Frames(30);
    // Only 1 m/s: the contact with the post has to stay under the limit of the frame sound. 60
    // frames give the ball up to 100 units of way.
    Actor(roller)->setLinearVelocity(VisVector_cl(100, 0, 0));
    Frames(60);
    EXPECT_EQ(Started("SOUND_SET_BALL", "BALL_GOALFRAME"), 0);
}

} // namespace
