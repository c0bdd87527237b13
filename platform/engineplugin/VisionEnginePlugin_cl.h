#pragma once

#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/IVisPlugin_cl.h>

// The engine plug-in "VisionEnginePlugin": scripting, post-processing, light cones and shadows. It is linked
// into the program and known to the plug-in manager under its name; loading it opens the script manager's
// master state, sets up the post-processing manager and the scene element "lightcone", and registers its
// render hook (kRenderHookEffects), where each frame lists the cones and records the effect and the active
// shadow context; unloading it takes all of that down.
class VisionEnginePlugin_cl : public IVisPlugin_cl, public IVisCallbackHandler_cl {
public:
    static constexpr unsigned int kRenderHookEffects = 0x1000;

    static VisionEnginePlugin_cl& GetInstance();

    void InitEnginePlugin() override;
    void DeInitEnginePlugin() override;
    const char* GetPluginName() override { return "VisionEnginePlugin"; }

    bool IsInitialized() const { return m_bInitialized; }

    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override;

private:
    VisionEnginePlugin_cl() = default;

    bool m_bInitialized = false;
};

extern "C" IVisPlugin_cl* GetEnginePlugin_VisionEnginePlugin();
