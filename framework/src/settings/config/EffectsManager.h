#pragma once

#include "game/support/SingletonGuard.h"

#include <platform/base/VRefCounter.h>

#include <cstdint>

class VPostProcessingEffect;

namespace QL {

// Carries out what an effects quality level asks of post-processing and the scene's light cones.
class EffectsManager : public Singleton<EffectsManager> {
    friend class Singleton<EffectsManager>;

public:
    // Nothing beyond the construction; InitGame calls it after GetInstance.
    void Initialize() { m_initialized = true; }
    bool IsInitialized() const { return m_initialized; }

    // Off: the current effect is kept and taken off the post-processing manager. On: the current (else the kept)
    // effect is set again; the flag tells whether one is set.
    void EnablePostProcessing(bool on);
    bool IsPostProcessingEnabled() const { return m_postProcessing; }
    VPostProcessingEffect* GetKeptEffect() const;

    // The unique id of the static mesh that shows the cones statically, as (high << 32) | low.
    void SetLightConeMesh(uint32_t low, uint32_t high);
    uint64_t GetLightConeMesh() const { return (uint64_t(m_lightConeMeshHigh) << 32) | m_lightConeMeshLow; }

    // Cones off and the mesh hidden / cones off and the mesh shown / cones on at the detail (0..4) and the mesh
    // hidden.
    void HideLightCones();
    void ShowStaticLightCones();
    void ShowVolumetricLightCones(int detail);

protected:
    EffectsManager();
    virtual ~EffectsManager();

private:
    static void SetConesEnabled(bool enabled);
    void SetLightConeMeshVisible(bool visible) const;

    VSmartPtr<VPostProcessingEffect> m_keptEffect;
    bool m_postProcessing = false;
    uint32_t m_lightConeMeshLow = 0;
    uint32_t m_lightConeMeshHigh = 0;
    bool m_initialized = false;
};

} // namespace QL
