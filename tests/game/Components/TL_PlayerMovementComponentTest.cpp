/*
 * Checks the movement of a field player: jogging, running and stopping, idle variants, turning,
 * aiming, throws, jumps and the slow motion of a jump throw. NewPlayer builds an entity with the
 * movement component and a probe; a test fires signals or sets attributes, lets frames pass with
 * Think and compares the probe's log with the state left in the attributes. The log is emptied by
 * Take, so each comparison covers what was fired since the last one. Selection, statistics, sounds
 * and clocks live in process-wide singletons, which must be taken down between tests and sometimes
 * between the cases of one table. The numbers follow a frame time of 0.1 s unless a test sets
 * another.
 */
#include "Game/Components/TL_PlayerMovementComponent.h"

#include "Game/States/TL_ProfileManager.h"
#include "Game/States/TL_SelectionLogic.h"
#include "Game/States/TL_StatisticManager.h"
#include "game/core/TimeManager.h"
#include "game/support/CRand.h"
#include "media/sound/SoundSystem.h"
#include "settings/config/ControlsConfig.h"
#include "settings/database/DatabaseManager.h"
#include "settings/profile/ProfileStore.h"

#include "framework/game/components/ComponentTestSupport.h"
#include "game/Components/PlayerMovementTestSupport.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using namespace QL;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Log = std::vector<std::string>;

namespace {

using gametest::AwayFromFacing;
// A reference to the shared start direction, -y. A request along it needs no turn, so tests that
// are not about turning use it.
const VisVector_cl& kFacing = gametest::kStartFacing;

class TL_PlayerMovementComponentTest : public gametest::ComponentTest {
protected:
    // The random script and the slow motion scale are process-wide and would change the next
    // test's idle variants and timing.
    void TearDown() override {
        CRand::ClearScript();
        Vision::Timer.SetSlowMotionTimeScale(1.0f);
        // The base takes its part down before the singletons go, and each test then begins with
        // new ones.
        ComponentTest::TearDown();
        TL_SelectionLogic::DestroyInstance();
        TimeManager::DestroyInstance();
        TL_StatisticManager::DestroyInstance();
        TL_ProfileManager::DestroyInstance();
        // The profile manager's store keeps the file path of this test's folder.
        ProfileStore::DestroyInstance();
        DatabaseManager::DestroyInstance();
        ControlsConfig::DestroyInstance();
        SoundSystem::DestroyInstance();
    }

    // A fresh field player at the origin facing -y, with the fixture's settings.
    gametest::FieldPlayer NewPlayer(const char* blueprint = "FieldPlayerMovement.xml", const char* key = "player") {
        gametest::FieldPlayer player;
        player.entity = NewEntity(key);
        player.movement = new TL_PlayerMovementComponent();
        Setup(*player.movement, tltest::FixturePath(std::string("blueprints/") + blueprint).c_str(),
              "TL_PlayerMovementComponent");
        // The probe joins after the movement component. Both belong to the entity once they are
        // added, so the tests never delete them.
        player.probe = new gametest::PlayerProbe();
        EXPECT_TRUE(player.entity->AddComponent(player.movement));
        EXPECT_TRUE(player.entity->AddComponent(player.probe));
        // Well above the exhaustion threshold of 20, so a run request really runs unless a test
        // lowers the condition.
        player.SetCondition(100.0f);
        return player;
    }

    // Jogging along the facing for the given number of frames.
    static void Jog(gametest::FieldPlayer& player, int frames) {
        // The request is fired once and the frames then let the movement time grow, which later
        // decides how a stop looks. Take drops the jog's own animation from the log.
        player.Fire(Signals::MoveTo, kFacing);
        player.Think(frames);
        player.probe->Take();
    }

    // The generated sample data (the sound files of sounds.xml).
    void MountGeneratedData() {
        m_directories.push_back(std::string(TL_BINARY_DIR) + "/game/data");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_directories.back().c_str()));
    }

    static void SetFrameTime(float seconds) {
        // The Update makes the new step the current frame time before the next Think reads it.
        Vision::Timer.SetFixedTimeStep(seconds);
        Vision::Timer.Update(0.0f);
    }
};

// ---- set-up and registration ----

TEST_F(TL_PlayerMovementComponentTest, BlueprintFillsTheSettingsAndAMissingKeyKeepsTheStartValue) {
    gametest::FieldPlayer player = NewPlayer();
    const TL_PlayerMovementComponent& m = *player.movement;
    EXPECT_EQ(m.GetExhaustedThreshold(), 20);
    EXPECT_EQ(m.GetRegeneratedThreshold(), 40);
    EXPECT_FLOAT_EQ(m.GetPositionContextY(), 400.0f);
    EXPECT_FLOAT_EQ(m.GetPositionContextX(), 1200.0f);
    EXPECT_FLOAT_EQ(m.GetCatchFrontFactor(), 0.25f);
    EXPECT_FLOAT_EQ(m.GetCatchFrontSideFactor(), 0.28f);
    EXPECT_FLOAT_EQ(m.GetCatchSideFactor(), 0.3f);
    EXPECT_FLOAT_EQ(m.GetCatchBehindSideFactor(), 0.33f);
    EXPECT_FLOAT_EQ(m.GetCatchBehindFactor(), 0.35f);
    // A whole number: the slow motion table below describes this blueprint as strength 100, which
    // reads as 1, and the weak one as less than 100, which reads as 0.
    EXPECT_EQ(m.GetSlowMotionStrength(), 1);
    EXPECT_STREQ(m.GetComponentName(), "TL_PlayerMovementComponent");

    gametest::FieldPlayer weak = NewPlayer("FieldPlayerWeakSlowMotion.xml", "weak");
    EXPECT_EQ(weak.movement->GetSlowMotionStrength(), 0);
    // This blueprint leaves the key out, so the start value 0 shows.
    EXPECT_EQ(weak.movement->GetExhaustedThreshold(), 0);
    EXPECT_FLOAT_EQ(weak.movement->GetCatchBehindFactor(), 0.0f);
}

TEST_F(TL_PlayerMovementComponentTest, AttachingStandsThePlayerWithMotionOnAndTheStartValues) {
    gametest::FieldPlayer player = NewPlayer();
    EXPECT_EQ(player.Moving(), 0);
    EXPECT_EQ(player.ConditionState(), 0);
    const TL_PlayerMovementComponent& m = *player.movement;
    EXPECT_TRUE(m.GetDesiredDirection().IsZero());
    EXPECT_FLOAT_EQ(m.GetTurnSpeed(), 180.0f);
    // Lies outside the variants 0 to 4, so the first draw can never look like a repeat.
    EXPECT_EQ(m.GetLastIdleVariant(), 200);
    // Stands for no throw in progress: finished jumps, aims without the key and the reset return
    // to it.
    EXPECT_EQ(m.GetThrowKind(), 5);
    EXPECT_EQ(m.GetJumpPhase(), 3);
    EXPECT_EQ(m.GetJumpZone(), 2);
    EXPECT_TRUE(m.IsAimPending());
    EXPECT_TRUE(m.IsCatchPending());
    EXPECT_FALSE(m.IsSlowMotionActive());
    EXPECT_EQ(m.GetBall(), nullptr);
    EXPECT_THAT(player.probe->Take(), IsEmpty());
}

// ---- states ----

TEST_F(TL_PlayerMovementComponentTest, StoppingAJogGoesToIdleOrThroughTheTransitionByItsLength) {
    // A finer step than usual, so that 4 frames give 0.2 s and 5 give 0.25 s, one on each side of
    // the limit for the stop transition.
    SetFrameTime(0.05f);
    struct Case {
        const char* name;
        int frames;
        Log fired;
        int moving;
    };
    const Case cases[] = {
        {"after 0.2 s", 4, {"ClearMotionQue", "anim:anim_idle_01"}, 0},
        {"after 0.25 s", 5, {"ClearMotionQue", "anim:anim_jog_to_idle"}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::FieldPlayer player = NewPlayer();
        player.Fire(Signals::MoveTo, kFacing);
        EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_jog_forward"));
        EXPECT_EQ(player.Moving(), 1);
        EXPECT_EQ(player.ConditionState(), 1);
        player.Think(c.frames);
        player.Fire(Signals::Stop);
        EXPECT_EQ(player.probe->Take(), c.fired);
        // 14 means the stop transition is running; a short jog skips it and is at 0 at once.
        EXPECT_EQ(player.Moving(), c.moving);
        EXPECT_EQ(player.DesiredMovingAction(), 0);
        // The condition state is already that of standing while the transition still plays, so it
        // does not wait for the animation.
        EXPECT_EQ(player.ConditionState(), 3);
        if (c.moving == 14) {
            // The end of the animation, and not a timer, brings the player to idle.
            player.Ended("anim_jog_to_idle");
            EXPECT_THAT(player.probe->Take(), ElementsAre("ClearMotionQue", "anim:anim_idle_01"));
            EXPECT_EQ(player.Moving(), 0);
        }
        EXPECT_EQ(player.ActiveAnimation(), "anim_idle_01");
        FreeAllEntities();
    }
}

TEST_F(TL_PlayerMovementComponentTest, StopAnimationsFollowBallExhaustionAndTheMovement) {
    // The signalled animation and the one kept in the attribute are listed apart because they
    // differ for a run with the ball.
    struct Case {
        const char* name;
        bool ball;
        bool exhausted;
        bool run;
        const char* fired;
        const char* stored;
    };
    const Case cases[] = {
        {"jog", false, false, false, "anim_jog_to_idle", "anim_jog_to_idle"},
        {"jog with the ball", true, false, false, "anim_jog_to_idle_ball", "anim_jog_to_idle_ball"},
        // The exhausted pair is reversed.
        {"exhausted jog", false, true, false, "anim_jog_to_idle_ball_exhausted", "anim_jog_to_idle_ball_exhausted"},
        {"exhausted jog with the ball", true, true, false, "anim_jog_to_idle_exhausted", "anim_jog_to_idle_exhausted"},
        {"run", false, false, true, "anim_jog_to_idle", "anim_jog_to_idle"},
        // Fires the run stop and stores the jog stop.
        {"run with the ball", true, false, true, "anim_run_to_idle_ball", "anim_jog_to_idle_ball"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::FieldPlayer player = NewPlayer();
        if (c.ball)
            player.entity->AddTag("HasBall");
        // Only a run request finds the player exhausted; he then jogs.
        if (c.exhausted)
            player.SetCondition(10.0f);
        // With the condition at 10, under the threshold of 20, this run request marks him
        // exhausted and makes him jog.
        player.Fire(c.run || c.exhausted ? Signals::RunTo : Signals::MoveTo, kFacing);
        EXPECT_EQ(player.movement->IsExhausted(), c.exhausted);
        // 3 frames are 0.3 s, long enough for the transition instead of a direct idle.
        player.Think(3);
        player.probe->Take();
        player.Fire(Signals::Stop);
        EXPECT_THAT(player.probe->Take(), ElementsAre("ClearMotionQue", std::string("anim:") + c.fired));
        EXPECT_EQ(player.ActiveAnimation(), c.stored);
        EXPECT_EQ(player.Moving(), 14);
        FreeAllEntities();
    }
}

TEST_F(TL_PlayerMovementComponentTest, MovementAnimationsPickTheBallAndExhaustedVariants) {
    struct Case {
        const char* name;
        bool ball;
        bool exhausted;
        bool run;
        const char* fired;
        int moving;
    };
    // An exhausted run request jogs; "CurrentConditionState" still says running.
    const Case cases[] = {
        {"jog", false, false, false, "anim_jog_forward", 1},
        {"jog with the ball", true, false, false, "anim_jog_dribble", 1},
        {"run", false, false, true, "anim_runcycle", 3},
        {"run with the ball", true, false, true, "anim_runcycle_ball", 3},
        {"exhausted run request", false, true, true, "anim_jog_exhausted_01", 1},
        {"exhausted run request with the ball", true, true, true, "anim_jog_ball_exhausted", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::FieldPlayer player = NewPlayer();
        if (c.ball)
            player.entity->AddTag("HasBall");
        if (c.exhausted)
            player.SetCondition(10.0f);
        player.Fire(c.run ? Signals::RunTo : Signals::MoveTo, kFacing);
        Log fired = player.probe->Take();
        // Guards the call of back() below, which needs at least one entry.
        ASSERT_FALSE(fired.empty());
        // Other signals may come before the animation, so just the last entry is compared.
        EXPECT_EQ(fired.back(), std::string("anim:") + c.fired);
        EXPECT_EQ(player.ActiveAnimation(), c.fired);
        EXPECT_EQ(player.Moving(), c.moving);
        // Follows the request and not the movement: an exhausted player jogs with Moving 1 but
        // keeps 2 here.
        EXPECT_EQ(player.ConditionState(), c.run ? 2 : 1);
        FreeAllEntities();
    }
}

TEST_F(TL_PlayerMovementComponentTest, ExhaustedPlayerRecoversAboveTheRegeneratedCondition) {
    gametest::FieldPlayer player = NewPlayer();
    // Below the threshold of 20, so the run request that follows exhausts him.
    player.SetCondition(10.0f);
    player.Fire(Signals::RunTo, kFacing);
    player.probe->Take();
    // Exactly the regenerated threshold: the comparison is strict, so 40 leaves him exhausted and
    // 41 frees him.
    player.SetCondition(40.0f);
    player.Think();
    EXPECT_TRUE(player.movement->IsExhausted());
    EXPECT_THAT(player.probe->Take(), IsEmpty());
    player.SetCondition(41.0f);
    player.Think();
    EXPECT_FALSE(player.movement->IsExhausted());
    // The jog resumes from "DesiredMovingAction", which the fallback to jogging left at 1.
    EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_jog_forward"));
    EXPECT_EQ(player.Moving(), 1);
}

TEST_F(TL_PlayerMovementComponentTest, BlockedStopClearsTheQueueAndTheRequestButKeepsTheState) {
    gametest::FieldPlayer player = NewPlayer();
    Jog(player, 5);
    // Set while he jogs, so the stop meets a movement that it may not end.
    player.SetBool(Attributes::blockMoving, true);
    player.Fire(Signals::Stop);
    EXPECT_THAT(player.probe->Take(), ElementsAre("ClearMotionQue"));
    EXPECT_EQ(player.DesiredMovingAction(), 0);
    EXPECT_EQ(player.Moving(), 1);
    EXPECT_EQ(player.ConditionState(), 1);
    // A blocked request is recorded but moves nobody.
    player.Fire(Signals::RunTo, kFacing);
    // The wish to run is kept as 2 while the actual movement stays at the jog from before the
    // block.
    EXPECT_EQ(player.DesiredMovingAction(), 2);
    EXPECT_EQ(player.Moving(), 1);
    EXPECT_THAT(player.probe->Take(), IsEmpty());
}

TEST_F(TL_PlayerMovementComponentTest, IdleVariantsPlayOnlyForTheSelectedPlayerWithoutTheBallAndNeverRepeat) {
    struct Case {
        const char* name;
        bool selected;
        bool ball;
        bool plays;
    };
    const Case cases[] = {
        {"selected, without the ball", true, false, true},
        {"not selected", false, false, false},
        {"selected, with the ball", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::FieldPlayer player = NewPlayer();
        if (c.selected)
            TL_SelectionLogic::GetInstance()->Select(player.entity);
        if (c.ball)
            player.entity->AddTag("HasBall");
        // Fixed draws for the variant. The second 7 repeats the first choice and has to be thrown
        // away; the cases that play nothing leave the script unused.
        CRand::SetScript({7, 7, 9});
        // 50 frames are exactly 5 s and not yet more than the delay; the one after them passes it.
        player.Think(50);
        EXPECT_THAT(player.probe->Take(), IsEmpty());
        player.Think();
        if (!c.plays) {
            EXPECT_THAT(player.probe->Take(), IsEmpty());
            EXPECT_FALSE(player.movement->IsIdleVariantPlaying());
            FreeAllEntities();
            continue;
        }
        // 7 % 5 = 2.
        EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_customize_idle_03"));
        EXPECT_TRUE(player.movement->IsIdleVariantPlaying());
        // While a variant plays, standing on must not start another.
        player.Think();
        EXPECT_THAT(player.probe->Take(), IsEmpty());
        // Still idle for more than 5 s: the next one, where a second 7 is drawn again and 9 % 5 = 4 plays.
        player.Ended("anim_customize_idle_03");
        EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_idle_04"));
        EXPECT_EQ(player.movement->GetLastIdleVariant(), 4);
        FreeAllEntities();
        // The selection outlives the freed player, and the next case needs him not to be selected.
        TL_SelectionLogic::GetInstance()->Reset();
    }
}

TEST_F(TL_PlayerMovementComponentTest, IdleVariantEndingWithTheBallOrBelowTheDelayStopsAgain) {
    gametest::FieldPlayer player = NewPlayer();
    TL_SelectionLogic::GetInstance()->Select(player.entity);
    CRand::SetScript({0});
    // One frame more than the 5 s delay, and the scripted 0 picks the first variant.
    player.Think(51);
    EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_customize_idle_02"));
    player.entity->AddTag("HasBall");
    // The ball arrived during the variant, so its end leads back through a normal stop to the idle
    // with the ball.
    player.Ended("anim_customize_idle_02");
    EXPECT_THAT(player.probe->Take(), ElementsAre("ClearMotionQue", "anim:anim_idle_dribble"));
    EXPECT_EQ(player.Moving(), 0);
    EXPECT_FALSE(player.movement->IsIdleVariantPlaying());

    gametest::FieldPlayer fresh = NewPlayer("FieldPlayerMovement.xml", "fresh");
    // This player has not stood for 5 s, so the end of an idle variant gives the plain idle and no
    // further variant.
    fresh.Ended("anim_idle_02");
    EXPECT_THAT(fresh.probe->Take(), ElementsAre("ClearMotionQue", "anim:anim_idle_01"));
}

TEST_F(TL_PlayerMovementComponentTest, EveryEndedNameReachesTheGameLogicThatAsksForIt) {
    GameEntity* logic = CreateEntity("logic");
    logic->AddTag("GameLogic");
    auto* probe = new gametest::AnimationEndProbe();
    ASSERT_TRUE(logic->AddComponent(probe));
    gametest::FieldPlayer player = NewPlayer();
    Jog(player, 5);

    // Neither the player nor the game logic reacts: the name is in no list, and the logic has not
    // asked for the signals yet.
    player.Ended("anim_not_in_any_list");
    EXPECT_TRUE(probe->m_received.empty());
    EXPECT_THAT(player.probe->Take(), IsEmpty());
    EXPECT_EQ(player.Moving(), 1);

    logic->SetBoolAttribute(Attributes::WantsAnimationEndedSignals, true);
    // The same name again, now with the attribute set: it is passed on although the movement
    // itself has no use for it.
    player.Ended("anim_not_in_any_list");
    EXPECT_THAT(player.probe->Take(), IsEmpty());
    EXPECT_EQ(player.Moving(), 1);
    ASSERT_EQ(probe->m_received.size(), 1u);
    EXPECT_EQ(probe->m_received[0].entity, player.entity);
    EXPECT_EQ(probe->m_received[0].eventName, "");
    EXPECT_EQ(probe->m_received[0].animationName, "anim_not_in_any_list");

    // A name that the movement may handle itself is passed on just the same.
    player.Ended("anim_pass_regular_01");
    ASSERT_EQ(probe->m_received.size(), 2u);
    EXPECT_EQ(probe->m_received[1].animationName, "anim_pass_regular_01");
}

TEST_F(TL_PlayerMovementComponentTest, EndedAnimationsResumeOrFinishTheirActions) {
    // throwing is the flag at the moment the animation ends, fired the log after it and moving the
    // state it leaves.
    struct Case {
        const char* name;
        const char* ended;
        bool throwing;
        Log fired;
        int moving;
    };
    // A throw in progress keeps the end of a stop or a large turn from changing anything, so 14
    // stays. A medium turn always leaves -1 and fires nothing, and a 90-degree turn clears the
    // queue but does not go to idle.
    const Case cases[] = {
        {"stop transition", "anim_run_to_idle_ball", false, {"ClearMotionQue", "anim:anim_idle_01"}, 0},
        {"stop transition while throwing", "anim_jog_to_idle", true, {}, 14},
        {"large turn", "anim_jog_180_cw", false, {"ClearMotionQue", "anim:anim_idle_01"}, 0},
        {"large turn while throwing", "anim_idle_jog_left", true, {}, 14},
        {"medium turn, whatever the action", "anim_rotate_ccw_ball", true, {}, -1},
        {"90-degree turn", "anim_rot_90_cw", false, {"ClearMotionQue"}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::FieldPlayer player = NewPlayer();
        // Half a second of jogging, enough for the stop to enter the transition, which gives all
        // cases the same starting state of 14.
        Jog(player, 5);
        player.Fire(Signals::Stop);
        player.probe->Take();
        ASSERT_EQ(player.Moving(), 14);
        player.SetBool(Attributes::IsThrowing, c.throwing);
        // The name alone decides. It need not be the animation that was started: the first case
        // ends a run stop with the ball after a jog without it.
        player.Ended(c.ended);
        EXPECT_EQ(player.probe->Take(), c.fired);
        EXPECT_EQ(player.Moving(), c.moving);
        FreeAllEntities();
    }
}

// ---- turning ----

TEST_F(TL_PlayerMovementComponentTest, LargeTurnStartsOnlyAfterTheDirectionWasHeldLongEnough) {
    // early is the log of the first two requests. A jogging player turns without a new animation,
    // a standing one starts to rotate on the spot.
    struct Case {
        const char* name;
        bool jogging;
        const char* largeTurn;
        Log early;
    };
    const Case cases[] = {
        {"jogging", true, "anim:anim_jog_180_ccw", {}},
        {"standing", false, "anim:anim_idle_jog_right", {"anim:anim_rotate_cw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::FieldPlayer player = NewPlayer();
        if (c.jogging)
            Jog(player, 1);
        // 150 degrees is far enough for a large turn, so what is left to decide is how long the
        // direction was held.
        const VisVector_cl away = AwayFromFacing(150.0f);
        // Frame time 0.1 s: the timer reads 0 and 0.1 at the first two requests, then 0.2.
        player.Fire(Signals::MoveTo, away);
        player.Fire(Signals::MoveTo, away);
        EXPECT_EQ(player.probe->Take(), c.early);
        EXPECT_FALSE(player.movement->IsLargeTurnRunning());
        // The third request reads 0.2 s and starts the large turn. No Think is needed between
        // them; the requests themselves move the timer.
        player.Fire(Signals::MoveTo, away);
        EXPECT_THAT(player.probe->Take(), ElementsAre(c.largeTurn));
        EXPECT_TRUE(player.movement->IsLargeTurnRunning());
        EXPECT_FLOAT_EQ(player.movement->GetTurnSpeed(), 250.0f);
        // A positive side turns clockwise: 120 or 70 °/s twice, then 250 °/s, for 0.1 s each.
        const float early = c.jogging ? 12.0f : 7.0f;
        // Jogging adds up to 12 + 12 + 25 = 49 degrees, standing to 7 + 7 + 25 = 39, with a minus
        // sign for clockwise.
        EXPECT_NEAR(player.Yaw(), -(2.0f * early + 25.0f), 1e-3f);
        // A running large turn goes on without a new animation.
        player.Fire(Signals::MoveTo, away);
        EXPECT_THAT(player.probe->Take(), IsEmpty());
        EXPECT_EQ(player.ConditionState(), 1);
        FreeAllEntities();
    }
}

// The tolerance lies between 1.9 and 2.5 degrees for a jog and between 4.9 and 5.5 for a run.
TEST_F(TL_PlayerMovementComponentTest, RequestsWithinTheToleranceNeverTurn) {
    struct Case {
        const char* name;
        bool run;
        float degrees;
        bool turns;
    };
    const Case cases[] = {
        {"jog 1.9 degrees", false, 1.9f, false},
        {"jog 2.5 degrees", false, 2.5f, true},
        {"run 4.9 degrees", true, 4.9f, false},
        {"run 5.5 degrees", true, 5.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::FieldPlayer player = NewPlayer();
        player.Fire(c.run ? Signals::RunTo : Signals::MoveTo, kFacing);
        player.probe->Take();
        // The first request went along the facing and was accepted without a turn, so the next one
        // is measured from a known direction.
        ASSERT_TRUE(player.movement->GetDesiredDirection() == kFacing);
        player.Fire(c.run ? Signals::RunTo : Signals::MoveTo, AwayFromFacing(c.degrees));
        EXPECT_THAT(player.probe->Take(), IsEmpty());
        // The turn stops at the requested angle and does not overshoot: at a jog's 12 degrees a
        // frame, 2.5 degrees still end at exactly 2.5.
        if (c.turns)
            EXPECT_NEAR(player.Yaw(), -c.degrees, 1e-3f);
        else
            EXPECT_EQ(player.Yaw(), 0.0f);
        // A small turn ends within the frame, so the request is accepted either way.
        EXPECT_TRUE(player.movement->GetDesiredDirection().IsEqual(AwayFromFacing(c.degrees), 1e-6f));
        FreeAllEntities();
    }
}

TEST_F(TL_PlayerMovementComponentTest, FirstRequestOfAFreshPlayerTurnsHimBeforeHeJogs) {
    gametest::FieldPlayer player = NewPlayer();
    // A quarter turn away from the start direction -y.
    const VisVector_cl east(1.0f, 0.0f, 0.0f);
    player.Fire(Signals::MoveTo, east);
    // Toward +x from -y is a counter-clockwise turn on the spot.
    EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_rotate_ccw"));
    EXPECT_EQ(player.Moving(), 0);
    EXPECT_EQ(player.ConditionState(), 1);
    // 70 degrees per second for one frame of 0.1 s.
    EXPECT_NEAR(player.Yaw(), 7.0f, 1e-4f);
    int frames = 0;
    // The limit of 30 ends the loop should the jog never begin, and the count below then fails.
    while (player.Moving() != 1 && frames < 30) {
        // Carries the turn of the last request into the orientation; without it the angle left
        // would not shrink from one request to the next.
        player.entity->ApplyRotationDelta();
        player.Fire(Signals::MoveTo, east);
        ++frames;
    }
    player.entity->ApplyRotationDelta();
    // The request before the loop turned 7 degrees. Eleven more of 7 make 84, and the twelfth in
    // the loop covers the last 6 and starts the jog.
    EXPECT_EQ(frames, 12);
    EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_jog_forward"));
    EXPECT_NEAR(player.entity->GetOrientation().x, 90.0f, 1e-3f);
    EXPECT_TRUE(player.movement->GetDesiredDirection() == east);
}

// ---- throws, jumps and the rule ----

TEST_F(TL_PlayerMovementComponentTest, ThrowBeginWithoutTheKeyTurnsTowardTheGoalAndThrowsNothing) {
    gametest::FieldPlayer player = NewPlayer();
    player.entity->AddTag("HasBall");
    // With side 1 the goal lies along +x, 90 degrees from where he faces.
    player.entity->SetIntAttributeByName("Side", 1);
    player.Fire(Signals::ThrowBegin);
    EXPECT_TRUE(player.movement->IsAiming());
    // Firing the signal only opens the aim; the block comes with the turn in the next think.
    EXPECT_FALSE(player.Bool(Attributes::blockMoving));
    // The second argument lets the turn reach the orientation, so the aim can come to an end.
    player.Think(1, true);
    // 90 degrees to the goal, standing: the aim's step turn.
    EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_idle_jog_left"));
    EXPECT_TRUE(player.Bool(Attributes::blockMoving));
    // The aim turns 21 degrees a frame: four frames bring 90 down to 6, inside the 12 degrees, and
    // the remaining two are spare.
    player.Think(5, true);
    EXPECT_FALSE(player.movement->IsAiming());
    const Log fired = player.probe->Take();
    // ThrowKeyPressed was never set, so reaching the goal direction must end the aim without
    // either throw.
    EXPECT_THAT(fired, Not(Contains("anim:anim_schlagwurf_02")));
    EXPECT_THAT(fired, Not(Contains("anim:anim_wurf_aus_lauf")));
    EXPECT_EQ(player.movement->GetThrowKind(), 5);
    // Within the aim's 12 degrees of the goal.
    EXPECT_NEAR(player.entity->GetOrientation().x, 90.0f, 12.0f);
    EXPECT_FALSE(player.movement->IsAimed());
}

TEST_F(TL_PlayerMovementComponentTest, AimTurnsOnTheSpotByAngleSideAndMovementAndRepeatsItsAnimation) {
    // yaw is the turn of one frame, and a null fired means that the frame must log no animation.
    struct Case {
        const char* name;
        float heading;
        bool jogging;
        const char* fired;
        float speed;
        int conditionState;
        float yaw;
    };
    // The goal lies along +x; a heading of h faces (sin h, -cos h).
    const Case cases[] = {
        {"175 degrees, positive side", 265.0f, false, "anim:anim_idle_jog_left", 210.0f, 1, -21.0f},
        {"175 degrees, negative side", -85.0f, false, "anim:anim_idle_jog_right", 210.0f, 1, 21.0f},
        {"90 degrees, positive side", 180.0f, false, "anim:anim_idle_jog_right", 210.0f, 3, -21.0f},
        {"90 degrees, negative side", 0.0f, false, "anim:anim_idle_jog_left", 210.0f, 3, 21.0f},
        {"175 degrees, jogging", 265.0f, true, nullptr, 210.0f, 1, -21.0f},
        {"90 degrees, jogging", 0.0f, true, nullptr, 170.0f, 1, 17.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::FieldPlayer player = NewPlayer();
        player.entity->SetOrientation(c.heading, 0.0f, 0.0f);
        player.entity->AddTag("HasBall");
        player.entity->SetIntAttributeByName("Side", 1);
        if (c.jogging)
            player.entity->SetIntAttribute(Attributes::Moving, 1);
        player.Fire(Signals::ThrowBegin);
        // Think runs without applying the turn, so the second frame meets the same angle again and
        // has to fire the same animation again.
        for (int frame = 0; frame < 2; ++frame) {
            player.Think();
            if (c.fired)
                EXPECT_THAT(player.probe->Take(), ElementsAre(c.fired));
            else
                EXPECT_THAT(player.probe->Take(), IsEmpty());
        }
        EXPECT_FLOAT_EQ(player.movement->GetTurnSpeed(), c.speed);
        EXPECT_EQ(player.ConditionState(), c.conditionState);
        // The orientation has not moved, so the turns of both frames are still waiting and add up.
        EXPECT_NEAR(player.Yaw(), 2.0f * c.yaw, 1e-3f);
        EXPECT_TRUE(player.Bool(Attributes::blockMoving));
        FreeAllEntities();
    }
}

TEST_F(TL_PlayerMovementComponentTest, AimedThrowPlaysItsAnimationAndSoundOnceAndCountsTheShot) {
    // The test counts playing sounds, so the sound files have to be found.
    MountGeneratedData();
    struct Case {
        const char* name;
        bool running;
        const char* animation;
    };
    const Case cases[] = {
        {"from a stand", false, "anim:anim_schlagwurf_02"},
        {"from the run", true, "anim:anim_wurf_aus_lauf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::FieldPlayer player = NewPlayer();
        // Facing +x, toward the goal at x = 2000.
        player.entity->SetOrientation(90.0f, 0.0f, 0.0f);
        // The tag makes him the thrower, and side 1 below puts the goal in front of him, so the
        // aim is done without a turn.
        player.entity->AddTag("HasBall");
        player.entity->SetIntAttributeByName("Side", 1);
        player.entity->SetStringAttributeByName("Team", "Home");
        if (c.running)
            player.entity->SetIntAttribute(Attributes::DesiredMovingAction, 2);
        TL_SelectionLogic::GetInstance()->Select(player.entity);
        // The key has to count as pressed, otherwise the aim would end without a throw.
        player.SetBool(Attributes::ThrowKeyPressed, true);
        player.Fire(Signals::ThrowBegin);
        // The wish to run, 2, makes it a throw from the run, kind 4; from a stand it is kind 3.
        EXPECT_EQ(player.movement->GetThrowKind(), c.running ? 4 : 3);
        EXPECT_TRUE(player.Bool(Attributes::blockMoving));
        EXPECT_TRUE(player.Bool(Attributes::blockJumping));
        EXPECT_TRUE(player.Bool(Attributes::allowTargeting));
        // The request sets the blocks at once, but the throw itself waits for the next think.
        EXPECT_THAT(player.probe->Take(), IsEmpty());
        // The points are compared with a starting value because the profile manager lives on from
        // one case to the next.
        const int experience = TL_ProfileManager::GetInstance()->GetGameExperiencePoints();
        player.Think();
        EXPECT_THAT(player.probe->Take(), ElementsAre(c.animation));
        EXPECT_EQ(player.Moving(), 9);
        float shots = 0.0f;
        EXPECT_TRUE(TL_StatisticManager::GetInstance()->GetPlayerStatistic("Goal shots made", player.entity, shots));
        EXPECT_FLOAT_EQ(shots, 1.0f);
        EXPECT_EQ(TL_ProfileManager::GetInstance()->GetGameExperiencePoints(), experience + 1);

        SoundSystem* sounds = SoundSystem::GetInstance();
        EXPECT_EQ(sounds->CountPlaying("SOUND_SET_PLAYER", "PLAYER_THROW"), 1);
        // No sound of another group may have started beside the throw, so the whole list is
        // checked too.
        ASSERT_EQ(sounds->GetInstances().size(), 1u);
        EXPECT_EQ(sounds->GetInstances()[0].m_group, "PLAYER_THROW");

        // The end of the throw lifts the movement block, which makes room for a second throw.
        player.Ended(c.running ? "anim_wurf_aus_lauf" : "anim_schlagwurf_02");
        EXPECT_FALSE(player.Bool(Attributes::blockMoving));
        player.probe->Take();
        player.Fire(Signals::ThrowBegin);
        player.Think();
        EXPECT_THAT(player.probe->Take(), Contains(c.animation));
        // The statistic adds up over throws: 1 after the first and 2 after this one.
        EXPECT_TRUE(TL_StatisticManager::GetInstance()->GetPlayerStatistic("Goal shots made", player.entity, shots));
        EXPECT_FLOAT_EQ(shots, 2.0f);
        FreeAllEntities();
        // Sounds and statistics start afresh for the next case, which again expects a single sound
        // and a count of 1.
        SoundSystem::DestroyInstance();
        TL_StatisticManager::DestroyInstance();
    }
}

TEST_F(TL_PlayerMovementComponentTest, ThrowSoundStartsOnlyWhileNoneOfItsGroupPlays) {
    MountGeneratedData();
    SoundSystem* sounds = SoundSystem::GetInstance();
    // The group is already playing before the player throws.
    ASSERT_GE(sounds->PlaySound("SOUND_SET_PLAYER", "PLAYER_THROW", nullptr, true), 0);
    ASSERT_EQ(sounds->CountPlaying("SOUND_SET_PLAYER", "PLAYER_THROW"), 1);
    gametest::FieldPlayer player = NewPlayer();
    player.entity->SetOrientation(90.0f, 0.0f, 0.0f);
    player.entity->AddTag("HasBall");
    player.entity->SetIntAttributeByName("Side", 1);
    player.SetBool(Attributes::ThrowKeyPressed, true);
    player.Fire(Signals::ThrowBegin);
    player.Think();
    // The throw goes ahead as usual; only its sound is left out, so the list still has the one
    // started above.
    EXPECT_THAT(player.probe->Take(), ElementsAre("anim:anim_schlagwurf_02"));
    EXPECT_EQ(sounds->GetInstances().size(), 1u);
}

TEST_F(TL_PlayerMovementComponentTest, JumpAimsTakesOffByZoneAndASecondRequestWhileAimingIsIgnored) {
    // side mirrors the field, zone is the place he jumps from and category tells which take-off is
    // played.
    struct Case {
        const char* name;
        VisVector_cl position;
        int side;
        int desiredAction;
        int zone;
        int category;
        const char* takeOff;
    };
    // The fixture's limits are 1200 for x and 400 for y, so 1500 and 500 lie beyond both and the
    // origin within both. For side 1 a positive y is the left wing; side -1 turns the field round,
    // which makes (-1500, 500) the right wing. In the back court the wish to run changes category
    // 0 into 1.
    const Case cases[] = {
        {"back court", VisVector_cl(0, 0, 0), 1, 0, 2, 0, "anim:anim_sprungwurf_sprung_01"},
        {"back court, running", VisVector_cl(0, 0, 0), 1, 2, 2, 1, "anim:anim_sprungwurf_weit_sprung_02"},
        {"left wing", VisVector_cl(1500, 500, 0), 1, 0, 0, 2, "anim:anim_sprungwurf_linksaussen_sprung_01"},
        {"right wing", VisVector_cl(1500, -500, 0), 1, 0, 1, 3, "anim:anim_sprungwurf_rechtsaussen_sprung_01"},
        {"right wing, side -1", VisVector_cl(-1500, 500, 0), -1, 0, 1, 3,
         "anim:anim_sprungwurf_rechtsaussen_sprung_01"},
        // Every side other than -1 counts as +1.
        {"left wing, side 0", VisVector_cl(1500, 500, 0), 0, 0, 0, 2, "anim:anim_sprungwurf_linksaussen_sprung_01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::FieldPlayer player = NewPlayer();
        player.entity->SetPosition(c.position);
        player.entity->AddTag("HasBall");
        player.entity->SetIntAttributeByName("Side", c.side);
        player.entity->SetIntAttribute(Attributes::DesiredMovingAction, c.desiredAction);
        player.Fire(Signals::Jump);
        EXPECT_THAT(player.probe->Take(), ElementsAre("ThrowBallBegin"));
        // Kind 0 marks the jump while he aims; it goes back to 5 at the take-off.
        EXPECT_EQ(player.movement->GetThrowKind(), 0);
        EXPECT_EQ(player.movement->GetJumpZone(), c.zone);
        EXPECT_TRUE(player.Bool(Attributes::blockMoving));
        EXPECT_TRUE(player.Bool(Attributes::allowTargeting));
        // The aim is still on, so this request must not announce the ball a second time.
        player.Fire(Signals::Jump);
        EXPECT_THAT(player.probe->Take(), IsEmpty());
        // The aim faces the goal first; then the take-off.
        const Log fired = [&] {
            Log all;
            // Up to 40 frames for the turn toward the goal. The loop ends with the frame that sets
            // IsJumping, so the take-off is the last entry collected.
            for (int i = 0; i < 40 && !player.Bool(Attributes::IsJumping); ++i) {
                player.Think(1, true);
                for (const std::string& entry : player.probe->Take())
                    all.push_back(entry);
            }
            return all;
        }();
        ASSERT_FALSE(fired.empty());
        EXPECT_EQ(fired.back(), c.takeOff);
        EXPECT_EQ(player.Moving(), 10);
        // The category stays on the entity, because the throw or landing after the blend is chosen
        // by it.
        EXPECT_EQ(player.entity->GetIntAttribute(Attributes::JumpCategoryAttribute), c.category);
        EXPECT_EQ(player.movement->GetThrowKind(), 5);
        EXPECT_FALSE(player.movement->IsAimed());
        FreeAllEntities();
    }
}

TEST_F(TL_PlayerMovementComponentTest, JumpBlendThrowsWhenAskedInTheAirElseLands) {
    // fired keeps the log's "anim:" in front; cutting off these five characters gives the name
    // used for the end of the animation.
    struct Case {
        const char* name;
        int category;
        bool throwAsked;
        const char* fired;
        int moving;
    };
    const Case cases[] = {
        {"back-court throw", 0, true, "anim:anim_sprungwurf_wurf_01", 9},
        {"far throw", 1, true, "anim:anim_sprungwurf_weit_wurf_02", 9},
        {"left-wing throw", 2, true, "anim:anim_sprungwurf_linksaussen_wurf_01", 9},
        {"right-wing throw", 3, true, "anim:anim_sprungwurf_rechtsaussen_wurf_01", 9},
        {"back-court landing", 0, false, "anim:anim_sprungwurf_ohne_wurf_01", 13},
        {"far landing", 1, false, "anim:anim_sprungwurf_weit_ohne_wurf_02", 13},
        // The wing landings are swapped.
        {"left-wing landing", 2, false, "anim:anim_sprungwurf_rechtsaussen_ohne_wurf_01", 13},
        {"right-wing landing", 3, false, "anim:anim_sprungwurf_linksaussen_ohne_wurf_01", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With this blueprint the slow motion has no effect, so the jump throws leave the clocks
        // alone.
        gametest::FieldPlayer player = NewPlayer("FieldPlayerWeakSlowMotion.xml");
        player.entity->AddTag("HasBall");
        // The airborne state is set by hand, which skips aim and take-off and tests the blend
        // alone.
        player.entity->SetIntAttribute(Attributes::JumpCategoryAttribute, c.category);
        player.SetBool(Attributes::IsJumping, true);
        if (c.throwAsked) {
            player.SetBool(Attributes::ThrowKeyPressed, true);
            player.Fire(Signals::ThrowBegin);
            // The wish to throw is stored as phase 0 until the blend uses it; after that the phase
            // is 3 again.
            EXPECT_EQ(player.movement->GetJumpPhase(), 0);
        }
        player.Fire(Signals::AnimStartFromJumpBlend);
        EXPECT_THAT(player.probe->Take(), ElementsAre(c.fired));
        EXPECT_EQ(player.Moving(), c.moving);
        EXPECT_TRUE(player.Bool(Attributes::blockMoving));
        EXPECT_TRUE(player.Bool(Attributes::blockThrowing));
        // These three flags tell a throw from a landing, while the blocks above hold for both.
        EXPECT_EQ(player.Bool(Attributes::IsThrowing), c.throwAsked);
        EXPECT_EQ(player.Bool(Attributes::JumpShotMade), c.throwAsked);
        EXPECT_EQ(player.Bool(Attributes::allowTargeting), c.throwAsked);
        EXPECT_EQ(player.movement->GetJumpPhase(), 3);
        // The end of either animation frees the player.
        player.Ended(std::string(c.fired).substr(5));
        EXPECT_FALSE(player.Bool(Attributes::IsJumping));
        EXPECT_FALSE(player.Bool(Attributes::blockMoving));
        EXPECT_FALSE(player.Bool(Attributes::blockThrowing));
        EXPECT_EQ(player.Moving(), 0);
        FreeAllEntities();
        SoundSystem::DestroyInstance();
    }
}

TEST_F(TL_PlayerMovementComponentTest, ThrowReleaseStoresTheStrengthAndAsksForTheLoadBar) {
    gametest::FieldPlayer player = NewPlayer();
    // The strength is stored as it comes, and the load bar is asked for although no throw is in
    // progress.
    player.Fire(Signals::ThrowRelease, 0.75f);
    EXPECT_FLOAT_EQ(player.entity->GetFloatAttribute(Attributes::ThrowStrength), 0.75f);
    EXPECT_THAT(player.probe->Take(), ElementsAre("ThrowLoadBarCalculation"));
}

TEST_F(TL_PlayerMovementComponentTest, HoldingTheBlockForMoreThanThreeSecondsResetsThePlayer) {
    // 2.9 s and 3.1 s, a frame clear of the limit on both sides.
    for (int frames : {29, 31}) {
        SCOPED_TRACE(frames);
        gametest::FieldPlayer player = NewPlayer();
        player.entity->AddTag("HasBall");
        player.SetBool(Attributes::ThrowKeyPressed, true);
        // The jump starts the aim and with it the movement block whose duration is measured.
        player.Fire(Signals::Jump);
        // These flags are raised by hand so that the reset has something to clear in each of them.
        for (AttributeId id : {AttributeId(Attributes::IsInTheAir), AttributeId(Attributes::blockThrowing),
                               AttributeId(Attributes::IsThrowing), AttributeId(Attributes::IsBashThrowing),
                               AttributeId(Attributes::blockJumping)})
            player.SetBool(id, true);
        // Held still: no physics step turns him toward the aim.
        player.Think(frames);
        player.probe->Take();
        const bool reset = frames == 31;
        // The violation is reported together with the reset and not before it.
        EXPECT_EQ(player.Bool(Attributes::playerRuleViolation), reset);
        for (AttributeId id : {AttributeId(Attributes::blockMoving), AttributeId(Attributes::blockThrowing),
                               AttributeId(Attributes::IsInTheAir), AttributeId(Attributes::IsThrowing),
                               AttributeId(Attributes::IsBashThrowing), AttributeId(Attributes::blockJumping),
                               AttributeId(Attributes::allowTargeting)})
            EXPECT_EQ(player.Bool(id), !reset);
        EXPECT_EQ(player.movement->IsAiming(), !reset);
        // Before the limit the jump request is still waiting as kind 0; the reset withdraws it.
        EXPECT_EQ(player.movement->GetThrowKind(), reset ? 5 : 0);
        if (reset) {
            // 5 is no take-off category, so nothing of the abandoned jump is left to choose an
            // animation by.
            EXPECT_EQ(player.entity->GetIntAttribute(Attributes::JumpCategoryAttribute), 5);
            EXPECT_EQ(player.movement->GetJumpZone(), 2);
            EXPECT_TRUE(player.movement->IsAimPending());
            EXPECT_TRUE(player.movement->GetDesiredDirection().IsZero());
            EXPECT_FLOAT_EQ(player.movement->GetTurnSpeed(), 180.0f);
            // The measured time also starts again, otherwise the next block would be cut short at
            // once.
            EXPECT_EQ(player.movement->GetBlockedTime(), 0.0f);
            EXPECT_EQ(player.Moving(), 0);
        }
        FreeAllEntities();
    }
}

// ---- slow motion ----

TEST_F(TL_PlayerMovementComponentTest, JumpThrowSlowMotionIsBoundedAndRestored) {
    // The ways in which a slow motion can end. Each has to give back the scales from before,
    // including those where no release ever comes.
    enum class End { Release, DropBall, LeaveGame, Destroy, SecondStartThenRelease };
    struct Case {
        const char* name;
        const char* blueprint;
        float before;
        End end;
        float during;
    };
    // The slow motion halves what it finds: 1.0 becomes 0.5 and 0.8 becomes 0.4. With a strength
    // below 100 the scale stays as it was.
    const Case cases[] = {
        {"strength 100", "FieldPlayerMovement.xml", 1.0f, End::Release, 0.5f},
        {"slowed before", "FieldPlayerMovement.xml", 0.8f, End::Release, 0.4f},
        {"DropBall before the release", "FieldPlayerMovement.xml", 1.0f, End::DropBall, 0.5f},
        {"leaving the game", "FieldPlayerMovement.xml", 1.0f, End::LeaveGame, 0.5f},
        {"component destroyed", "FieldPlayerMovement.xml", 1.0f, End::Destroy, 0.5f},
        {"second start while active", "FieldPlayerMovement.xml", 1.0f, End::SecondStartThenRelease, 0.5f},
        {"strength below 100", "FieldPlayerWeakSlowMotion.xml", 1.0f, End::Release, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeManager* clock = TimeManager::GetInstance();
        // Game clock and engine timer start with the same scale, since both have to be slowed and
        // restored together.
        clock->m_timeScale = c.before;
        Vision::Timer.SetSlowMotionTimeScale(c.before);
        gametest::FieldPlayer player = NewPlayer(c.blueprint);
        player.entity->AddTag("HasBall");
        // Puts him back in the air for another throw. The blend leaves blockThrowing set, so it is
        // cleared here or the second start would not get through.
        const auto jumpThrow = [&] {
            player.entity->SetIntAttribute(Attributes::Moving, 10);
            player.SetBool(Attributes::IsJumping, true);
            player.SetBool(Attributes::blockThrowing, false);
            player.SetBool(Attributes::ThrowKeyPressed, true);
            player.Fire(Signals::ThrowBegin);
            player.Fire(Signals::AnimStartFromJumpBlend);
        };
        jumpThrow();
        EXPECT_FLOAT_EQ(clock->m_timeScale, c.during);
        EXPECT_FLOAT_EQ(Vision::Timer.GetSlowMotionTimeScale(), c.during);
        // A scale of 0 would stop game time, and with it everything that waits for time to pass.
        EXPECT_GT(clock->m_timeScale, 0.0f);
        switch (c.end) {
        case End::Release:
            player.Fire(Signals::ThrowBallRelease, 0.5f);
            break;
        case End::DropBall:
            player.Fire(Signals::DropBall);
            break;
        case End::LeaveGame:
            player.Fire(Signals::LeaveGame);
            break;
        case End::Destroy:
            // The component goes while the slow motion is still on, so giving the scales back
            // falls to its end of life.
            FreeAllEntities();
            break;
        case End::SecondStartThenRelease:
            // A second start must not halve again to 0.25, nor take the slowed 0.5 for the value
            // to restore.
            jumpThrow();
            EXPECT_FLOAT_EQ(clock->m_timeScale, c.during);
            EXPECT_FLOAT_EQ(Vision::Timer.GetSlowMotionTimeScale(), c.during);
            player.Fire(Signals::ThrowBallRelease, 0.5f);
            break;
        }
        // Compared exactly, which holds because the saved value is put back rather than calculated
        // from the slowed one.
        EXPECT_EQ(clock->m_timeScale, c.before);
        EXPECT_EQ(Vision::Timer.GetSlowMotionTimeScale(), c.before);
        // After Destroy the player's pointers lead to freed objects and must not be used.
        if (c.end != End::Destroy) {
            EXPECT_FALSE(player.movement->IsSlowMotionActive());
            // A release without a running slow motion changes nothing.
            player.Fire(Signals::ThrowBallRelease, 0.5f);
            EXPECT_EQ(clock->m_timeScale, c.before);
        }
        // The entities go before the clock, and the next case then sets its own starting scales on
        // a new one.
        FreeAllEntities();
        TimeManager::DestroyInstance();
        SoundSystem::DestroyInstance();
        Vision::Timer.SetSlowMotionTimeScale(1.0f);
    }
}

} // namespace
