/*
 * Turns the command line into a run configuration, runs the program entry and maps its result to
 * an exit status. Bad options or an input script that fails to load end the process before
 * anything is configured. The script player, the run configuration and the log file are all set
 * before ProgramEntry::Run, because they are handed over through shared engine state and not as
 * arguments.
 */
#include "Game/ProgramEntry.h"

#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputScript.h>
#include <platform/base/input/VInputScriptPlayer.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisRunConfig_cl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
// Exit status for a bad option or input script: nothing was started.
constexpr int kUsageExitStatus = 2;
constexpr const char* kEngineLogFile = "Engine.log";
} // namespace

int main(int argc, char** argv) {
    QL::ProgramEntry::Options options;
    std::string error;
    if (!QL::ProgramEntry::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "throwline: %s\n", error.c_str());
        return kUsageExitStatus;
    }
    if (options.help) {
        std::fputs(QL::ProgramEntry::kUsage, stdout);
        return 0;
    }

    // AddBackend gets a bare pointer, so the player is owned here and must live until
    // RemoveBackend after the run. It stays null without a script.
    std::unique_ptr<VInputScriptPlayer> inputPlayer;
    if (!options.inputScript.empty()) {
        VInputScript script;
        error = script.LoadFile(options.inputScript);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kUsageExitStatus;
        }
        inputPlayer = std::make_unique<VInputScriptPlayer>(script);
        VInputDeviceManagerPC::AddBackend(inputPlayer.get());
    }

    // Before any OpenAL call: a headless run has no sound output either, unless the user chose a driver.
    if (VisRunConfig_cl::IsHeadlessRun(options.headless))
        setenv("ALSOFT_DRIVERS", "null", 0);

    VisRunConfig_cl config;
    config.m_bHeadless = options.headless;
    // With neither an X11 nor a Wayland display in the environment, the run falls back to headless
    // as if the option had been given.
    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        constexpr const char* kNoDisplay = "No display: running headless";
        std::fprintf(stderr, "%s\n", kNoDisplay);
        Vision::GetEngineLog().AddLine(kNoDisplay);
        config.m_bHeadless = true;
    }
    config.m_screenshotFile = options.screenshot;
    // A positive step fixes the frame time; zero or a negative value leaves the run on real time.
    if (options.fixedStep > 0.0f) {
        config.m_eTimeStep = VisRunConfig_cl::TimeStep::Fixed;
        config.m_fFixedTimeStep = options.fixedStep;
    } else {
        config.m_eTimeStep = VisRunConfig_cl::TimeStep::RealTime;
    }
    config.m_uiFrameLimit = options.frames;
    config.m_bConsoleInput = true;
    Vision::SetRunConfig(config);
    Vision::GetEngineLog().SetLogFile(kEngineLogFile);

    const int result = QL::ProgramEntry::Run(options.commandLine);

    if (inputPlayer)
        VInputDeviceManagerPC::RemoveBackend(inputPlayer.get());
    Vision::GetEngineLog().SetLogFile(std::string());
    // The entry's -1 is the process's 255.
    return result == 0 ? 0 : 255;
}
