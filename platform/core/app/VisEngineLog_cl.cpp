/*
 * Collects log lines in memory and mirrors them to an optional file. The Log functions add a fixed
 * prefix and go through AddLine, as do the two hooks that bring in module events and lines from
 * the base layer. GetEngineLog creates the log on first use, so a hook may fire before the
 * EngineLog reference is bound.
 */
#include <platform/core/app/VisEngineLog_cl.h>

#include <platform/base/VModule.h>
#include <platform/base/VisionBase.h>

namespace {
// Type modules and action modules are logged alike: "Module registered: <name>".
void LogModuleEvent(const VModule& module, Vision::ModuleManagerKind, bool bRegistered) {
    if (bRegistered)
        Vision::GetEngineLog().LogModuleRegistered(module.GetName());
    else
        Vision::GetEngineLog().LogModuleUnregistered(module.GetName());
}

void LogBaseLine(const std::string& line) { Vision::GetEngineLog().AddLine(line); }

// The comma expression calls the setter and then yields true, so initialising this constant is
// what installs the hook.
const bool s_bModuleHookInstalled = (Vision::SetModuleEventHook(&LogModuleEvent), true);
const bool s_bLogHookInstalled = (Vision::SetLogLineHook(&LogBaseLine), true);
} // namespace

VisEngineLog_cl::~VisEngineLog_cl() { SetLogFile(std::string()); }

void VisEngineLog_cl::AddLine(const std::string& line) {
    // Kept in memory whether or not a file is open, so a file set later still receives the line.
    m_lines.push_back(line);
    WriteToFile(line);
}

void VisEngineLog_cl::LogEngineInit() { AddLine("Engine initialised"); }
void VisEngineLog_cl::LogEngineDeInit() { AddLine("Engine de-initialised"); }
void VisEngineLog_cl::LogPluginLoaded(const char* szName) { AddLine(std::string("Plugin loaded: ") + szName); }
void VisEngineLog_cl::LogPluginLoadFailed(const char* szName) { AddLine(std::string("Plugin load failed: ") + szName); }
void VisEngineLog_cl::LogPluginUnloaded(const char* szName) { AddLine(std::string("Plugin unloaded: ") + szName); }
void VisEngineLog_cl::LogPluginInitialised(const char* szName) {
    AddLine(std::string("Plugin initialised: ") + szName);
}
void VisEngineLog_cl::LogPluginDeInitialised(const char* szName) {
    AddLine(std::string("Plugin de-initialised: ") + szName);
}
void VisEngineLog_cl::LogModuleRegistered(const char* szName) { AddLine(std::string("Module registered: ") + szName); }
void VisEngineLog_cl::LogModuleUnregistered(const char* szName) {
    AddLine(std::string("Module unregistered: ") + szName);
}

bool VisEngineLog_cl::SetLogFile(const std::string& path) {
    // The old file is closed before the new path is tried, so after a failed open no file is set
    // and lines go on collecting in memory only.
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    if (path.empty())
        return true;
    m_pFile = std::fopen(path.c_str(), "w");
    if (!m_pFile)
        return false;
    // Replays what m_lines holds now; lines dropped by Clear before this call do not reach the new
    // file.
    for (const std::string& line : m_lines)
        WriteToFile(line);
    return true;
}

void VisEngineLog_cl::WriteToFile(const std::string& line) {
    if (!m_pFile)
        return;
    std::fwrite(line.data(), 1, line.size(), m_pFile);
    std::fputc('\n', m_pFile);
    // Flushed per line so the log survives an abnormal end of the process.
    std::fflush(m_pFile);
}

VisEngineLog_cl& Vision::GetEngineLog() {
    static VisEngineLog_cl* pLog = new VisEngineLog_cl();
    return *pLog;
}

namespace Vision {
VisEngineLog_cl& EngineLog = GetEngineLog();
} // namespace Vision
