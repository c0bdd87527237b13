#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/engineplugin/VPostProcessingEffect.h>

// The engine plug-in's post-processing manager: the one effect applied to the scene, or none. The
// engine plug-in sets it up when it is loaded and takes it down when it is unloaded.
class VPostProcessingManager {
public:
    static VPostProcessingManager& GlobalManager();

    VPostProcessingManager(const VPostProcessingManager&) = delete;
    VPostProcessingManager& operator=(const VPostProcessingManager&) = delete;

    void OneTimeInit();
    // Releases the current effect.
    void OneTimeDeInit();
    bool IsInitialized() const { return m_bInitialized; }

    // The manager keeps a reference to the effect; none removes it.
    void SetPostProcessingEffect(VPostProcessingEffect* pEffect) { m_spEffect = pEffect; }
    VPostProcessingEffect* GetPostProcessingEffect() const { return m_spEffect; }

private:
    VPostProcessingManager() = default;

    bool m_bInitialized = false;
    VSmartPtr<VPostProcessingEffect> m_spEffect;
};
