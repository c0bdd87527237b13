/*
 * Keeps one process-wide log state and writes text to the console, the log file and standard
 * error, each of which stays silent until its flag is set. The Format functions only build
 * strings; a caller passes the result to the Write functions it wants. Start empties the file, and
 * WriteFile then appends to it. ShowAssertionBox uses the same assert block as its text and blocks
 * until the user answers.
 */
#include "game/support/LogFile.h"

#include "game/support/DateTime.h"

#include <platform/windows/MessageBox.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace QL {

namespace {

// An empty path means that none has been chosen yet; GetPath fills it on first use.
struct LogState {
    std::string path;
    bool consoleOpen = false;
    bool fileLoggingOn = false;
    bool debuggerOutputOn = false;
};

// Built on first use, so code that logs during static initialization finds a finished state.
LogState& State() {
    static LogState state;
    return state;
}

// On a POSIX file system a back-slash is an ordinary name character, so "logs\Logfile.txt" would
// otherwise name one file in the working folder. The stored path keeps its back-slashes; only the
// opened name is converted.
std::string HostPath(std::string path) {
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// The message line is written even for an empty message, so the block keeps the same number of
// lines unless an argument contains line feeds.
std::string FormatBlock(const char* firstLine, const char* lastLine, const std::string& expression,
                        const std::string& file, int line, const std::string& function, const std::string& message) {
    return std::string(firstLine) + "\n" + "message: " + message + "\n" + "file: " + file + "(" + std::to_string(line) +
           ")\n" + "expression (" + expression + ") failed in function " + function + "\n" + lastLine;
}

const char* const kAssertFirst = "--- ASSERT ---";
const char* const kVerifyFirst = "--- VERIFY ---";
const char* const kWarningFirst = "--- WARNING ---";
// The closing rules are as wide as the headings above: the short one matches ASSERT and VERIFY,
// the long one WARNING, which has one letter more.
const char* const kShortRule = "--------------";
const char* const kLongRule = "---------------";

std::string LinePrefix(bool withTime) { return withTime ? DateTime(true).Format("%H:%M:%S | ") : "\t"; }

// Prints the stored path without filling it in, so callers must make sure that GetPath has run.
// Start calls it first, and OpenConsole comes here only after Start.
void WriteActiveNotice() { std::cout << "LogFile active:\n" << State().path << "\n" << std::flush; }

// Linux reports the process id of the tracer here, and 0 when there is none. The offset 10 is the
// length of "TracerPid:", and atoi skips the blank that follows. A status file that cannot be read
// counts as no debugger.
bool IsDebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 10, "TracerPid:") == 0)
            return std::atoi(line.c_str() + 10) != 0;
    return false;
}

} // namespace

namespace LogFile {

// The default is fixed at the first call, so a later change of the working folder does not move
// the log. If the folder cannot be determined, "./" is used. The returned reference shows later
// SetPath calls.
const std::string& GetPath() {
    if (State().path.empty()) {
        std::error_code error;
        std::string folder = std::filesystem::current_path(error).string();
        SetPath(folder.empty() ? std::string("./") : folder + "/", "Logfile.txt");
    }
    return State().path;
}

void SetPath(const std::string& folder, const std::string& fileName) {
    // No folder: the name alone, so the file is found in the working folder rather than at the root.
    std::string path = folder;
    // "logs" and "a.txt" give "logs\a.txt", while "logs/" and "a.txt" give "logs/a.txt".
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += "\\";
    State().path = path + fileName;
}

// Opening with "wb" creates or truncates the file. Logging is switched on even if that fails, and
// WriteFile tries to open the file again for each text.
void Start() {
    std::FILE* file = std::fopen(HostPath(GetPath()).c_str(), "wb");
    if (file)
        std::fclose(file);
    if (State().consoleOpen)
        WriteActiveNotice();
    State().fileLoggingOn = true;
}

// The notice appears once both the console and file logging are on, printed by whichever of Start
// and OpenConsole comes second.
bool OpenConsole() {
    // A Linux process already has its standard streams; the C++ streams stay in step with them.
    std::ios::sync_with_stdio(true);
    if (State().fileLoggingOn)
        WriteActiveNotice();
    State().consoleOpen = true;
    return true;
}

void EnableDebuggerOutput() { State().debuggerOutputOn = true; }

bool IsConsoleOpen() { return State().consoleOpen; }
bool IsFileLoggingOn() { return State().fileLoggingOn; }
bool IsDebuggerOutputOn() { return State().debuggerOutputOn; }

void WriteConsole(const std::string& text) {
    if (State().consoleOpen)
        std::cout << text << std::flush;
}

// Opens, appends and closes for each text, so what was written has left the process's buffers
// before a later abort. A file that cannot be opened drops the text silently. After a SetPath the
// next text goes to the new path.
void WriteFile(const std::string& text) {
    if (!State().fileLoggingOn)
        return;
    std::FILE* file = std::fopen(HostPath(GetPath()).c_str(), "ab");
    if (!file)
        return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

void WriteDebugger(const std::string& text) {
    // Without a debugger channel on this platform, the debugger's view is standard error.
    if (State().debuggerOutputOn)
        std::cerr << text << std::flush;
}

std::string FormatLine(const std::string& text, bool withTime) { return LinePrefix(withTime) + text + "\n"; }

std::string FormatAssert(const std::string& expression, const std::string& file, int line, const std::string& function,
                         const std::string& message) {
    return FormatBlock(kAssertFirst, kShortRule, expression, file, line, function, message);
}

std::string FormatVerify(const std::string& expression, const std::string& file, int line, const std::string& function,
                         const std::string& message) {
    return FormatBlock(kVerifyFirst, kShortRule, expression, file, line, function, message);
}

std::string FormatWarning(const std::string& expression, const std::string& file, int line, const std::string& function,
                          const std::string& message) {
    return FormatBlock(kWarningFirst, kLongRule, expression, file, line, function, message);
}

// The prefix stands only before the first line of the block; the lines after it start at the
// margin.
std::string FormatAssertLine(const std::string& expression, const std::string& file, int line,
                             const std::string& function, bool withTime) {
    return LinePrefix(withTime) + FormatAssert(expression, file, line, function, "");
}

std::string FormatVerifyLine(const std::string& expression, const std::string& file, int line,
                             const std::string& function, bool withTime) {
    return LinePrefix(withTime) + FormatVerify(expression, file, line, function, "");
}

std::string FormatWarningLine(const std::string& expression, const std::string& file, int line,
                              const std::string& function, bool withTime) {
    return LinePrefix(withTime) + FormatWarning(expression, file, line, function, "");
}

} // namespace LogFile

void ShowAssertionBox(const std::string& expression, const std::string& file, int line, const std::string& function,
                      const std::string& message) {
    std::string text = LogFile::FormatAssert(expression, file, line, function, message) + "\n\n";
    for (int i = 0; i < 30; ++i)
        text += "-*";
    text += "\n";
    text += "Press [Abort] to quit the application.\n";
    text += "Press [Retry] to debug the application.\n";
    text += "Press [Ignore] to continue execution (even if it may crash).";

    // MB_DEFBUTTON2 preselects the second button, Retry.
    int answer =
        MessageBoxA(nullptr, text.c_str(), "Assertion failed!", MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_DEFBUTTON2);
    switch (answer) {
    case IDABORT:
        std::abort();
    case IDRETRY:
        // Without a tracer, the default action of SIGTRAP would end the process, so Retry simply
        // goes on in that case.
        if (IsDebuggerAttached())
            std::raise(SIGTRAP);
        break;
    case IDIGNORE:
        MessageBoxA(
            nullptr,
            "You are Ignoring a failed assertion.\nThis may result in undefined behavior!\nYou have been warned.",
            "Warning", MB_ICONWARNING);
        break;
    default:
        break;
    }
}

} // namespace QL
