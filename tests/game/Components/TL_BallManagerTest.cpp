/*
 * Tests the ball manager in a live physics scene: which balls exist, who holds them, and when the
 * periodic cleanup removes a stray one. The fixture drops the clock before making the manager, so
 * the manager's handler for UpdateSceneBegin is connected ahead of the clock's. A frame runs the
 * application and then fires that signal by hand; the manager reads its timer first, and the clock
 * advances it afterwards. Holders are kept in a map keyed by ball, apart from the hasBall tag on
 * the player, so the two can differ.
 */
#include "Game/Components/TL_BallManager.h"

#include "game/attributes/Attributes.h"
#include "game/core/WorldManager.h"

#include "game/Components/BallCourtTestSupport.h"

#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace QL;

namespace {

// The ball manager on the physics court with the generated ball model mounted, made before the game clock; the
// camera at (0, 0, 100) looks along +x.
class TL_BallManagerTest : public gametest::BallCourtTest {
protected:
    void SetUp() override {
        BallCourtTest::SetUp();
        m_models = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_models.c_str()));
        // The manager must connect to the scene update before the clock does, so a clock that
        // already exists has to go first. With the order reversed, the cleanup would read a timer
        // that already includes the current frame.
        TimeManager::DestroyInstance();
        m_manager = TL_BallManager::GetInstance();
        m_manager->SetBallBlueprintName("XMLData\\blueprints\\ball.xml");
        VisContextCamera_cl* camera = VisCamera_cl::GetMainCamera();
        camera->SetPosition(VisVector_cl(0, 0, 100));
        camera->SetRotationMatrix(VisMatrix3x3_cl());
    }
    void TearDown() override {
        // Before the clock the fixture destroys.
        TL_BallManager::DestroyInstance();
        // Counting down keeps the indices still to be visited valid when an entry is removed.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_models)
                VisFile_cl::RemoveDataDirectory(i);
        BallCourtTest::TearDown();
    }

    GameEntity* Ball(const VisVector_cl& position) {
        GameEntity* ball = m_manager->CreateBall();
        // The signal moves the entity and its physics body together. The entity follows its actor,
        // so setting only the entity's position would not last.
        if (ball)
            ball->Fire<VisVector_cl>(Signals::Teleport, position);
        return ball;
    }

    // A frame of the application, then the global scene-update begin as the game's application fires it.
    void Frame() {
        ASSERT_TRUE(m_app->Run());
        SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneBegin);
    }

    // Finds the timer by the id the manager holds and gives null when the clock has none with it.
    // The clock owns the result, so look it up again after the clock or the manager was recreated.
    // The lookup itself creates a clock if there is none.
    GameTimer* CleanupTimer() const {
        for (const auto& timer : TimeManager::GetInstance()->m_timers)
            if (timer->m_id == m_manager->GetCleanupTimerId())
                return timer.get();
        return nullptr;
    }

    std::string m_models;
    TL_BallManager* m_manager = nullptr;
};

TEST_F(TL_BallManagerTest, ConstructionConnectsItsHandlersAndStartsTheCleanupTimerOnANewClock) {
    ASSERT_TRUE(TimeManager::HasInstance());
    GameTimer* timer = CleanupTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->m_running);
    EXPECT_EQ(TimeManager::GetInstance()->m_timers.size(), 1u);
    EXPECT_TRUE(m_manager->GetHolderMap().empty());

    TL_BallManager::DestroyInstance();
    // The timer lives in the clock, not in the manager, so the destructor has to take it out
    // there.
    EXPECT_TRUE(TimeManager::GetInstance()->m_timers.empty());
    // Without a clock the destructor creates none.
    m_manager = TL_BallManager::GetInstance();
    TimeManager::DestroyInstance();
    TL_BallManager::DestroyInstance();
    EXPECT_FALSE(TimeManager::HasInstance());
    // Leaves m_manager pointing at a live instance instead of the one just destroyed.
    m_manager = TL_BallManager::GetInstance();
}

TEST_F(TL_BallManagerTest, ItsSceneUpdateRunsBeforeTheClocksAndARecreatedClockGetsANewTimer) {
    // Timers advance only while the clock runs; the application frame that follows supplies the
    // 1/60 s that the clock adds at each signal.
    TimeManager::GetInstance()->m_running = true;
    ASSERT_TRUE(m_app->Run());
    GameTimer* timer = CleanupTimer();
    timer->m_realTime = 1.99f;
    // The manager still reads 1.99 s, then the clock adds the frame.
    SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneBegin);
    // 1.99 + 1/60 is about 2.007, so the two-second limit is passed only after the manager has
    // looked, and the cleanup waits for the next signal.
    EXPECT_GT(timer->m_realTime, 2.0f);
    // Now the cleanup runs and sets both sums back before the clock adds this frame.
    timer->m_gameTime = 5.0f;
    SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneBegin);
    EXPECT_NEAR(timer->m_realTime, 1.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(timer->m_gameTime, 1.0f / 60.0f, 1e-5f);

    TimeManager::DestroyInstance();
    // With no clock the manager's handler must do nothing, and above all must not create one by
    // asking for the instance.
    SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneBegin);
    EXPECT_FALSE(TimeManager::HasInstance());
    TimeManager::GetInstance();
    // The id the manager still holds belongs to the destroyed clock; this update is where it
    // notices and starts a timer on the new one.
    SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneBegin);
    ASSERT_NE(CleanupTimer(), nullptr);
    EXPECT_TRUE(CleanupTimer()->m_running);
}

TEST_F(TL_BallManagerTest, BallsAndTheirHolders) {
    GameEntity* ball = m_manager->CreateBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_STREQ(ball->GetObjectKey(), "ball");
    EXPECT_TRUE(ball->HasTag("ball"));
    EXPECT_FALSE(ball->HasTag("activeBall"));
    EXPECT_TRUE(ball->GetBoolAttribute(Attributes::IsResetted));
    EXPECT_EQ(ball->GetLightInfluenceBitMask(), 0xFFFFFFFFu);
    EXPECT_TRUE(ball->GetCastShadows());
    EXPECT_TRUE(ball->GetPosition() == VisVector_cl(0, 0, 0));
    EXPECT_NE(Actor(ball), nullptr) << "the ball is in the game when CreateBall returns";
    EXPECT_FALSE(m_manager->IsBallHeld(ball));
    EXPECT_EQ(m_manager->GetBallHolder(ball), nullptr);
    // A ball without a holder keeps an entry with this placeholder text, so being in the map does
    // not mean being held.
    EXPECT_EQ(m_manager->GetHolderMap().at("ball"), "notHolded");

    GameEntity* second = m_manager->CreateBall();
    ASSERT_NE(second, nullptr);
    EXPECT_STRNE(second->GetObjectKey(), "ball");
    // rfind with position 0 is a starts-with check: the second key begins with "ball" but must
    // differ, since the key identifies the ball in the holder map.
    EXPECT_EQ(std::string(second->GetObjectKey()).rfind("ball", 0), 0u);
    EXPECT_FALSE(second->HasTag("activeBall"));
    EXPECT_EQ(m_manager->CollectBalls(), (std::vector<GameEntity*>{ball, second}));
    EXPECT_EQ(m_manager->GetActiveBall(), nullptr);
    second->AddTag("activeBall");
    EXPECT_EQ(m_manager->GetActiveBall(), second);

    GameEntity* player = CreateEntity("player");
    m_manager->SetBallHolder(player, second);
    m_manager->SetBallHolder(player, ball);
    EXPECT_TRUE(player->HasTag("hasBall"));
    EXPECT_EQ(m_manager->GetBallHolder(ball), player);
    // Two balls: the key sorting first.
    EXPECT_EQ(m_manager->GetHeldBall(player), ball);
    EXPECT_TRUE(m_manager->IsBallHeld(second));

    m_manager->ReleaseBall(player, ball);
    // Releasing one ball clears the tag although the map still names the player for the second;
    // the tag does not count balls.
    EXPECT_FALSE(player->HasTag("hasBall"));
    EXPECT_FALSE(m_manager->IsBallHeld(ball));
    EXPECT_EQ(m_manager->GetBallHolder(ball), nullptr);
    EXPECT_EQ(m_manager->GetHeldBall(player), second);

    // A holder that is gone reads as none.
    GameEntity* other = CreateEntity("other");
    m_manager->SetBallHolder(other, second);
    other->Free();
    EXPECT_EQ(m_manager->GetBallHolder(second), nullptr);
    // The entry outlives the holder, so this query still says held while GetBallHolder finds
    // nobody.
    EXPECT_TRUE(m_manager->IsBallHeld(second));
    EXPECT_EQ(m_manager->GetHeldBall(nullptr), nullptr);

    // A game's end forgets every holder and leaves the tags (the game manager clears the world on it too, so the
    // handler is called directly first).
    m_manager->SetBallHolder(player, ball);
    m_manager->OnGameEnded(1);
    EXPECT_TRUE(m_manager->GetHolderMap().empty());
    EXPECT_FALSE(m_manager->IsBallHeld(ball));
    EXPECT_EQ(m_manager->GetHeldBall(player), nullptr);
    EXPECT_EQ(m_manager->GetBallHolder(ball), nullptr);
    EXPECT_TRUE(player->HasTag("hasBall"));

    // The map was emptied above, so a new entry is needed to show that the signal reaches the
    // handler.
    m_manager->SetBallHolder(player, ball);
    SignalRegistry::GetInstance()->Fire<int>(Signals::GameEnded, 1);
    EXPECT_TRUE(m_manager->GetHolderMap().empty());
}

TEST_F(TL_BallManagerTest, AnExtraBallLyingStillOutOfViewIsRemovedAtTheNextCleanup) {
    TimeManager::GetInstance()->m_running = true;
    GameEntity* player = CreateEntity("player");
    // Each ball except the stray differs from it in one respect that must protect it from the
    // cleanup. All but the visible one lie at x = -300, behind the camera, and at least 500 apart
    // so that they do not touch.
    std::map<std::string, GameEntity*> balls;
    balls["stray"] = Ball(VisVector_cl(-300, 2000, 10));
    balls["visible"] = Ball(VisVector_cl(300, 0, 10));
    balls["moving"] = Ball(VisVector_cl(-300, -2000, 10));
    balls["held"] = Ball(VisVector_cl(-300, 2500, 10));
    balls["kinematic"] = Ball(VisVector_cl(-300, 3000, 10));
    balls["active"] = Ball(VisVector_cl(-300, 3500, 10));
    std::map<std::string, std::string> keys;
    for (const auto& [name, ball] : balls) {
        // The keys are copied because a removed ball's pointer can no longer be asked for its key.
        ASSERT_NE(ball, nullptr) << name;
        keys[name] = ball->GetObjectKey();
    }
    m_manager->SetBallHolder(player, balls["held"]);
    balls["kinematic"]->Fire<void>(Signals::MakeBallKinematic);
    balls["active"]->AddTag("activeBall");

    NxActor* stray = Actor(balls["stray"]);
    int frame = 0;
    int asleepFrame = -1;
    for (; frame < 600 && WorldManager::GetInstance()->FindEntity(keys["stray"]); ++frame) {
        // Renewed each frame so that friction cannot bring the ball to rest. At 100 units a second
        // it covers at most about 1400 in this test and stays behind the camera.
        Actor(balls["moving"])->setLinearVelocity(VisVector_cl(0, 100, 0));
        // Once the stray has slept its actor is not read again, so the pointer is not used after
        // the removal.
        if (asleepFrame < 0 && stray->isSleeping())
            asleepFrame = frame;
        Frame();
        EXPECT_TRUE(asleepFrame >= 0 || WorldManager::GetInstance()->FindEntity(keys["stray"]))
            << "removed while awake at frame " << frame;
    }
    ASSERT_GE(asleepFrame, 0) << "the stray ball never fell asleep";
    ASSERT_EQ(WorldManager::GetInstance()->FindEntity(keys["stray"]), nullptr);
    // Removed at the first cleanup after it fell asleep: within one cleanup interval.
    EXPECT_LE(frame - asleepFrame, 121);
    EXPECT_EQ(m_manager->GetHolderMap().count(keys["stray"]), 0u);

    // Another two intervals change nothing for the others.
    for (int i = 0; i < 250; ++i) {
        Actor(balls["moving"])->setLinearVelocity(VisVector_cl(0, 100, 0));
        Frame();
    }
    for (const char* name : {"visible", "moving", "held", "kinematic", "active"}) {
        EXPECT_NE(WorldManager::GetInstance()->FindEntity(keys[name]), nullptr) << name;
    }
    EXPECT_TRUE(balls["visible"]->WasVisibleLastFrame());
}

} // namespace
