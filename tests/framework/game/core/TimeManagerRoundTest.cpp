/*
 * Plays whole rounds on the clock by firing signals and checks what the rest of the game sees, and
 * in which order, when the limit is reached. The fixture sets a fixed step of 0.1 s, StartRound
 * starts the clock and a call to Frame advances it by one step. Components on entities and a
 * listener in the signal registry write into one shared trace, so stops and round signals can be
 * compared in sequence. Entries ending in "@n" also carry the number of sounds requested so far,
 * which places them among the sounds.
 */
#include "game/core/TimeManager.h"

#include "game/core/GameManager.h"
#include "game/core/IGameLayerServices.h"
#include "game/entities/EntityRegistry.h"
#include "game/entities/GameEntity.h"
#include "game/entities/IEntityComponent.h"
#include "game/signals/SignalPortTable.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "media/sound/SoundSystem.h"

#include "framework/media/sound/SoundTestSupport.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/app/VisTimer_cl.h>

#include "framework/game/EntityTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace QL;
using testing::ElementsAre;

// The clock's round end as the rest of the world sees it: the selected player and the training mini-game are
// game entities.
namespace {

// One list for the whole process, shared by the recorders and the listener so that their entries
// interleave in the order of the calls. It survives from test to test, so SetUp has to clear it.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Serves as a time stamp: "@3" means that three sounds had been requested when the entry was
// written.
size_t SoundCount() { return SoundSystem::GetInstance()->GetInstances().size(); }

// Records each Stop that reaches its entity, with the number of sounds requested by then.
class StopRecorder : public IEntityComponent {
public:
    explicit StopRecorder(std::string label) : m_label(std::move(label)) {
        Provide<void>(Signals::Stop);
        Listen<StopRecorder>(Signals::Stop, &StopRecorder::OnStop, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

private:
    void OnStop() { Trace().push_back("Stop(" + m_label + ")@" + std::to_string(SoundCount())); }

    std::string m_label;
};

// Stands in for the game layer with a selectable player; the other services do nothing. A null
// m_player means that nobody is selected.
class SelectedPlayer : public IGameLayerServices {
public:
    void CollectGameStatistics(bool, bool) override {}
    void CommitExperiencePoints() override {}
    void CommitCredits() override {}
    void SelectionReset() override {}
    GameEntity* GetSelectedPlayer() override { return m_player; }

    GameEntity* m_player = nullptr;
};

// Subscribes to the round's signals from construction to destruction. The ports are connected
// before they are registered, and the shared pointer keeps the registry alive until the destructor
// has unregistered them.
class RoundListener {
public:
    RoundListener() : m_registry(SignalRegistry::GetInstance()) {
        m_ports.Connect(Signals::GameTimeChanged, &RoundListener::OnGameTimeChanged, this);
        m_ports.Connect(Signals::GameTimeEnded, &RoundListener::OnGameTimeEnded, this);
        m_ports.Connect(Signals::ChangeInputFocus, &RoundListener::OnChangeInputFocus, this);
        m_ports.Connect(Signals::GameEnded, &RoundListener::OnGameEnded, this);
        m_ports.Connect(Signals::GameOver, &RoundListener::OnGameOver, this);
        m_registry->RegisterPorts(m_ports);
    }
    ~RoundListener() { m_registry->UnregisterPorts(m_ports); }

    std::vector<std::string> m_times;

private:
    void OnGameTimeChanged(std::string text) {
        m_times.push_back(text);
        // In training the text is the time played so far.
        if (m_expectPlayed) {
            EXPECT_EQ(text, TimeManager::FormatGameTime(TimeManager::GetInstance()->m_gameTime));
        }
    }
    void OnGameTimeEnded() { Trace().push_back("GameTimeEnded@" + std::to_string(SoundCount())); }
    void OnChangeInputFocus(VisTypedEngineObject_cl* object) {
        Trace().push_back(std::string("ChangeInputFocus(") + (object ? "object" : "none") + ")");
    }
    void OnGameEnded(int result) { Trace().push_back("GameEnded(" + std::to_string(result) + ")"); }
    // Takes its snapshot inside the handler, because after the round the test could no longer tell
    // whether the world was cleared and the clock stopped before or after this signal.
    void OnGameOver() {
        Trace().push_back("GameOver");
        m_entitiesAtGameOver = static_cast<int>(WorldManager::GetInstance()->GetEntityRegistry()->GetCount());
        m_clockRunningAtGameOver = TimeManager::GetInstance()->m_running;
    }

public:
    bool m_expectPlayed = false;
    // This start value and the next one are the opposite of what the test expects, 0 and false, so
    // a GameOver that never arrives makes the checks fail.
    int m_entitiesAtGameOver = -1;
    bool m_clockRunningAtGameOver = true;

private:
    std::shared_ptr<SignalRegistry> m_registry;
    SignalPortTable m_ports;
};

class TimeManagerRoundTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        soundtest::MountSoundData();
        Trace().clear();
        // Ten frames make one second, so a 10 s limit takes about 100 frames.
        Vision::Timer.SetFixedTimeStep(0.1f);
        Vision::Timer.Update(0.0f);
        m_listener = std::make_unique<RoundListener>();
        m_clock = TimeManager::GetInstance();
    }
    void TearDown() override {
        // The installed services object was a local of the test body and no longer exists here, so
        // its pointer is dropped before the clock and the listener go.
        IGameLayerServices::Install(nullptr);
        TimeManager::DestroyInstance();
        m_listener.reset();
        SoundSystem::DestroyInstance();
        soundtest::UnmountSoundData();
        // The timer is global, so the step is put back to 1/60 s for tests that follow.
        Vision::Timer.SetFixedTimeStep(1.0f / 60.0f);
        Vision::Timer.Update(0.0f);
        EntityTest::TearDown();
    }

    // Sets the limit before firing the run level, so that handlers of that signal already find it
    // in place.
    void StartRound(float limit) {
        m_clock->m_timeLimit = limit;
        SignalRegistry::GetInstance()->Fire<int>(Signals::SetRunLevel, 2);
    }
    static void Frame() { SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneBegin); }
    // Lists the group names in the order in which the sound system holds the instances, which the
    // tests compare as the order of the requests.
    static std::vector<std::string> SoundGroups() {
        std::vector<std::string> groups;
        for (const SoundInstance& instance : SoundSystem::GetInstance()->GetInstances())
            groups.push_back(instance.m_group);
        return groups;
    }

    std::unique_ptr<RoundListener> m_listener;
    TimeManager* m_clock = nullptr;
};

} // namespace

TEST_F(TimeManagerRoundTest, AtTheLimitOnlyTheSelectedPlayerIsStoppedBetweenTheFocusChangeAndTheSounds) {
    GameEntity* player = CreateEntity("player", EntityBlueprint().c_str());
    GameEntity* child = CreateEntity("playerChild", EntityBlueprint().c_str());
    GameEntity* other = CreateEntity("other", EntityBlueprint().c_str());
    ASSERT_TRUE(player && child && other);
    // The child has a recorder of its own, so a stop passed down from the parent would show up as
    // an extra trace entry.
    player->AttachChild(child);
    for (const auto& [entity, label] :
         {std::pair<GameEntity*, const char*>{player, "player"}, {child, "child"}, {other, "other"}}) {
        VSmartPtr<StopRecorder> recorder = new StopRecorder(label);
        ASSERT_TRUE(entity->AddComponent(recorder));
    }
    SelectedPlayer services;
    services.m_player = player;
    IGameLayerServices::Install(&services);

    StartRound(10.0f);
    int frames = 0;
    // The cap of 1000 frames, ten times what the limit needs, turns a clock that never stops into
    // a failed expectation instead of an endless loop.
    while (m_clock->m_running && frames < 1000) {
        Frame();
        ++frames;
    }

    // Three countdown sounds come before the limit; the stop lands before the two end sounds and reaches neither
    // the player's child nor anyone else.
    EXPECT_THAT(Trace(),
                ElementsAre("GameTimeEnded@3", "ChangeInputFocus(none)", "Stop(player)@3", "GameEnded(1)", "GameOver"));
    EXPECT_THAT(SoundGroups(), ElementsAre("REFEREE_COUNTDOWN_COUNTER", "REFEREE_COUNTDOWN_COUNTER",
                                           "REFEREE_COUNTDOWN_COUNTER", "BUTTON_START_GAME", "REFEREE_GAMEEND_HORN"));
}

TEST_F(TimeManagerRoundTest, WithoutASelectedPlayerTheRestOfTheLimitStepRuns) {
    GameEntity* player = CreateEntity("player", EntityBlueprint().c_str());
    ASSERT_NE(player, nullptr);
    VSmartPtr<StopRecorder> recorder = new StopRecorder("player");
    ASSERT_TRUE(player->AddComponent(recorder));
    // m_player stays null although an entity with a recorder exists. A stop sent to it by mistake
    // would appear in the trace.
    SelectedPlayer services;
    IGameLayerServices::Install(&services);

    StartRound(10.0f);
    for (int frames = 0; m_clock->m_running && frames < 1000; ++frames)
        Frame();

    EXPECT_THAT(Trace(), ElementsAre("GameTimeEnded@3", "ChangeInputFocus(none)", "GameEnded(1)", "GameOver"));
    // Three countdown sounds and two end sounds: the missing player does not cut the step short.
    EXPECT_EQ(SoundGroups().size(), 5u);
}

TEST_F(TimeManagerRoundTest, TrainingCountsThePlayedTimeUpAndNeverEndsTheRound) {
    GameEntity* training = CreateEntity("training", EntityBlueprint().c_str());
    ASSERT_NE(training, nullptr);
    training->AddTag("MiniGameTrainingLogic");
    // The tag was added in mixed case and is looked up in lower case, so this also confirms that
    // the search ignores case before the test relies on the tag.
    ASSERT_EQ(WorldManager::GetInstance()->FindEntityByTag("minigametraininglogic"), training);
    SelectedPlayer services;
    // The training entity is the selected player too, so an early round end would also leave a
    // Stop in the trace.
    services.m_player = training;
    VSmartPtr<StopRecorder> recorder = new StopRecorder("training");
    ASSERT_TRUE(training->AddComponent(recorder));
    IGameLayerServices::Install(&services);

    m_listener->m_expectPlayed = true;
    StartRound(10.0f);
    for (int i = 0; i < 200; ++i)
        Frame();

    // Every frame publishes the time played, 0.1 s to 20 s, far past the limit.
    ASSERT_EQ(m_listener->m_times.size(), 200u);
    EXPECT_EQ(m_listener->m_times.front(), "0.1");
    // Index 98 is the 99th frame, 99 * 0.1 s = 9.9 s, just before the limit; index 148 is the
    // 149th, 14.9 s, well beyond it.
    EXPECT_EQ(m_listener->m_times[98], "9.9");
    EXPECT_EQ(m_listener->m_times[148], "14.9");
    EXPECT_TRUE(m_clock->m_running);
    EXPECT_FALSE(m_clock->m_timeEnded);
    // Adding 0.1f 200 times need not give exactly 20, hence a lower bound instead of an equality.
    EXPECT_GT(m_clock->m_gameTime, 19.9f);
    EXPECT_FLOAT_EQ(m_clock->m_timeLimit, 10.0f);
    EXPECT_TRUE(Trace().empty());
    // The countdown comes before the training test, so it still sounds in the last four seconds; nothing else does.
    EXPECT_THAT(SoundGroups(),
                ElementsAre("REFEREE_COUNTDOWN_COUNTER", "REFEREE_COUNTDOWN_COUNTER", "REFEREE_COUNTDOWN_COUNTER"));

    // The test is made each frame: once the training logic is gone, the overdue round ends at the next frame.
    m_listener->m_expectPlayed = false;
    training->RemoveTag("MiniGameTrainingLogic");
    Frame();
    // Still "@3": the overdue frames added no countdown sounds.
    EXPECT_THAT(Trace(), ElementsAre("GameTimeEnded@3", "ChangeInputFocus(none)", "Stop(training)@3", "GameEnded(1)",
                                     "GameOver"));
    EXPECT_FALSE(m_clock->m_running);
}

TEST_F(TimeManagerRoundTest, TheRoundEndClearsTheWorldAndStopsTheClockBeforeGameOver) {
    // As in the application, the game manager exists before the clock.
    TimeManager::DestroyInstance();
    GameManager::GetInstance();
    // The pointer taken in SetUp belonged to the destroyed clock and must be replaced before
    // StartRound uses it.
    m_clock = TimeManager::GetInstance();
    GameEntity* player = CreateEntity("player", EntityBlueprint().c_str());
    ASSERT_NE(player, nullptr);
    VSmartPtr<StopRecorder> recorder = new StopRecorder("player");
    ASSERT_TRUE(player->AddComponent(recorder));
    SelectedPlayer services;
    services.m_player = player;
    IGameLayerServices::Install(&services);

    StartRound(10.0f);
    int frames = 0;
    for (; m_clock->m_running && frames < 1000; ++frames)
        Frame();
    // Entities removed at the round end are freed here, so that the engine's own count below can
    // reach 0 as well as the registry's.
    Vision::Game.FreeRemovedEntities();

    EXPECT_THAT(Trace(),
                ElementsAre("GameTimeEnded@3", "ChangeInputFocus(none)", "Stop(player)@3", "GameEnded(1)", "GameOver"));
    EXPECT_EQ(m_listener->m_entitiesAtGameOver, 0);
    EXPECT_FALSE(m_listener->m_clockRunningAtGameOver);
    EXPECT_EQ(Vision::Game.GetEntityCount(), 0);
    // Frames after the end change nothing.
    services.m_player = nullptr;
    for (int i = 0; i < 10; ++i)
        Frame();
    // The same five entries as before: a finished round is not ended a second time, and the game
    // time stays at 0.
    EXPECT_EQ(Trace().size(), 5u);
    EXPECT_FLOAT_EQ(m_clock->m_gameTime, 0.0f);
}
