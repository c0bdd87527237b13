#pragma once

#include <string>
#include <vector>

class IVisPlugin_cl;

// Knows the engine plug-ins linked into the program by name (see VisStaticPluginRegistration_cl) and
// loads them. Setting the environment variable TL_FAIL_PLUGIN_LOAD to a plug-in's name makes loading
// that plug-in fail, as if it were missing.
class VisPluginManager_cl {
public:
    using GetPluginFunction = IVisPlugin_cl* (*)();

    VisPluginManager_cl() = default;
    VisPluginManager_cl(const VisPluginManager_cl&) = delete;
    VisPluginManager_cl& operator=(const VisPluginManager_cl&) = delete;

    // The first registration of a name wins. The function is called only when the plug-in is loaded,
    // so it may return an object another static initialiser has not built yet.
    void RegisterStaticPlugin(const char* szName, GetPluginFunction getPlugin);

    // True when the plug-in is loaded; the first load runs its InitEnginePlugin. False, with nothing
    // initialised, for an unknown name or the name in TL_FAIL_PLUGIN_LOAD.
    bool LoadEnginePlugin(const char* szName);
    // Runs DeInitEnginePlugin when the plug-in is loaded (then true), else does nothing (false).
    bool UnloadEnginePlugin(const char* szName);

    bool IsEnginePluginLoaded(const char* szName) const;
    bool IsEnginePluginKnown(const char* szName) const;
    // The plug-in object while it is loaded, else null.
    IVisPlugin_cl* GetLoadedEnginePlugin(const char* szName) const;

private:
    struct Entry {
        std::string m_name;
        GetPluginFunction m_getPlugin;
        IVisPlugin_cl* m_pLoaded;
    };

    Entry* Find(const char* szName);
    const Entry* Find(const char* szName) const;

    std::vector<Entry> m_entries;
};

// A static object of this type makes a linked-in plug-in known by name before main runs.
class VisStaticPluginRegistration_cl {
public:
    VisStaticPluginRegistration_cl(const char* szName, VisPluginManager_cl::GetPluginFunction getPlugin);
};

namespace Vision {
VisPluginManager_cl& GetPlugins();
extern VisPluginManager_cl& Plugins;
} // namespace Vision
