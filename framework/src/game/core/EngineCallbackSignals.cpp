/*
 * Compares the sender's address with the engine's callback objects and fires the matching signal,
 * for both the application object and the plug-in bridge. Signal handlers run before the function
 * returns.
 */
#include "game/core/EngineCallbackSignals.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/core/app/VisCallbackManager_cl.h>

namespace QL {

bool FireEngineCallbackSignal(SignalRegistry& registry, const VisCallback_cl* sender) {
    VisCallbackManager_cl& callbacks = Vision::GetCallbacks();
    if (sender == &callbacks.OnUpdateSceneBegin)
        registry.Fire<void>(Signals::UpdateSceneBegin);
    else if (sender == &callbacks.OnUpdateSceneFinished)
        registry.Fire<void>(Signals::UpdateSceneFinished);
    else if (sender == &callbacks.OnEngineInit)
        registry.Fire<void>(Signals::EngineInit);
    else if (sender == &callbacks.OnEngineDeInitializing)
        registry.Fire<void>(Signals::EngineDeInit);
    else
        return false;
    // Reached only after a signal was fired, so callers can stop here.
    return true;
}

} // namespace QL
