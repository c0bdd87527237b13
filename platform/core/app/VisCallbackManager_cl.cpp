#include <platform/core/app/VisCallbackManager_cl.h>

// Never destroyed, so handlers living in other statics may deregister at any point of the exit.
VisCallbackManager_cl& Vision::GetCallbacks() {
    static VisCallbackManager_cl* pCallbacks = new VisCallbackManager_cl();
    return *pCallbacks;
}

namespace Vision {
VisCallbackManager_cl& Callbacks = GetCallbacks();
} // namespace Vision
