#pragma once

// How the engine runs, set before InitEngine.
struct VisRunConfig_cl {
    enum class TimeStep { Fixed, RealTime };

    // The only back-end so far; a windowed run falls back to it.
    bool m_bHeadless = true;
    // Fixed: every frame advances the timer by exactly m_fFixedTimeStep, as fast as the machine
    // allows. Real time: the timer measures; a headless run then paces itself to kRealTimeFrameRate.
    TimeStep m_eTimeStep = TimeStep::Fixed;
    float m_fFixedTimeStep = 1.0f / 60.0f;
    // Frames to run before the engine quits; 0 means no limit.
    unsigned int m_uiFrameLimit = 0;
    // The console reads typed lines from standard input (the executable sets it; tests feed the
    // console directly).
    bool m_bConsoleInput = false;

    static constexpr float kRealTimeFrameRate = 60.0f;

    // Headless when asked for, or when there is no display to open a window on (neither DISPLAY nor
    // WAYLAND_DISPLAY set): the picture and the sound choose their headless twins by this one test.
    static bool IsHeadlessRun(bool bHeadlessAsked);
};

namespace Vision {
void SetRunConfig(const VisRunConfig_cl& config);
const VisRunConfig_cl& GetRunConfig();
} // namespace Vision
