#include <platform/base/VisionBase.h>

#include <platform/base/VActionManager.h>
#include <platform/base/VFileStreamManager.h>
#include <platform/base/VTypeManager.h>

namespace Vision {

// Function-local statics: registrations run from static initialisers of any translation unit.
VTypeManager& GetTypeManager() {
    static VTypeManager s_typeManager;
    return s_typeManager;
}

VActionManager& GetActionManager() {
    static VActionManager s_actionManager;
    return s_actionManager;
}

namespace {
// Constant-initialised, so a hook set from any static initialiser survives.
ModuleEventHook g_pModuleEventHook = nullptr;
} // namespace

void SetModuleEventHook(ModuleEventHook pHook) { g_pModuleEventHook = pHook; }

void NotifyModuleEvent(const VModule& module, ModuleManagerKind eManager, bool bRegistered) {
    if (g_pModuleEventHook)
        g_pModuleEventHook(module, eManager, bRegistered);
}

IVFileStreamManager& GetFileStreamManager() {
    // Never destroyed: streams and data directories stay usable from other objects' exit-time destructors.
    static IVFileStreamManager* s_pManager = new VFileStreamManager();
    return *s_pManager;
}

namespace {
LogLineHook g_pLogLineHook = nullptr;
} // namespace

void SetLogLineHook(LogLineHook pHook) { g_pLogLineHook = pHook; }

void LogLine(const std::string& line) {
    if (g_pLogLineHook)
        g_pLogLineHook(line);
}

bool RegisterModule(VModule* module) { return GetTypeManager().RegisterModule(module); }

bool UnregisterModule(VModule* module) { return GetTypeManager().UnregisterModule(module); }

} // namespace Vision
