#include <platform/engineplugin/VisionEnginePlugin_cl.h>

#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/engineplugin/VPostProcessingManager.h>
#include <platform/engineplugin/VScriptResourceManager.h>

namespace {
const VisStaticPluginRegistration_cl g_registration("VisionEnginePlugin", &GetEnginePlugin_VisionEnginePlugin);
}

VisionEnginePlugin_cl& VisionEnginePlugin_cl::GetInstance() {
    static VisionEnginePlugin_cl plugin;
    return plugin;
}

void VisionEnginePlugin_cl::InitEnginePlugin() {
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    if (!VScriptResourceManager::GlobalManager().OneTimeInit())
        Vision::GetError().SystemMessage("VisionEnginePlugin: the script manager could not be started.");
    VPostProcessingManager::GlobalManager().OneTimeInit();
}

void VisionEnginePlugin_cl::DeInitEnginePlugin() {
    if (!m_bInitialized)
        return;
    m_bInitialized = false;
    VPostProcessingManager::GlobalManager().OneTimeDeInit();
    VScriptResourceManager::GlobalManager().OneTimeDeInit();
}

IVisPlugin_cl* GetEnginePlugin_VisionEnginePlugin() { return &VisionEnginePlugin_cl::GetInstance(); }
