#pragma once

#include <platform/core/app/VisCallback_cl.h>

// The engine's callbacks, one object per role, living for the whole process.
class VisCallbackManager_cl {
public:
    VisCallbackManager_cl() = default;
    VisCallbackManager_cl(const VisCallbackManager_cl&) = delete;
    VisCallbackManager_cl& operator=(const VisCallbackManager_cl&) = delete;

    // Each frame, around the scene update (no data).
    VisCallback_cl OnUpdateSceneBegin;
    VisCallback_cl OnUpdateSceneFinished;
    // From InitEngine once the services are up, and from DeInitEngine before they go (no data).
    VisCallback_cl OnEngineInit;
    VisCallback_cl OnEngineDeInitializing;
    // Each frame, after the scene update and before rendering (no data).
    VisCallback_cl OnFrameUpdate;
    // From the render loop (VisRenderHookDataObject_cl).
    VisCallback_cl OnRenderHook;
    // From Vision::Editor when its mode is set (VisEditorModeChangedDataObject_cl).
    VisCallback_cl OnEditorModeChanged;
    // From the scene loader: before it opens the file (VisSceneLoadedDataObject_cl), once it was read
    // (no data), and while it loads (VisProgressDataObject_cl).
    VisCallback_cl OnBeforeSceneLoaded;
    VisCallback_cl OnAfterSceneLoaded;
    VisCallback_cl OnProgress;
    // From the destructor of every typed engine object (VisObjectDestroyedDataObject_cl).
    VisCallback_cl OnObjectDestroyed;
};

namespace Vision {
// Safe to call from static initialisers; the reference below is bound before main.
VisCallbackManager_cl& GetCallbacks();
extern VisCallbackManager_cl& Callbacks;
} // namespace Vision
