#include <platform/engineplugin/IVScriptManager.h>

#include <platform/engineplugin/VScriptResourceManager.h>

// Never destroyed, so handlers may deregister at any point of the exit.
VisCallback_cl& IVScriptManager::OnError = *new VisCallback_cl();
VisCallback_cl& IVScriptManager::OnDebugEvent = *new VisCallback_cl();

IVScriptManager* Vision::GetScriptManager() {
    VScriptResourceManager& manager = VScriptResourceManager::GlobalManager();
    return manager.IsInitialized() ? &manager : nullptr;
}
