#pragma once

#include <string>

// How the engine runs, set before InitEngine.
struct VisRunConfig_cl {
    enum class TimeStep { Fixed, RealTime };

    // The null renderer (the default); false opens the GL renderer's window, and a window that cannot be opened
    // falls back to the null renderer with a notice.
    bool m_bHeadless = true;
    // Vertical sync of a windowed run, where the driver offers it.
    bool m_bVSync = true;
    // Fixed: every frame advances the timer by exactly m_fFixedTimeStep, as fast as the machine
    // allows. Real time: the timer measures; a headless run then paces itself to kRealTimeFrameRate.
    TimeStep m_eTimeStep = TimeStep::Fixed;
    float m_fFixedTimeStep = 1.0f / 60.0f;
    // Frames to run before the engine quits; 0 means no limit.
    unsigned int m_uiFrameLimit = 0;
    // With a frame limit: the frame that reaches it is written to this PNG file (a host path) before the quit.
    std::string m_screenshotFile;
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
