#pragma once

#include <chrono>

// The engine timer, advanced once at the start of every frame.
class VisTimer_cl {
public:
    VisTimer_cl() = default;
    VisTimer_cl(const VisTimer_cl&) = delete;
    VisTimer_cl& operator=(const VisTimer_cl&) = delete;

    // Seconds the current frame advances: the step (exactly the fixed step in fixed mode, measured on
    // a monotonic clock in real-time mode) times the slow-motion scale.
    float GetTimeDifference() const { return m_fTimeDifference; }
    // The same step before the slow-motion scale, for what must follow the wall clock.
    float GetUnscaledTimeDifference() const { return m_fUnscaledTimeDifference; }

    // Scales every later frame's time difference (1 at start). A scale that is not above 0 or not
    // finite is ignored, so the engine never stops or runs backwards.
    void SetSlowMotionTimeScale(float fScale);
    float GetSlowMotionTimeScale() const { return m_fSlowMotionScale; }
    // Seconds since InitEngine: the sum of every frame's time difference.
    float GetTime() const { return static_cast<float>(m_dTime); }

    // Switches to fixed steps of the given length from the next frame on; a step that is not above 0
    // is ignored.
    void SetFixedTimeStep(float fStep);
    void SetRealTimeStep();
    bool IsFixedTimeStep() const { return m_bFixed; }
    float GetFixedTimeStep() const { return m_fFixedStep; }

    // For the engine: starts the time at 0 (InitEngine).
    void Reset();
    // For the engine: advances one frame. In real-time mode with fMinFrameSeconds above 0 it first
    // sleeps until that long has passed since the previous advance, so a headless run does not spin.
    void Update(float fMinFrameSeconds);

private:
    using Clock = std::chrono::steady_clock;

    bool m_bFixed = true;
    float m_fFixedStep = 1.0f / 60.0f;
    float m_fTimeDifference = 0.0f;
    float m_fUnscaledTimeDifference = 0.0f;
    float m_fSlowMotionScale = 1.0f;
    double m_dTime = 0.0;
    Clock::time_point m_lastUpdate = Clock::now();
};

namespace Vision {
VisTimer_cl& GetTimer();
extern VisTimer_cl& Timer;
} // namespace Vision
