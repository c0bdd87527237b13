#include <platform/base/VisionBase.h>

#include <platform/base/VActionManager.h>
#include <platform/base/VTypeManager.h>

namespace Vision {

// Function-local statics: registrations run from static initialisers of any translation unit.
VTypeManager &GetTypeManager() {
    static VTypeManager s_typeManager;
    return s_typeManager;
}

VActionManager &GetActionManager() {
    static VActionManager s_actionManager;
    return s_actionManager;
}

namespace {
// Constant-initialised, so a hook set from any static initialiser survives.
ModuleEventHook g_pModuleEventHook = nullptr;
} // namespace

void SetModuleEventHook(ModuleEventHook pHook) { g_pModuleEventHook = pHook; }

void NotifyModuleEvent(const VModule &module, ModuleManagerKind eManager, bool bRegistered) {
    if (g_pModuleEventHook)
        g_pModuleEventHook(module, eManager, bRegistered);
}

bool RegisterModule(VModule *module) { return GetTypeManager().RegisterModule(module); }

bool UnregisterModule(VModule *module) { return GetTypeManager().UnregisterModule(module); }

} // namespace Vision
