/*
 * Drives the game clock by firing the signals it listens to and checks the times, signals and
 * sounds that come out. The fixture fixes the engine's frame step, so a test advances time by
 * firing UpdateSceneBegin and starts or stops the clock with SetRunLevel. A recorder connected to
 * the clock's outgoing signals logs the clock's state as each one fires, and the longer tests
 * check that log together with the list of started sounds. The clock, sound system and engine
 * timer are shared by the whole process, so the fixture puts them back after each test.
 */
#include "game/core/TimeManager.h"

#include "game/core/GameTimer.h"
#include "game/core/WorldManager.h"
#include "game/signals/SignalPortTable.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "media/sound/SoundSystem.h"

#include "framework/media/sound/SoundTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisTimer_cl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace QL;

namespace {

// What the rest of the game sees of a round: every signal the clock fires, with the clock's game time and the
// number of sound requests at that moment. It registers before the clock exists, so its handlers run before the
// clock's own.
class ClockRecorder {
public:
    struct Event {
        std::string m_name;
        std::string m_text;
        float m_gameTime;
        bool m_running;
        size_t m_soundCount;
    };

    ClockRecorder() : m_registry(SignalRegistry::GetInstance()) {
        m_ports.Connect(Signals::GameTimeChanged, &ClockRecorder::OnGameTimeChanged, this);
        m_ports.Connect(Signals::GameTimeEnded, &ClockRecorder::OnGameTimeEnded, this);
        m_ports.Connect(Signals::ChangeInputFocus, &ClockRecorder::OnChangeInputFocus, this);
        m_ports.Connect(Signals::GameEnded, &ClockRecorder::OnGameEnded, this);
        m_ports.Connect(Signals::GameOver, &ClockRecorder::OnGameOver, this);
        m_registry->RegisterPorts(m_ports);
    }
    ~ClockRecorder() { m_registry->UnregisterPorts(m_ports); }

    std::vector<Event> Without(const std::string& name) const {
        std::vector<Event> kept;
        for (const Event& event : m_events)
            if (event.m_name != name)
                kept.push_back(event);
        return kept;
    }
    std::vector<Event> Only(const std::string& name) const {
        std::vector<Event> kept;
        for (const Event& event : m_events)
            if (event.m_name == name)
                kept.push_back(event);
        return kept;
    }

    std::vector<Event> m_events;
    // Runs after GameTimeEnded has been logged, so the entry shows the clock as it was before the
    // hook changed it. An empty function means no hook.
    std::function<void()> m_onTimeEnded;

private:
    // Asks whether a clock exists before fetching it, because GetInstance creates one on demand
    // and the recorder would then bring back a clock that a test has destroyed. Without a clock
    // the entry holds time 0 and not running.
    void Record(const std::string& name, const std::string& text = "") {
        const bool hasClock = TimeManager::HasInstance();
        m_events.push_back({name, text, hasClock ? TimeManager::GetInstance()->m_gameTime : 0.0f,
                            hasClock && TimeManager::GetInstance()->m_running,
                            SoundSystem::GetInstance()->GetInstances().size()});
    }
    void OnGameTimeChanged(std::string text) { Record("GameTimeChanged", text); }
    void OnGameTimeEnded() {
        Record("GameTimeEnded");
        if (m_onTimeEnded)
            m_onTimeEnded();
    }
    void OnChangeInputFocus(VisTypedEngineObject_cl* object) { Record("ChangeInputFocus", object ? "object" : "none"); }
    void OnGameEnded(int result) { Record("GameEnded", std::to_string(result)); }
    void OnGameOver() { Record("GameOver"); }

    std::shared_ptr<SignalRegistry> m_registry;
    SignalPortTable m_ports;
};

class TimeManagerTest : public testing::Test {
protected:
    void SetUp() override {
        soundtest::MountSoundData();
        SetFrameStep(0.1f);
        m_clock = TimeManager::GetInstance();
    }
    // The clock goes before the sound system it plays through, and the sound data is unmounted
    // after both. The timer belongs to the engine and not to the test, so its step is set to 1/60
    // s again for whatever runs next.
    void TearDown() override {
        TimeManager::DestroyInstance();
        SoundSystem::DestroyInstance();
        soundtest::UnmountSoundData();
        SetFrameStep(1.0f / 60.0f);
    }

    // Frame fires a signal and does not update the timer itself, so the Update call here brings
    // the new step into effect for the frames that follow.
    static void SetFrameStep(float seconds) {
        Vision::Timer.SetFixedTimeStep(seconds);
        Vision::Timer.Update(0.0f);
    }
    static void Frame() { SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneBegin); }
    static void SetRunLevel(int level) { SignalRegistry::GetInstance()->Fire<int>(Signals::SetRunLevel, level); }
    // Sets the fields directly, then starts the clock with run level 2, which leaves the limit and
    // scale as set here. A limit of -1 or 0 means a round without end.
    void StartRound(float limit, float timeScale) {
        m_clock->m_timeLimit = limit;
        m_clock->m_timeScale = timeScale;
        SetRunLevel(2);
    }
    // Every sound the clock started: no finished check runs in these tests, so no entry is reused.
    static const std::vector<SoundInstance>& Sounds() { return SoundSystem::GetInstance()->GetInstances(); }

    // Being a fixture member, it is built before SetUp first fetches the clock, which gives the
    // handler order described at the class.
    ClockRecorder m_recorder;
    // Borrowed from the singleton. A test that destroys the clock has to fetch it again before
    // using this pointer.
    TimeManager* m_clock = nullptr;
};

} // namespace

TEST_F(TimeManagerTest, NewClockIsStoppedAndResetAndIgnoresFrames) {
    EXPECT_FALSE(m_clock->m_running);
    EXPECT_FLOAT_EQ(m_clock->m_timeScale, 1.0f);
    EXPECT_FLOAT_EQ(m_clock->m_timeLimit, -1.0f);
    EXPECT_TRUE(m_clock->m_resetOnStart);
    EXPECT_FALSE(m_clock->m_timeEnded);
    EXPECT_EQ(m_clock->m_lastTimerId, 0);
    EXPECT_EQ(m_clock->m_frameCount, 0);
    EXPECT_TRUE(m_clock->m_timers.empty());

    // The 50 frames would make 5 s, well past this limit, so a stopped clock that counted them
    // would publish times and end the round.
    m_clock->m_timeLimit = 2.0f;
    for (int i = 0; i < 50; ++i)
        Frame();
    EXPECT_EQ(m_clock->m_frameCount, 0);
    EXPECT_FLOAT_EQ(m_clock->m_gameTime, 0.0f);
    EXPECT_FLOAT_EQ(m_clock->m_realTime, 0.0f);
    EXPECT_FLOAT_EQ(m_clock->m_frameTime, 0.0f);
    EXPECT_TRUE(m_recorder.m_events.empty());
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(TimeManagerTest, SetRunLevelStopsAtZeroAndOneRunsAtTwoAndIgnoresOthers) {
    struct Case {
        bool running;
        int level;
        bool expected;
    };
    const Case cases[] = {{true, 0, false}, {true, 1, false},  {false, 2, true}, {true, 2, true},
                          {true, 3, true},  {false, 3, false}, {true, -1, true}, {false, -1, false}};
    // Each case sets the running flag itself, so it does not depend on where the case before it
    // left the clock.
    for (const Case& c : cases) {
        m_clock->m_running = c.running;
        SetRunLevel(c.level);
        EXPECT_EQ(m_clock->m_running, c.expected) << "level " << c.level << " from running " << c.running;
    }
}

TEST_F(TimeManagerTest, GameStartedAndEveryGameEndedResetTheRoundButKeepTimersAndCounters) {
    const std::vector<std::function<void()>> resets = {
        [] { SignalRegistry::GetInstance()->Fire<void>(Signals::GameStarted); },
        [] { SignalRegistry::GetInstance()->Fire<int>(Signals::GameEnded, 0); },
        [] { SignalRegistry::GetInstance()->Fire<int>(Signals::GameEnded, 1); },
        [] { SignalRegistry::GetInstance()->Fire<int>(Signals::GameEnded, 2); }, [this] { m_clock->Reset(); }};
    // The clock lives on from pass to pass, so its counters and timers add up. With two frames and
    // one timer a pass, the third pass reads a frame count of 6 and a last timer id of 3 before
    // its reset.
    for (size_t i = 0; i < resets.size(); ++i) {
        StartRound(100.0f, 0.5f);
        GameTimer* timer = m_clock->CreateTimer();
        timer->m_running = true;
        Frame();
        Frame();
        // Two frames under a limit of 100 s would leave the first two fields at their defaults, so
        // they are given values that a reset has to change. The flag m_resetOnStart is set to
        // false to show that a reset does not touch it.
        m_clock->m_countdownAccumulator = 0.5f;
        m_clock->m_timeEnded = true;
        m_clock->m_resetOnStart = false;
        const int frameCount = m_clock->m_frameCount;
        const int lastTimerId = m_clock->m_lastTimerId;

        resets[i]();
        SCOPED_TRACE(i);
        EXPECT_FALSE(m_clock->m_running);
        EXPECT_FLOAT_EQ(m_clock->m_timeScale, 1.0f);
        EXPECT_FLOAT_EQ(m_clock->m_scaledFrameTime, 0.0f);
        EXPECT_FLOAT_EQ(m_clock->m_frameTime, 0.0f);
        EXPECT_FLOAT_EQ(m_clock->m_gameTime, 0.0f);
        EXPECT_FLOAT_EQ(m_clock->m_realTime, 0.0f);
        EXPECT_FLOAT_EQ(m_clock->m_timeLimit, -1.0f);
        EXPECT_FLOAT_EQ(m_clock->m_countdownAccumulator, 0.0f);
        EXPECT_FALSE(m_clock->m_timeEnded);
        EXPECT_EQ(m_clock->m_frameCount, frameCount);
        EXPECT_EQ(m_clock->m_lastTimerId, lastTimerId);
        EXPECT_FALSE(m_clock->m_resetOnStart);
        ASSERT_EQ(m_clock->m_timers.size(), i + 1);
        EXPECT_EQ(m_clock->m_timers.back().get(), timer);
        EXPECT_GT(timer->m_gameTime, 0.0f);
    }
}

// Real time adds the frame step and game time adds the step times the scale: four frames give 4 *
// 0.1 = 0.4 s and 4 * 0.05 = 0.2 s.
TEST_F(TimeManagerTest, RunningFrameSumsRealAndScaledTime) {
    StartRound(-1.0f, 0.5f);
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(m_clock->m_frameCount, 4);
    EXPECT_FLOAT_EQ(m_clock->m_frameTime, 0.1f);
    EXPECT_FLOAT_EQ(m_clock->m_scaledFrameTime, 0.05f);
    EXPECT_NEAR(m_clock->m_realTime, 0.4f, 1e-5f);
    EXPECT_NEAR(m_clock->m_gameTime, 0.2f, 1e-5f);

    // A time scale of 0 stops game time, not real time or the frame count.
    m_clock->m_timeScale = 0.0f;
    Frame();
    EXPECT_EQ(m_clock->m_frameCount, 5);
    EXPECT_NEAR(m_clock->m_realTime, 0.5f, 1e-5f);
    EXPECT_NEAR(m_clock->m_gameTime, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(m_clock->m_scaledFrameTime, 0.0f);

    SetRunLevel(1);
    Frame();
    EXPECT_EQ(m_clock->m_frameCount, 5);
    EXPECT_NEAR(m_clock->m_realTime, 0.5f, 1e-5f);
}

TEST_F(TimeManagerTest, TimersAreNumberedCreatedStoppedAndAdvanceOnlyWhenBothRun) {
    StartRound(-1.0f, 0.5f);
    Frame();
    Frame();
    GameTimer* first = m_clock->CreateTimer();
    GameTimer* second = m_clock->CreateTimer();
    EXPECT_EQ(first->m_id, 1);
    EXPECT_EQ(second->m_id, 2);
    EXPECT_EQ(first->m_frameCount, 2);
    EXPECT_FALSE(first->m_running);
    EXPECT_FLOAT_EQ(first->m_gameTime, 0.0f);
    EXPECT_FLOAT_EQ(first->m_realTime, 0.0f);
    EXPECT_EQ(m_clock->m_lastTimerId, 2);

    Frame();
    EXPECT_FLOAT_EQ(first->m_realTime, 0.0f);
    EXPECT_FLOAT_EQ(first->m_gameTime, 0.0f);

    // A timer is started by its owner through its flag. Two frames then add 0.2 s of real time
    // and, at scale 0.5, 0.1 s of game time, while the second timer stays at zero because nobody
    // started it.
    first->m_running = true;
    Frame();
    Frame();
    EXPECT_NEAR(first->m_realTime, 0.2f, 1e-6f);
    EXPECT_NEAR(first->m_gameTime, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(second->m_realTime, 0.0f);

    // The timer's own flag stays set while the clock is stopped. That holds it at 0.2 s now and
    // lets it go on after run level 2 without being started again.
    SetRunLevel(0);
    Frame();
    EXPECT_NEAR(first->m_realTime, 0.2f, 1e-6f);

    // The owner may start a timer over.
    first->m_realTime = 0.0f;
    first->m_gameTime = 0.0f;
    SetRunLevel(2);
    Frame();
    EXPECT_NEAR(first->m_realTime, 0.1f, 1e-6f);
    EXPECT_NEAR(first->m_gameTime, 0.05f, 1e-6f);
}

TEST_F(TimeManagerTest, AdvanceOfAStoppedTimerChangesNothing) {
    GameTimer timer(7, 3);
    timer.Advance(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(timer.m_realTime, 0.0f);
    // The call before this one was ignored. From here real time is 0.5 + 0.25 = 0.75 and game time
    // is 0.5 * 2 + 0.25 * 0 = 1.0, as each call applies its own scale.
    timer.m_running = true;
    timer.Advance(0.5f, 2.0f);
    timer.Advance(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(timer.m_realTime, 0.75f);
    EXPECT_FLOAT_EQ(timer.m_gameTime, 1.0f);
}

TEST_F(TimeManagerTest, RemoveTimerDropsEveryRecordWithTheIdAndIdsAreNotReused) {
    GameTimer* a = m_clock->CreateTimer();
    GameTimer* b = m_clock->CreateTimer();
    GameTimer* c = m_clock->CreateTimer();
    GameTimer* d = m_clock->CreateTimer();
    // Gives two records the id 2, so one removal has to drop both b and c and keep a and d in
    // their order.
    c->m_id = b->m_id;

    m_clock->RemoveTimer(b->m_id);
    ASSERT_EQ(m_clock->m_timers.size(), 2u);
    EXPECT_EQ(m_clock->m_timers[0].get(), a);
    EXPECT_EQ(m_clock->m_timers[1].get(), d);

    m_clock->RemoveTimer(99);
    EXPECT_EQ(m_clock->m_timers.size(), 2u);

    // Removes the timer with the highest id and resets the clock. Ids 1 to 4 have been handed out,
    // and the next is 5 all the same, so an old id cannot come to mean a new timer.
    m_clock->RemoveTimer(d->m_id);
    m_clock->Reset();
    EXPECT_EQ(m_clock->CreateTimer()->m_id, 5);
}

TEST_F(TimeManagerTest, FormatGameTimeShowsTenthsBelowAMinuteAndMinutesFromThere) {
    // Digits are cut and not rounded: 59.99 gives 59.9, where rounding would give 60.0, and 119.9
    // gives 1:59. The nearest float to 0.7 lies slightly below it, so that case fails if the
    // tenths are cut from a more exact product than a float holds.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{60.0f, "1:00"},  {59.5f, "59.5"},  {9.25f, "9.2"},    {0.5f, "0.5"},    {0.0f, "0.0"},
                 {61.0f, "1:01"},  {125.0f, "2:05"}, {600.0f, "10:00"}, {0.7f, "0.7"},    {1.0f, "1.0"},
                 {59.99f, "59.9"}, {69.0f, "1:09"},  {70.9f, "1:10"},   {119.9f, "1:59"}, {3600.0f, "60:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeManager::FormatGameTime(c.seconds), c.text) << c.seconds;
}

TEST_F(TimeManagerTest, RoundCountsDownEndsOnceAndFinishesFourSecondsLater) {
    for (const float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        m_recorder.m_events.clear();
        // Empties the list of sounds for the second pass. The clock needs no such step, because
        // the GameEnded signal of the first pass has reset it.
        SoundSystem::DestroyInstance();
        const float limit = 10.0f;
        const float step = 0.1f * timeScale;
        StartRound(limit, timeScale);

        std::vector<float> countdownTimes;
        int frames = 0;
        // The bound keeps a round that never ends from hanging the test. The limit plus four
        // seconds takes about 140 frames at scale 1 and 280 at scale 0.5, far below 1000.
        while (m_clock->m_running && frames < 1000) {
            const size_t before = Sounds().size();
            Frame();
            ++frames;
            for (size_t i = before; i < Sounds().size(); ++i)
                if (Sounds()[i].m_group == "REFEREE_COUNTDOWN_COUNTER")
                    countdownTimes.push_back(m_clock->m_gameTime);
        }
        ASSERT_FALSE(m_clock->m_running);

        // The time left, every frame up to the limit and never after it.
        float gameTime = 0.0f;
        int framesUpToLimit = 0;
        // Repeats the clock's float addition step by step instead of dividing the limit by the
        // step, because a hundred additions of 0.1f need not give exactly 10, and that error
        // decides which frame is the last one up to the limit.
        while ((gameTime += step) <= limit)
            ++framesUpToLimit;
        const std::vector<ClockRecorder::Event> changes = m_recorder.Only("GameTimeChanged");
        ASSERT_EQ(changes.size(), static_cast<size_t>(framesUpToLimit));
        for (const ClockRecorder::Event& change : changes) {
            EXPECT_LE(change.m_gameTime, limit);
            EXPECT_EQ(change.m_text, TimeManager::FormatGameTime(limit - change.m_gameTime));
        }

        // Countdown sounds in the last four seconds, just over one second of game time apart (sums of floats).
        // The sum crosses 1 every 1 / step frames, so summing error decides whether a fourth fits before the limit.
        if (timeScale == 1.0f) {
            ASSERT_EQ(countdownTimes.size(), 3u);
        }
        ASSERT_GE(countdownTimes.size(), 3u);
        ASSERT_LE(countdownTimes.size(), 4u);
        for (size_t i = 0; i < countdownTimes.size(); ++i) {
            EXPECT_GT(countdownTimes[i], limit - 4.0f);
            EXPECT_LT(countdownTimes[i], limit);
            if (i > 0) {
                EXPECT_GT(countdownTimes[i] - countdownTimes[i - 1], 1.0f - 1e-4f);
                EXPECT_LE(countdownTimes[i] - countdownTimes[i - 1], 1.0f + step + 1e-4f);
            }
        }

        const std::vector<ClockRecorder::Event> ends = m_recorder.Without("GameTimeChanged");
        ASSERT_EQ(ends.size(), 4u);
        EXPECT_EQ(ends[0].m_name, "GameTimeEnded");
        EXPECT_GE(ends[0].m_gameTime, limit);
        EXPECT_LT(ends[0].m_gameTime, limit + step + 1e-4f);
        EXPECT_EQ(ends[1].m_name, "ChangeInputFocus");
        EXPECT_EQ(ends[1].m_text, "none");
        EXPECT_EQ(ends[2].m_name, "GameEnded");
        EXPECT_EQ(ends[2].m_text, "1");
        // The recorder hears GameEnded before the clock does, so it still sees about 14 s here and
        // not the zero that the clock's reset leaves.
        EXPECT_GE(ends[2].m_gameTime, limit + 4.0f);
        EXPECT_LT(ends[2].m_gameTime, limit + 4.0f + step + 1e-4f);
        // By GameOver the clock's own GameEnded handler has reset it.
        EXPECT_EQ(ends[3].m_name, "GameOver");
        EXPECT_FLOAT_EQ(ends[3].m_gameTime, 0.0f);
        EXPECT_FALSE(ends[3].m_running);

        const size_t countdowns = countdownTimes.size();
        // No end sound has started when these two signals fire, so the button sound and the horn
        // come after them, in that order.
        EXPECT_EQ(ends[0].m_soundCount, countdowns);
        EXPECT_EQ(ends[1].m_soundCount, countdowns);
        ASSERT_EQ(Sounds().size(), countdowns + 2);
        for (size_t i = 0; i < countdowns; ++i)
            EXPECT_EQ(Sounds()[i].m_set, "SOUND_SET_REFEREE");
        EXPECT_EQ(Sounds()[countdowns].m_set, "SOUND_SET_GUI");
        EXPECT_EQ(Sounds()[countdowns].m_group, "BUTTON_START_GAME");
        EXPECT_EQ(Sounds()[countdowns + 1].m_set, "SOUND_SET_REFEREE");
        EXPECT_EQ(Sounds()[countdowns + 1].m_group, "REFEREE_GAMEEND_HORN");
        for (const SoundInstance& instance : Sounds()) {
            EXPECT_EQ(instance.m_listener.GetPtr(), nullptr);
            EXPECT_FALSE(instance.m_source->IsLooping());
        }

        EXPECT_FLOAT_EQ(m_clock->m_timeLimit, -1.0f);
        EXPECT_FALSE(m_clock->m_timeEnded);
        const size_t eventCount = m_recorder.m_events.size();
        for (int i = 0; i < 20; ++i)
            Frame();
        EXPECT_EQ(m_recorder.m_events.size(), eventCount);
        EXPECT_EQ(Sounds().size(), countdowns + 2);
    }
}

TEST_F(TimeManagerTest, CountdownAddsOnlyInsideTheLastFourSecondsAndStartsAgainFromZero) {
    // With a step of 0.7 the frame at 6.3 s is the first with less than 4 s left: the sum is 0.7
    // there and 1.4 at 7.0 s, where it sounds. With a step of 1 the sum is 1 at 7 s and 2 at 8 s,
    // so the sound comes at 8 s.
    const struct {
        float step;
        std::vector<float> soundTimes;
    } cases[] = {
        // Inside (0, 4) the sum reaches 1.4, sounds and starts at 0 again; a sum of exactly 1 does not sound.
        {0.7f, {7.0f, 8.4f, 9.8f}},
        // At 6 s and at 10 s exactly 4 s and 0 s are left, both outside.
        {1.0f, {8.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        TimeManager::DestroyInstance();
        SoundSystem::DestroyInstance();
        SetFrameStep(c.step);
        m_clock = TimeManager::GetInstance();
        StartRound(10.0f, 1.0f);

        std::vector<float> soundTimes;
        // Stops after the limit but before the round finishes at 14 s, so the reset at the end
        // cannot wipe the values read here.
        while (m_clock->m_gameTime < 11.0f) {
            const size_t before = Sounds().size();
            Frame();
            if (m_clock->m_timeLimit - m_clock->m_gameTime >= 4.0f) {
                EXPECT_FLOAT_EQ(m_clock->m_countdownAccumulator, 0.0f);
            }
            for (size_t i = before; i < Sounds().size(); ++i)
                if (Sounds()[i].m_group == "REFEREE_COUNTDOWN_COUNTER") {
                    soundTimes.push_back(m_clock->m_gameTime);
                    EXPECT_FLOAT_EQ(m_clock->m_countdownAccumulator, 0.0f);
                }
        }
        ASSERT_EQ(soundTimes.size(), c.soundTimes.size());
        for (size_t i = 0; i < soundTimes.size(); ++i)
            EXPECT_NEAR(soundTimes[i], c.soundTimes[i], 1e-4f);
    }
}

TEST_F(TimeManagerTest, WithoutALimitNoTimeIsPublishedAndTheRoundNeverEnds) {
    for (const float limit : {-1.0f, 0.0f}) {
        SCOPED_TRACE(limit);
        // The first pass leaves the clock running at 20 s. Without this reset the second would
        // reach 40 s and miss the time expected below.
        m_clock->Reset();
        StartRound(limit, 1.0f);
        for (int i = 0; i < 200; ++i)
            Frame();
        EXPECT_TRUE(m_clock->m_running);
        EXPECT_NEAR(m_clock->m_gameTime, 20.0f, 1e-3f);
        EXPECT_FALSE(m_clock->m_timeEnded);
        EXPECT_TRUE(m_recorder.m_events.empty());
        EXPECT_TRUE(Sounds().empty());
    }
}

TEST_F(TimeManagerTest, EndingReadsTheClockAgainAfterEachSignal) {
    // One long frame passes both the limit and the end. A GameTimeEnded handler that resets the clock must keep
    // the same frame from ending the game on what it read before.
    for (const bool resetOnTimeEnded : {false, true}) {
        SCOPED_TRACE(resetOnTimeEnded);
        m_recorder.m_events.clear();
        m_recorder.m_onTimeEnded =
            resetOnTimeEnded ? [] { TimeManager::GetInstance()->Reset(); } : std::function<void()>();
        // A step of 20 s passes the limit at 10 s and the end at 14 s, so one frame can run the
        // whole ending. No GameTimeChanged appears, as the time is already past the limit.
        SetFrameStep(20.0f);
        StartRound(10.0f, 1.0f);
        Frame();

        std::vector<std::string> names;
        for (const ClockRecorder::Event& event : m_recorder.m_events)
            names.push_back(event.m_name);
        if (resetOnTimeEnded)
            EXPECT_EQ(names, (std::vector<std::string>{"GameTimeEnded", "ChangeInputFocus"}));
        else
            EXPECT_EQ(names, (std::vector<std::string>{"GameTimeEnded", "ChangeInputFocus", "GameEnded", "GameOver"}));
        EXPECT_FALSE(m_clock->m_running);
        EXPECT_FLOAT_EQ(m_clock->m_timeLimit, -1.0f);
    }
    m_recorder.m_onTimeEnded = nullptr;
}

TEST_F(TimeManagerTest, SerializeWritesVersionOneAndTheEndMarkerAndReadsWithoutChecking) {
    std::vector<uint8_t> bytes;
    {
        VArchive ar("clock", bytes);
        m_clock->Serialize(ar);
        ar.Close();
        EXPECT_FALSE(ar.IsError());
    }
    // The version and the marker make up all eight bytes, so none of the clock's fields are saved.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00, 0xA1, 0xA1, 0xA1, 0x00}));

    m_clock->m_timeLimit = 30.0f;
    m_clock->m_resetOnStart = false;
    // Holds another version and another marker, yet reading must succeed and use up all eight
    // bytes, since neither value is compared.
    const uint8_t other[] = {0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    for (const std::vector<uint8_t>& data : {bytes, std::vector<uint8_t>(other, other + sizeof(other))}) {
        VArchive ar("clock", data.data(), data.size());
        m_clock->Serialize(ar);
        EXPECT_FALSE(ar.IsError());
        EXPECT_EQ(ar.GetRemainingBytes(), 0);
        ar.Close();
    }
    EXPECT_FLOAT_EQ(m_clock->m_timeLimit, 30.0f);
    EXPECT_FALSE(m_clock->m_resetOnStart);
}

TEST_F(TimeManagerTest, DestroyedClockHearsNoSignalsAndANewOneStartsFresh) {
    StartRound(5.0f, 1.0f);
    m_clock->CreateTimer();
    Frame();
    m_recorder.m_events.clear();
    TimeManager::DestroyInstance();

    // The recorder does not listen to the three signals fired here, so an entry in the log could
    // come only from a clock still reacting to them.
    SetRunLevel(2);
    Frame();
    SignalRegistry::GetInstance()->Fire<void>(Signals::GameStarted);
    EXPECT_FALSE(TimeManager::HasInstance());
    EXPECT_TRUE(m_recorder.m_events.empty());

    m_clock = TimeManager::GetInstance();
    EXPECT_EQ(m_clock->m_lastTimerId, 0);
    EXPECT_EQ(m_clock->m_frameCount, 0);
    EXPECT_TRUE(m_clock->m_timers.empty());
    EXPECT_FALSE(m_clock->m_running);
}

TEST_F(TimeManagerTest, ARunningClockDoesNotCreateTheWorldManagerAgain) {
    // Creates the manager and destroys it again, so the test starts with none whatever ran before,
    // and one found later must have been made while the clock ran.
    WorldManager::GetInstance();
    WorldManager::DestroyInstance();
    StartRound(5.0f, 1.0f);
    Frame();
    Frame();
    EXPECT_FALSE(WorldManager::HasInstance());
    // Two published times prove that the clock really ran its frames, so an idle clock cannot pass
    // the check above.
    EXPECT_EQ(m_recorder.Only("GameTimeChanged").size(), 2u);
}
