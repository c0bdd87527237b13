#pragma once

#include <string>

namespace QL {

// The framework's text log "Logfile.txt", mirrored to the console and the debugger on request. Dormant
// until someone calls Start; the flags only ever switch on. Main thread only.
namespace LogFile {

// The log's path; when none is set, the current working folder and "Logfile.txt".
const std::string& GetPath();
// folder, then "\" unless the folder already ends with a separator, then the name. Back-slashes are
// taken as folder separators when the file is opened.
void SetPath(const std::string& folder, const std::string& fileName);

// Empties the file and switches file logging on.
void Start();
bool OpenConsole();
void EnableDebuggerOutput();

bool IsConsoleOpen();
bool IsFileLoggingOn();
bool IsDebuggerOutputOn();

void WriteConsole(const std::string& text);
void WriteFile(const std::string& text);
void WriteDebugger(const std::string& text);

// The time "%H:%M:%S | " when withTime is set, else a tab; then the text and a line feed.
std::string FormatLine(const std::string& text, bool withTime);

std::string FormatAssert(const std::string& expression, const std::string& file, int line, const std::string& function,
                         const std::string& message);
std::string FormatVerify(const std::string& expression, const std::string& file, int line, const std::string& function,
                         const std::string& message);
std::string FormatWarning(const std::string& expression, const std::string& file, int line, const std::string& function,
                          const std::string& message);

// The log-line prefix and the block with an empty message, without a final line end.
std::string FormatAssertLine(const std::string& expression, const std::string& file, int line,
                             const std::string& function, bool withTime);
std::string FormatVerifyLine(const std::string& expression, const std::string& file, int line,
                             const std::string& function, bool withTime);
std::string FormatWarningLine(const std::string& expression, const std::string& file, int line,
                              const std::string& function, bool withTime);

} // namespace LogFile

// The modal Abort/Retry/Ignore box of a failed assertion. Abort ends the process (SIGABRT); Retry breaks
// into an attached debugger; Ignore warns once more; then execution goes on.
void ShowAssertionBox(const std::string& expression, const std::string& file, int line, const std::string& function,
                      const std::string& message);

} // namespace QL
