#pragma once

#include <platform/core/app/IVisCallbackHandler_cl.h>

#include <memory>

namespace QL {

class SignalRegistry;

// The plug-in path's bridge from engine callbacks to the game's global signals, and the frame of the plug-in's
// initialisation and de-initialisation. Construction registers with, in this order: editor mode changed, before
// and after scene loaded, loading progress (ignored), scene update begin and finished, engine initialised and
// engine de-initialising; destruction deregisters from all eight.
class EngineCallbackBridge : public IVisCallbackHandler_cl {
public:
    EngineCallbackBridge();
    ~EngineCallbackBridge() override;
    EngineCallbackBridge(const EngineCallbackBridge&) = delete;
    EngineCallbackBridge& operator=(const EngineCallbackBridge&) = delete;

    // Editor mode 3 fires GameStarted, any other mode GameEnded (2); after scene loaded fires LoadingDone; the
    // per-frame and lifecycle callbacks fire UpdateSceneBegin, UpdateSceneFinished, EngineInit and EngineDeInit.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    int GetCallbackSortingKey(VisCallback_cl* callback) override;

    // The pre-initialisation hook, the type registration and the manager creation (false at once when it fails),
    // then GameInit.
    virtual bool Init();
    // GameDeInit, the manager destruction, then the debug render flags 0.
    virtual void DeInit();

    // Steps through the debug render flags 0, 0x1000, 0x802, 16, 4.
    void CycleDebugRenderFlags();
    void ResetDebugRenderFlags();
    int GetDebugRenderStep() const { return m_debugRenderStep; }

protected:
    virtual void RegisterTypes() = 0;
    virtual bool CreateManagers() = 0;
    virtual void DestroyManagers() = 0;
    virtual void OnPreInit() = 0;

private:
    int m_debugRenderStep = 0;
    std::shared_ptr<SignalRegistry> m_registry;
};

} // namespace QL
