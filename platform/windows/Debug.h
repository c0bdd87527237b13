#pragma once

#include <platform/windows/WinTypes.h>

#include <string>
#include <vector>

// The debugger is the process's tracer (TracerPid in /proc/self/status).
BOOL IsDebuggerPresent();
// SIGTRAP when a debugger is attached; nothing otherwise (an unattended SIGTRAP would end the game).
void DebugBreak();
// Written to stderr while a debugger is attached; the most recent texts are kept for tests.
void OutputDebugStringA(LPCSTR text);

std::vector<std::string> GetDebugOutputRecords();
void ClearDebugOutputRecords();
