#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/app/IVisPlugin_cl.h>

class vPhysXModule;

// The physics plug-in, linked into the program. Its initialisation creates the physics module, the SDK object
// gPhysicsSDK and the one scene gScene; its de-initialisation releases all three. Both are idempotent.
class vPhysXPlugin_cl : public IVisPlugin_cl {
public:
    static constexpr const char* kPluginName = "vPhysXPlugin";

    static vPhysXPlugin_cl& GetInstance();

    void InitEnginePlugin() override;
    void DeInitEnginePlugin() override;
    const char* GetPluginName() override { return kPluginName; }

    bool IsInitialized() const { return m_bInitialized; }

private:
    vPhysXPlugin_cl() = default;

    bool m_bInitialized = false;
    VSmartPtr<vPhysXModule> m_spModule;
};

extern "C" IVisPlugin_cl* GetEnginePlugin_vPhysX();
