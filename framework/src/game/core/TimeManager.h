#pragma once

#include "game/core/GameTimer.h"
#include "game/signals/SignalPortTable.h"
#include "game/support/SingletonGuard.h"

#include <memory>
#include <string>
#include <vector>

class VArchive;

namespace QL {

class SignalRegistry;

// The game clock of a round: it sums real and scaled game time while running, advances the stop-watch records,
// publishes the time left (in training, the time played) as GameTimeChanged, plays the referee's countdown in the
// last seconds, and ends the round: at the limit GameTimeEnded, the selected player stopped and the horn; four
// seconds of game time later GameEnded (1), GameOver and a reset. Times are in seconds. The fields are read and
// written by the in-game state, the game set-up, the game speed control and slow-motion effects.
class TimeManager : public Singleton<TimeManager> {
    friend class Singleton<TimeManager>;

    TimeManager();
    virtual ~TimeManager();

public:
    TimeManager(const TimeManager&) = delete;
    TimeManager& operator=(const TimeManager&) = delete;

    // Appends a timer with the next id and the current frame count, not running. The clock keeps ownership.
    GameTimer* CreateTimer();
    // Stops, deletes and removes every timer with the id.
    void RemoveTimer(int id);

    // Time scale 1, frame times, game and real time and the countdown 0, no limit (-1), stopped, time not ended.
    // Timers, frame count, last timer id and the reset-on-start flag are kept.
    void Reset();

    // The time step of a running frame; nothing while stopped.
    void OnUpdateSceneBegin();
    // 0 and 1 stop the clock, 2 lets it run; other run levels change nothing.
    void SetRunLevel(int runLevel);

    // Version 1 and the end marker; nothing else is stored, and loading checks neither.
    virtual void Serialize(VArchive& ar);

    // Below one minute seconds and tenths ("59.5", "0.5"), from one minute on minutes and seconds ("1:00", "2:05").
    static std::string FormatGameTime(float seconds);

    std::vector<std::unique_ptr<GameTimer>> m_timers;
    float m_countdownAccumulator = 0.0f;
    // Running frames since construction; never reset.
    int m_frameCount = 0;
    float m_timeScale = 1.0f;
    // This frame's frame time × time scale: the step by which game time advanced.
    float m_scaledFrameTime = 0.0f;
    float m_gameTime = 0.0f;
    float m_realTime = 0.0f;
    // The engine timer's difference of this frame.
    float m_frameTime = 0.0f;
    bool m_running = false;
    int m_lastTimerId = 0;
    // -1 (or 0) for no limit: the round then never ends by time.
    float m_timeLimit = -1.0f;
    // Set by the game set-up when it starts a round; the in-game state zeroes the times and clears it when it
    // starts the clock.
    bool m_resetOnStart = true;
    bool m_timeEnded = false;

private:
    void OnGameEnded(int result);
    bool IsTrainingRunning() const;
    void StopSelectedPlayer() const;
    void PlaySound(const char* set, const char* group) const;

    SignalPortTable m_ports;
    std::shared_ptr<SignalRegistry> m_registry;
};

} // namespace QL
