#pragma once

#include <platform/core/app/IVisPlugin_cl.h>

// The engine plug-in "VisionEnginePlugin": scripting and post-processing. It is linked into the
// program and known to the plug-in manager under its name; loading it opens the script manager's
// master state and sets up the post-processing manager, unloading it closes both.
class VisionEnginePlugin_cl : public IVisPlugin_cl {
public:
    static VisionEnginePlugin_cl& GetInstance();

    void InitEnginePlugin() override;
    void DeInitEnginePlugin() override;
    const char* GetPluginName() override { return "VisionEnginePlugin"; }

    bool IsInitialized() const { return m_bInitialized; }

private:
    VisionEnginePlugin_cl() = default;

    bool m_bInitialized = false;
};

extern "C" IVisPlugin_cl* GetEnginePlugin_VisionEnginePlugin();
