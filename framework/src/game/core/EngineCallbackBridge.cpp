/*
 * Listens to engine callbacks for as long as the object lives and passes them on as global
 * signals, while Init and DeInit frame the plug-in's lifetime with GameInit and GameDeInit. Frame
 * and lifetime callbacks go through the mapping shared with the application object; editor mode
 * and scene loading are mapped here. Both routes use the registry taken at construction.
 */
#include "game/core/EngineCallbackBridge.h"
#include "game/core/EngineCallbackSignals.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisProfiling_cl.h>

#include <iterator>

namespace QL {

namespace {

// One null-ended list serves registration and deregistration, so the two cannot drift apart.
VisCallback_cl* const* RegisteredCallbacks() {
    VisCallbackManager_cl& callbacks = Vision::GetCallbacks();
    static VisCallback_cl* const s_callbacks[] = {
        &callbacks.OnEditorModeChanged, &callbacks.OnBeforeSceneLoaded,    &callbacks.OnAfterSceneLoaded,
        &callbacks.OnProgress,          &callbacks.OnUpdateSceneBegin,     &callbacks.OnUpdateSceneFinished,
        &callbacks.OnEngineInit,        &callbacks.OnEngineDeInitializing, nullptr};
    return s_callbacks;
}

const unsigned int kDebugRenderFlags[] = {0, 0x1000, 0x802, 16, 4};

} // namespace

EngineCallbackBridge::EngineCallbackBridge() : m_registry(SignalRegistry::GetInstance()) {
    for (VisCallback_cl* const* callback = RegisteredCallbacks(); *callback; ++callback)
        (*callback)->RegisterCallback(this);
}

EngineCallbackBridge::~EngineCallbackBridge() {
    for (VisCallback_cl* const* callback = RegisteredCallbacks(); *callback; ++callback)
        (*callback)->DeregisterCallback(this);
}

void EngineCallbackBridge::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data)
        return;
    VisCallbackManager_cl& callbacks = Vision::GetCallbacks();
    const VisCallback_cl* sender = data->m_pSender;
    if (FireEngineCallbackSignal(*m_registry, sender))
        return;
    if (sender == &callbacks.OnEditorModeChanged) {
        const auto* modeData = dynamic_cast<const VisEditorModeChangedDataObject_cl*>(data);
        // The cast is checked before the mode is read, so data of another type takes the GameEnded
        // branch.
        if (modeData && modeData->m_iNewMode == VisEditorManager_cl::kModePlayingGame)
            m_registry->Fire<void>(Signals::GameStarted);
        else
            m_registry->Fire<int>(Signals::GameEnded, 2);
    } else if (sender == &callbacks.OnAfterSceneLoaded) {
        m_registry->Fire<void>(Signals::LoadingDone);
    }
}

int EngineCallbackBridge::GetCallbackSortingKey(VisCallback_cl*) { return 0; }

bool EngineCallbackBridge::Init() {
    OnPreInit();
    RegisterTypes();
    // On failure GameInit is not fired, so its handlers can rely on the managers having been
    // created.
    if (!CreateManagers())
        return false;
    m_registry->Fire<void>(Signals::GameInit);
    return true;
}

void EngineCallbackBridge::DeInit() {
    m_registry->Fire<void>(Signals::GameDeInit);
    // The managers go only after the GameDeInit handlers have run, since those may still use them.
    DestroyManagers();
    ResetDebugRenderFlags();
}

void EngineCallbackBridge::CycleDebugRenderFlags() {
    // From step 4 the index becomes 5 % 5 = 0, which switches the flags off before the round
    // starts again.
    m_debugRenderStep = (m_debugRenderStep + 1) % static_cast<int>(std::size(kDebugRenderFlags));
    Vision::GetProfiling().SetDebugRenderFlags(kDebugRenderFlags[m_debugRenderStep]);
}

void EngineCallbackBridge::ResetDebugRenderFlags() { Vision::GetProfiling().SetDebugRenderFlags(0); }

} // namespace QL
