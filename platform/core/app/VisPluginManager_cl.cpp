/*
 * Maps plug-in names to functions that return the plug-in object, and keeps that object's pointer
 * in the entry while the plug-in is loaded. Static registration objects add the entries through
 * GetPlugins, which builds the manager on first use, however early they run. Loading calls the
 * stored function and then the plug-in's initialisation; a non-null m_pLoaded is what counts as
 * loaded.
 */
#include <platform/core/app/VisPluginManager_cl.h>

#include <platform/core/app/IVisPlugin_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>

#include <cstdlib>

namespace {
// An unset or empty variable forces no failure. The whole value is compared, so it can name one
// plug-in only.
bool IsForcedToFail(const char* szName) {
    const char* szFail = std::getenv("TL_FAIL_PLUGIN_LOAD");
    return szFail && *szFail && std::string(szFail) == szName;
}
} // namespace

void VisPluginManager_cl::RegisterStaticPlugin(const char* szName, GetPluginFunction getPlugin) {
    if (!szName || !*szName || !getPlugin || Find(szName))
        return;
    m_entries.push_back(Entry{szName, getPlugin, nullptr});
}

bool VisPluginManager_cl::LoadEnginePlugin(const char* szName) {
    if (!szName)
        return false;
    Entry* pEntry = Find(szName);
    if (!pEntry || IsForcedToFail(szName)) {
        Vision::GetEngineLog().LogPluginLoadFailed(szName);
        return false;
    }
    if (pEntry->m_pLoaded)
        return true;
    IVisPlugin_cl* pPlugin = pEntry->m_getPlugin();
    if (!pPlugin) {
        Vision::GetEngineLog().LogPluginLoadFailed(szName);
        return false;
    }
    // Marked first, so a load of the same plug-in from inside its initialisation does not repeat it.
    pEntry->m_pLoaded = pPlugin;
    // pEntry is not used from here on: an initialisation that registers another plug-in can make
    // m_entries grow and move its entries.
    pPlugin->InitEnginePlugin();
    Vision::GetEngineLog().LogPluginLoaded(szName);
    return true;
}

bool VisPluginManager_cl::UnloadEnginePlugin(const char* szName) {
    Entry* pEntry = szName ? Find(szName) : nullptr;
    if (!pEntry || !pEntry->m_pLoaded)
        return false;
    IVisPlugin_cl* pPlugin = pEntry->m_pLoaded;
    // Cleared before the de-initialisation, so an unload of the same plug-in from inside it
    // returns false instead of running it twice.
    pEntry->m_pLoaded = nullptr;
    pPlugin->DeInitEnginePlugin();
    Vision::GetEngineLog().LogPluginUnloaded(szName);
    return true;
}

bool VisPluginManager_cl::IsEnginePluginLoaded(const char* szName) const {
    return GetLoadedEnginePlugin(szName) != nullptr;
}

bool VisPluginManager_cl::IsEnginePluginKnown(const char* szName) const { return szName && Find(szName); }

IVisPlugin_cl* VisPluginManager_cl::GetLoadedEnginePlugin(const char* szName) const {
    const Entry* pEntry = szName ? Find(szName) : nullptr;
    return pEntry ? pEntry->m_pLoaded : nullptr;
}

VisPluginManager_cl::Entry* VisPluginManager_cl::Find(const char* szName) {
    for (Entry& entry : m_entries) {
        if (entry.m_name == szName)
            return &entry;
    }
    return nullptr;
}

const VisPluginManager_cl::Entry* VisPluginManager_cl::Find(const char* szName) const {
    // Casting const away lets both versions share one search; that search changes nothing in the
    // manager.
    return const_cast<VisPluginManager_cl*>(this)->Find(szName);
}

VisStaticPluginRegistration_cl::VisStaticPluginRegistration_cl(const char* szName,
                                                               VisPluginManager_cl::GetPluginFunction getPlugin) {
    Vision::GetPlugins().RegisterStaticPlugin(szName, getPlugin);
}

VisPluginManager_cl& Vision::GetPlugins() {
    static VisPluginManager_cl* pPlugins = new VisPluginManager_cl();
    return *pPlugins;
}

namespace Vision {
VisPluginManager_cl& Plugins = GetPlugins();
} // namespace Vision
