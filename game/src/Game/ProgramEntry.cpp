/*
 * Takes the program from its command-line words to a finished run. ParseOptions sorts the words
 * into options and a remaining command line. Run sets up the save folders, update question, ad
 * session, engine plug-in, physics and modules in that order, then loops the application until it
 * reports the end. A failed start goes through TakeDown, whose flags tell how far the start got,
 * and returns -1; a normal end undoes the steps in Run itself and returns 0.
 */
#include "Game/ProgramEntry.h"

#include "Game/GameApplication.h"
#include "Game/States/TL_AdManager.h"
#include "Game/TL_Modules.h"
#include "game/support/CommandLine.h"
#include "game/support/ProblemReporter.h"
#include "settings/localization/Localization.h"
#include "settings/localization/RegistryText.h"
#include "settings/saves/SaveGameManager.h"

#include <platform/base/VActionManager.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/physics/vPhysXPlugin_cl.h>
#include <platform/windows/Handles.h>
#include <platform/windows/MessageBox.h>
#include <platform/windows/Registry.h>
#include <platform/windows/Shell.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace QL {

namespace {

void OnQuitSignal(int) {
    // Only async-signal-safe calls: a second signal ends the process with the default action.
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigaction(SIGINT, &defaultAction, nullptr);
    sigaction(SIGTERM, &defaultAction, nullptr);
    sigaction(SIGHUP, &defaultAction, nullptr);
    VisionApp_cl::RequestQuit();
}

// Accepts a finite number above 0 and up to kMaxFixedStep that fills the whole word. strtod alone
// would also take "inf", "nan" or the front of "0.5x", hence the tests of the end pointer, errno
// and finiteness.
bool ParseSeconds(const char* text, float& value) {
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(parsed) || parsed <= 0.0 ||
        parsed > ProgramEntry::kMaxFixedStep)
        return false;
    value = static_cast<float>(parsed);
    // Narrowing to float can turn a tiny double into zero: "1e-60" passes the tests above, becomes
    // 0.0f and is refused here, after value has been overwritten.
    return value > 0.0f;
}

bool ParseFrames(const char* text, unsigned int& value) {
    // strtoull skips leading blanks and accepts a sign, negating in unsigned arithmetic: with 64
    // bits "-18446744073709551615" would come back as 1. Asking for a digit first shuts this out,
    // and the empty word too.
    if (*text < '0' || *text > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (*end != '\0' || errno != 0 || parsed < 1 || parsed > 0xFFFFFFFFull)
        return false;
    value = static_cast<unsigned int>(parsed);
    return true;
}

} // namespace

// Stops at the first bad word with false and a text in error; options then holds what was read so
// far. For example, "--frames 60 a --headless b" gives frames 60, headless set and "a b" as
// commandLine. A repeated option overwrites its earlier value.
bool ProgramEntry::ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    options = Options();
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const char* wanted = word == "--fixed-step"     ? kFixedStepRange
                             : word == "--frames"       ? kFramesRange
                             : word == "--input-script" ? "a file name"
                             : word == "--screenshot"   ? "a file name"
                                                        : nullptr;
        // One check for all options that take a value, so that each argv[++i] below stays inside
        // argv. The next word is taken whatever it looks like: "--input-script --headless" names a
        // file "--headless".
        if (wanted && i + 1 >= argc) {
            error = word + " needs " + wanted;
            return false;
        }
        // Ends the parse at once: later words are not looked at, and the --screenshot check after
        // the loop is skipped.
        if (word == "--help" || word == "-h") {
            options.help = true;
            return true;
        } else if (word == "--headless") {
            options.headless = true;
        } else if (word == "--fixed-step") {
            if (!ParseSeconds(argv[++i], options.fixedStep)) {
                error = word + " needs " + wanted + ", not '" + argv[i] + "'";
                return false;
            }
        } else if (word == "--frames") {
            if (!ParseFrames(argv[++i], options.frames)) {
                error = word + " needs " + wanted + ", not '" + argv[i] + "'";
                return false;
            }
        } else if (word == "--input-script") {
            options.inputScript = argv[++i];
            if (options.inputScript.empty()) {
                error = word + " needs " + wanted;
                return false;
            }
        } else if (word == "--screenshot") {
            options.screenshot = argv[++i];
            if (options.screenshot.empty()) {
                error = word + " needs " + wanted;
                return false;
            }
        } else {
            if (!options.commandLine.empty())
                options.commandLine += ' ';
            options.commandLine += word;
        }
    }
    // ParseFrames refuses 0, so 0 here means that --frames was not given. The check waits for the
    // end of the loop because the two options may come in either order.
    if (!options.screenshot.empty() && options.frames == 0) {
        error = "--screenshot needs --frames";
        return false;
    }
    return true;
}

void ProgramEntry::AskUpdateQuestion(DWORD updaterTimeoutMs) {
    HKEY key = nullptr;
    // Without the key both values count as empty, and nothing is stored: the application creates the key later.
    if (RegOpenKeyA(HKEY_CURRENT_USER, Localization::kRegistryKeyPath, &key) != ERROR_SUCCESS)
        key = nullptr;
    const std::string language = RegistryText::Read(key, "Language");
    const std::string autoUpdateCheck = RegistryText::Read(key, "AutoUpdateCheck");
    // Any stored answer, "0" as well as "1", skips both the question and the updater.
    if (autoUpdateCheck.empty()) {
        const char* question = language == "de" ? kGermanQuestion : kEnglishQuestion;
        if (MessageBoxA(nullptr, question, kUpdateCaption, MB_ICONQUESTION | MB_YESNO) == IDYES) {
            RegistryText::Write(key, "AutoUpdateCheck", "1");
            StartUpdater(updaterTimeoutMs);
        } else {
            RegistryText::Write(key, "AutoUpdateCheck", "0");
        }
    }
    if (key)
        RegCloseKey(key);
}

void ProgramEntry::StartUpdater(DWORD timeoutMs) {
    // A direct start with an argument vector: no shell and no search, only "updater/updater.exe".
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    // Makes ShellExecuteExA hand back the process handle, which the wait below needs and this
    // function must close.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = nullptr;
    info.lpFile = "updater.exe";
    info.lpParameters = "-checkforupdates";
    info.lpDirectory = "updater";
    info.nShow = SW_SHOW;
    if (!ShellExecuteExA(&info) || !info.hProcess) {
        Vision::GetError().SystemMessage("The updater could not be started (error %u).", GetLastError());
        return;
    }
    // An updater still running at the timeout is left running.
    WaitForSingleObject(info.hProcess, timeoutMs);
    CloseHandle(info.hProcess);
}

bool ProgramEntry::RegisterModules() {
    VTypeManager& types = Vision::GetTypeManager();
    // Every registration is attempted.
    bool registered = types.RegisterModule(&g_qlBaseModule);
    // The call stands left of && so that it runs even after an earlier failure; with registered
    // first, a false would skip the remaining modules.
    registered = types.RegisterModule(&g_qlAuxiliaryModule) && registered;
    registered = types.RegisterModule(&g_tlSerializeModule) && registered;
    registered = Vision::GetActionManager().RegisterModule(&g_tlActionsModule) && registered;
    return registered;
}

void ProgramEntry::UnregisterModules() {
    // Undoes RegisterModules backwards, so the actions module, registered last, goes first.
    Vision::GetActionManager().UnregisterModule(&g_tlActionsModule);
    VTypeManager& types = Vision::GetTypeManager();
    types.UnregisterModule(&g_tlSerializeModule);
    types.UnregisterModule(&g_qlAuxiliaryModule);
    types.UnregisterModule(&g_qlBaseModule);
}

// Cleans up after a failed start. Each flag guards a step that may not have been reached; the
// three DestroyInstance calls run in every case.
void ProgramEntry::TakeDown(bool modulesRegistered, bool physicsStarted, bool enginePluginLoaded) {
    // Its worker is joined before anything it could still read goes.
    TL_AdManager::DestroyInstance();
    if (modulesRegistered)
        UnregisterModules();
    if (physicsStarted)
        GetEnginePlugin_vPhysX()->DeInitEnginePlugin();
    if (enginePluginLoaded)
        Vision::GetPlugins().UnloadEnginePlugin(kEnginePlugin);
    SaveGameManager::DestroyInstance();
    CommandLine::DestroyInstance();
}

void ProgramEntry::InstallQuitSignalHandlers() {
    // The zeroed flags leave SA_RESTART off, so a blocking system call interrupted by one of these
    // signals can return early with EINTR.
    struct sigaction action = {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A closed terminal ends the run as a quit does, with the shutdown order and the saves.
    sigaction(SIGHUP, &action, nullptr);
}

int ProgramEntry::Run(const std::string& commandLine, DWORD updaterTimeoutMs) {
    VisError_cl& error = Vision::GetError();
    error.SetReportStatus(0);

    SaveGameManager* saveGames = SaveGameManager::GetInstance();
    saveGames->SetBaseFolder(kBaseFolder);
    saveGames->SetSaveFolder("save");
    saveGames->SetCacheFolder("cache");
    saveGames->SetScreenshotFolder("screenshot");

    AskUpdateQuestion(updaterTimeoutMs);
    TL_AdManager::GetInstance()->StartSession();

    if (!Vision::GetPlugins().LoadEnginePlugin(kEnginePlugin)) {
        error.FatalError("Could not load plugin (VisionEnginePlugin.vPlugin)");
        TakeDown(false, false, false);
        return -1;
    }

    IVisPlugin_cl* physicsPlugin = GetEnginePlugin_vPhysX();
    physicsPlugin->InitEnginePlugin();

    if (!RegisterModules()) {
        error.FatalError("Error registering modules.");
        // RegisterModules tries every module, so some may be registered although it returned
        // false. The first flag is therefore true, and UnregisterModules runs over all of them.
        TakeDown(true, true, true);
        return -1;
    }

    CommandLine::GetInstance()->Parse(commandLine);

    VSmartPtr<GameApplication> application = new GameApplication();
    if (!application->Init()) {
        error.FatalError("Failed to initialize engine.");
        // No dangling application in the engine once the object goes.
        Vision::SetApplication(nullptr);
        // This reference is dropped while modules, physics and engine plug-in are still up;
        // TakeDown removes those next.
        application = nullptr;
        TakeDown(true, true, true);
        return -1;
    }
    // The handlers go in before the report is written: a caller that waits for Report.log may then
    // signal at once, and a quit requested before the first frame ends the loop in the normal order.
    InstallQuitSignalHandlers();
    ProblemReporter::GetInstance().SaveToFile("Application initialization report...");

    while (application->Run()) {
    }

    // The application leaves the engine first; then modules, physics and engine plug-in go in the
    // reverse of their start. The reference to the application object is held until the managers
    // are destroyed.
    application->DeInitEngine();
    UnregisterModules();
    physicsPlugin->DeInitEnginePlugin();
    Vision::GetPlugins().UnloadEnginePlugin(kEnginePlugin);
    TL_AdManager::DestroyInstance();
    SaveGameManager::DestroyInstance();
    CommandLine::DestroyInstance();
    application = nullptr;
    return 0;
}

} // namespace QL
