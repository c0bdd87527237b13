/*
 * Checks the selection logic in three roles: holding the selected player, telling whether the ball
 * is free, and answering the game layer services. The first test follows the hold count through
 * selecting, switching, removal and reset. The second changes the ball's tag and holder. The last
 * runs the clock to its limit and counts the Stop signals that reach the selected player, which it
 * finds through the installed services. The managers are singletons and are destroyed after each
 * test.
 */
#include "Game/States/TL_SelectionLogic.h"

#include "Game/Components/TL_BallManager.h"
#include "Game/States/TL_GameLayerServices.h"
#include "game/core/GameManager.h"
#include "game/core/TimeManager.h"
#include "game/entities/GameEntity.h"
#include "game/entities/IEntityComponent.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "media/sound/SoundSystem.h"

#include "framework/game/EntityTestSupport.h"
#include "framework/media/sound/SoundTestSupport.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <gtest/gtest.h>

using namespace QL;

namespace {

class StopCounter : public IEntityComponent {
public:
    // The component provides the Stop signal and listens to it itself, so a Stop fired at its
    // entity is counted without further wiring.
    StopCounter() {
        Provide<void>(Signals::Stop);
        Listen<StopCounter>(Signals::Stop, &StopCounter::OnStop, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    int m_stops = 0;

private:
    void OnStop() { ++m_stops; }
};

// The selection half of the real services; the round end's statistics and profile commits are left out, so the
// round leaves no profile or statistic manager behind.
class SelectionServices : public TL_GameLayerServices {
public:
    void CollectGameStatistics(bool, bool) override {}
    void CommitExperiencePoints() override {}
    void CommitCredits() override {}
};

class TL_SelectionLogicTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        m_selection = TL_SelectionLogic::GetInstance();
    }
    void TearDown() override {
        // The services are a local of the last test, and an assertion that leaves it early skips
        // its own uninstall. Clearing the pointer here keeps it from outliving the object. The
        // selection goes before the base class cleans up, because it may still hold an entity.
        IGameLayerServices::Install(nullptr);
        TL_SelectionLogic::DestroyInstance();
        TL_BallManager::DestroyInstance();
        TimeManager::DestroyInstance();
        EntityTest::TearDown();
    }

    TL_SelectionLogic* m_selection = nullptr;
};

TEST_F(TL_SelectionLogicTest, TheSelectionIsHeldUntilResetOrUntilThePlayerGoes) {
    EXPECT_EQ(m_selection->GetSelectedPlayer(), nullptr);
    GameEntity* first = CreateEntity("first");
    GameEntity* second = CreateEntity("second");
    ASSERT_TRUE(first && second);

    m_selection->Select(first);
    EXPECT_EQ(m_selection->GetSelectedPlayer(), first);
    EXPECT_EQ(first->GetMemoryHoldCount(), 1);
    // Selecting the same player again must not add a second hold, since one Reset() would then
    // leave the entity in memory for good.
    m_selection->Select(first);
    EXPECT_EQ(first->GetMemoryHoldCount(), 1);
    m_selection->Select(second);
    EXPECT_EQ(m_selection->GetSelectedPlayer(), second);
    EXPECT_EQ(first->GetMemoryHoldCount(), 0);

    // A removed player reads as none at once, and its memory stays until the selection lets go.
    Vision::Game.RemoveEntity(second);
    EXPECT_EQ(m_selection->GetSelectedPlayer(), nullptr);
    Vision::Game.FreeRemovedEntities();
    // The removed entity can still be read here because the hold keeps its memory. After Reset()
    // and the next FreeRemovedEntities() the pointer must not be used.
    EXPECT_EQ(second->GetMemoryHoldCount(), 1);
    m_selection->Reset();
    EXPECT_EQ(m_selection->GetSelectedPlayer(), nullptr);
    Vision::Game.FreeRemovedEntities();

    m_selection->Select(first);
    TL_SelectionLogic::DestroyInstance();
    EXPECT_EQ(first->GetMemoryHoldCount(), 0);
    // The old pointer died with the instance and has to be fetched again.
    m_selection = TL_SelectionLogic::GetInstance();
    EXPECT_EQ(m_selection->GetSelectedPlayer(), nullptr);
}

TEST_F(TL_SelectionLogicTest, TheBallIsFreeOnlyWhenAnActiveBallHasNoHolder) {
    TL_BallManager* balls = TL_BallManager::GetInstance();
    EXPECT_FALSE(m_selection->IsBallFree()) << "no ball at all";
    GameEntity* ball = CreateEntity("ball");
    GameEntity* player = CreateEntity("player");
    ASSERT_TRUE(ball && player);
    EXPECT_FALSE(m_selection->IsBallFree()) << "a ball that is not the active one";
    // The tag is what makes a ball the active one; until then, even an unheld ball does not count
    // as free.
    ball->AddTag("activeBall");
    EXPECT_TRUE(m_selection->IsBallFree());
    balls->SetBallHolder(player, ball);
    EXPECT_FALSE(m_selection->IsBallFree());
    balls->ReleaseBall(player, ball);
    EXPECT_TRUE(m_selection->IsBallFree());
}

TEST_F(TL_SelectionLogicTest, TheGameLayerServicesAnswerWithTheSelectionAndTheClockStopsTheSelectedPlayer) {
    soundtest::MountSoundData();
    Vision::Timer.SetFixedTimeStep(0.1f);
    Vision::Timer.Update(0.0f);
    SelectionServices services;
    IGameLayerServices::Install(&services);
    GameEntity* player = CreateEntity("player", EntityBlueprint().c_str());
    ASSERT_NE(player, nullptr);
    // The smart pointer keeps its own reference, so the counter can be read after the frames have
    // run.
    VSmartPtr<StopCounter> counter = new StopCounter();
    ASSERT_TRUE(player->AddComponent(counter));

    m_selection->Select(player);
    EXPECT_EQ(services.GetSelectedPlayer(), player);
    TimeManager* clock = TimeManager::GetInstance();
    // At 0.1 seconds a frame, the limit is reached after about five frames. The bound of 100 keeps
    // a clock that does not stop from hanging the test.
    clock->m_timeLimit = 0.5f;
    SignalRegistry::GetInstance()->Fire<int>(Signals::SetRunLevel, 2);
    for (int frames = 0; clock->m_running && frames < 100; ++frames)
        SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneBegin);
    // One Stop and no more: the signal must not repeat with each frame.
    EXPECT_EQ(counter->m_stops, 1);

    services.SelectionReset();
    EXPECT_EQ(m_selection->GetSelectedPlayer(), nullptr);

    IGameLayerServices::Install(nullptr);
    TimeManager::DestroyInstance();
    SoundSystem::DestroyInstance();
    soundtest::UnmountSoundData();
    // The timer is global, so the 0.1 second step must not carry over into later tests.
    Vision::Timer.SetFixedTimeStep(1.0f / 60.0f);
    Vision::Timer.Update(0.0f);
}

} // namespace
