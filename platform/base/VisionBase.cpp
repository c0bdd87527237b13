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

bool RegisterModule(VModule *module) { return GetTypeManager().RegisterModule(module); }

bool UnregisterModule(VModule *module) { return GetTypeManager().UnregisterModule(module); }

} // namespace Vision
