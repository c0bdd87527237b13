#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The engine log: one line per plug-in load and unload, module registration and unregistration,
// engine initialisation and de-initialisation, fatal error, system message and shown report entry.
// Lines are kept for tests and, once a log file is set, also appended to it.
class VisEngineLog_cl {
public:
    VisEngineLog_cl() = default;
    VisEngineLog_cl(const VisEngineLog_cl&) = delete;
    VisEngineLog_cl& operator=(const VisEngineLog_cl&) = delete;
    ~VisEngineLog_cl();

    void AddLine(const std::string& line);

    void LogEngineInit();
    void LogEngineDeInit();
    void LogPluginLoaded(const char* szName);
    void LogPluginLoadFailed(const char* szName);
    void LogPluginUnloaded(const char* szName);
    // For plug-ins initialised directly rather than through the plug-in manager.
    void LogPluginInitialised(const char* szName);
    void LogPluginDeInitialised(const char* szName);
    // For the type and action managers.
    void LogModuleRegistered(const char* szName);
    void LogModuleUnregistered(const char* szName);

    // Writes the lines kept so far to the file (truncated first), then every later line. An empty
    // path closes the file. False when the file cannot be opened.
    bool SetLogFile(const std::string& path);

    const std::vector<std::string>& GetLines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

private:
    void WriteToFile(const std::string& line);

    std::vector<std::string> m_lines;
    std::FILE* m_pFile = nullptr;
};

namespace Vision {
VisEngineLog_cl& GetEngineLog();
extern VisEngineLog_cl& EngineLog;
} // namespace Vision
