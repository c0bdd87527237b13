#pragma once

#include <platform/windows/WinTypes.h>

#include <string>

namespace QL {

// The game's start-up and shutdown around the application object, as the Windows entry point ran them, and the
// executable's own options.
class ProgramEntry {
public:
    static constexpr const char* kBaseFolder = "\\quillon games\\Throwline\\";
    static constexpr const char* kEnginePlugin = "VisionEnginePlugin";
    static constexpr DWORD kUpdaterTimeoutMs = 320000;
    static constexpr const char* kUpdateCaption = "Update Info!";
    static constexpr const char* kEnglishQuestion =
        "Do you want to get new infos about the minigames and features automatically?";
    // ISO-8859-1: 0xFC is the u with diaeresis.
    static constexpr const char* kGermanQuestion = "Willst Du automatisch \xFC"
                                                   "ber neue Minigames und Features informiert werden?";

    // The accepted values of the options, as their errors and the help name them.
    static constexpr double kMaxFixedStep = 3600.0;
    static constexpr const char* kFixedStepRange = "a number of seconds above 0 and at most 3600";
    static constexpr const char* kFramesRange = "a whole number from 1 to 4294967295";
    static constexpr const char* kUsage =
        "Usage: throwline [options] [words for the game's command line]\n"
        "\n"
        "Options:\n"
        "  --headless            no window; the engine console writes to standard output and reads\n"
        "                        typed commands from standard input\n"
        "  --fixed-step SECONDS  every frame advances the clock by SECONDS (above 0, at most 3600), and\n"
        "                        frames run as fast as the machine allows; without it the game runs in real time\n"
        "  --frames N            run exactly N frames (1 to 4294967295), then shut down\n"
        "  --input-script FILE   play scripted keyboard, mouse and pad input from FILE\n"
        "  --screenshot FILE     with --frames: write the last frame to FILE as a PNG, then shut down\n"
        "  -h, --help            print this help and exit\n"
        "Every other word goes to the game's own command line (for example -location <game type>).\n"
        "\n"
        "Exit statuses:\n"
        "  0    after a normal run, and after this help\n"
        "  2    a bad option or input script; nothing was read or written\n"
        "  255  the start failed; the reason is printed on standard error\n";

    // The executable's own options; every other word belongs to the game's command line.
    struct Options {
        // --help or -h: print kUsage and stop, before anything is read or written.
        bool help = false;
        bool headless = false;
        // Seconds per frame; 0 runs in real time.
        float fixedStep = 0.0f;
        // Frames to run; 0 runs until told to quit.
        unsigned int frames = 0;
        std::string inputScript;
        // Written after the last frame; needs frames.
        std::string screenshot;
        // The remaining words joined by single blanks.
        std::string commandLine;
    };

    // False, with a one-line reason, for an option without its value or with a bad one. A help option ends
    // the reading.
    static bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

    // Start-up, main loop and shutdown. 0 after a normal run, -1 when the engine plug-in, the module
    // registration or the application's initialisation failed; everything started is taken down first.
    static int Run(const std::string& commandLine, DWORD updaterTimeoutMs = kUpdaterTimeoutMs);

    // Asks once whether the game may look for updates, stores the answer and on yes runs the updater, waiting
    // for it at most the timeout.
    static void AskUpdateQuestion(DWORD updaterTimeoutMs = kUpdaterTimeoutMs);

private:
    static void StartUpdater(DWORD timeoutMs);
    static bool RegisterModules();
    static void UnregisterModules();
    // What a failed start had begun, taken down in shutdown order.
    static void TakeDown(bool modulesRegistered, bool physicsStarted, bool enginePluginLoaded);
    static void InstallQuitSignalHandlers();
};

} // namespace QL
