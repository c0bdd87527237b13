/*
 * Registers the modules and starts the plug-in host once, and undoes both at shutdown;
 * m_initialized turns repeated calls into no-ops.
 */
#include "Game/TL_vPlugin.h"

#include "Game/PluginHost.h"
#include "Game/TL_Modules.h"

#include <platform/base/VisionBase.h>
#include <platform/core/app/VisError_cl.h>

namespace QL {

TL_vPlugin g_tlvPlugin;

void TL_vPlugin::InitEnginePlugin() {
    if (m_initialized)
        return;
    Vision::GetError().SystemMessage("TL_vPlugin::InitEnginePlugin()");
    // Set before the work below, so a nested call returns at once.
    m_initialized = true;
    const bool serializeRegistered = Vision::RegisterModule(&g_tlSerializeModule);
    // Registered in its own statement, so it is attempted even if the first registration failed.
    const bool auxiliaryRegistered = Vision::RegisterModule(&g_qlAuxiliaryModule);
    if (!serializeRegistered || !auxiliaryRegistered)
        Vision::GetError().FatalError("TL_vPlugin: Error registering modules.");
    PluginHost::GetInstance()->Init();
}

void TL_vPlugin::DeInitEnginePlugin() {
    if (!m_initialized)
        return;
    Vision::GetError().SystemMessage("TL_vPlugin::DeInitEnginePlugin()");
    m_initialized = false;
    // The host shuts down while the modules are still registered.
    PluginHost::GetInstance()->DeInit();
    PluginHost::DestroyInstance();
    Vision::UnregisterModule(&g_tlSerializeModule);
    Vision::UnregisterModule(&g_qlAuxiliaryModule);
}

const char* TL_vPlugin::GetPluginName() { return "TL_vPlugin"; }

} // namespace QL

// Both exported names return the same static object, so callers must not delete it.
extern "C" IVisPlugin_cl* GetEnginePlugin() { return &QL::g_tlvPlugin; }
extern "C" IVisPlugin_cl* GetEnginePlugin_TL_vPlugin() { return &QL::g_tlvPlugin; }
