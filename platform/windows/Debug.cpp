/*
 * Answers debugger queries from the kernel's process status and keeps a bounded, mutex-guarded
 * list of debug texts. A text is recorded whether or not a debugger is attached; the tracer check
 * only decides about stderr and the trap signal.
 */
#include <platform/windows/Debug.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace {

const size_t kMaxRecords = 256;

struct Records {
    std::mutex mutex;
    std::vector<std::string> texts;
};

Records& GetRecords() {
    static Records records;
    return records;
}

} // namespace

BOOL IsDebuggerPresent() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The prefix is 10 characters long and strtol skips the tab after it: a tracer id of 0
        // gives FALSE, 1234 gives TRUE.
        if (line.compare(0, 10, "TracerPid:") == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0 ? TRUE : FALSE;
    }
    return FALSE;
}

void DebugBreak() {
    if (IsDebuggerPresent())
        std::raise(SIGTRAP);
}

void OutputDebugStringA(LPCSTR text) {
    if (!text)
        return;
    {
        Records& records = GetRecords();
        std::lock_guard<std::mutex> lock(records.mutex);
        // With 256 texts held, the oldest is dropped before the next is added.
        if (records.texts.size() == kMaxRecords)
            records.texts.erase(records.texts.begin());
        records.texts.emplace_back(text);
    }
    if (IsDebuggerPresent())
        std::fputs(text, stderr);
}

std::vector<std::string> GetDebugOutputRecords() {
    Records& records = GetRecords();
    std::lock_guard<std::mutex> lock(records.mutex);
    return records.texts;
}

void ClearDebugOutputRecords() {
    Records& records = GetRecords();
    std::lock_guard<std::mutex> lock(records.mutex);
    records.texts.clear();
}
