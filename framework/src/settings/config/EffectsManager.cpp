/*
 * Switches post-processing and the two ways of showing light cones, volumetric cones or a static
 * mesh. The post-processing effect is parked in a counted reference while it is off, so that it
 * can be set again later. The three light cone methods each set both the cones and the mesh, so
 * any of them can follow any other.
 */
#include "settings/config/EffectsManager.h"

#include <platform/core/scene/VisWorld_cl.h>
#include <platform/engineplugin/VPostProcessingManager.h>
#include <platform/engineplugin/VolumetricConeManager_cl.h>

#include <algorithm>

namespace QL {

EffectsManager::EffectsManager() = default;

// The kept effect needs no engine service to go: it may outlive the plug-in's post-processing manager.
EffectsManager::~EffectsManager() = default;

VPostProcessingEffect* EffectsManager::GetKeptEffect() const { return m_keptEffect; }

void EffectsManager::EnablePostProcessing(bool on) {
    VPostProcessingManager& manager = VPostProcessingManager::GlobalManager();
    VPostProcessingEffect* current = manager.GetPostProcessingEffect();
    if (!on) {
        // With no current effect the kept one stays untouched, so switching off twice does not
        // lose it.
        if (current) {
            // The reference is taken before the manager lets go; otherwise the effect could be
            // destroyed if the manager held the last one.
            m_keptEffect = current;
            manager.SetPostProcessingEffect(nullptr);
        }
        m_postProcessing = false;
        return;
    }
    // An effect set on the manager in the meantime takes precedence over the kept one and replaces
    // it.
    if (current)
        m_keptEffect = current;
    if (m_keptEffect) {
        manager.SetPostProcessingEffect(m_keptEffect);
        m_postProcessing = true;
    } else {
        m_postProcessing = false;
    }
}

void EffectsManager::SetLightConeMesh(uint32_t low, uint32_t high) {
    m_lightConeMeshLow = low;
    m_lightConeMeshHigh = high;
}

void EffectsManager::HideLightCones() {
    SetConesEnabled(false);
    SetLightConeMeshVisible(false);
}

void EffectsManager::ShowStaticLightCones() {
    SetConesEnabled(false);
    SetLightConeMeshVisible(true);
}

void EffectsManager::ShowVolumetricLightCones(int detail) {
    SetConesEnabled(true);
    // The detail is one global value shared by the cones; a request of 7 becomes 4 and -1 becomes
    // 0.
    VolumetricCone_cl::g_globalDetail = std::clamp(detail, 0, 4);
    SetLightConeMeshVisible(false);
}

void EffectsManager::SetConesEnabled(bool enabled) {
    // Reaches only the cones that exist at the time of the call; one created later needs another
    // call.
    const VolumetricConeManager_cl::ConeList& cones = VolumetricConeManager_cl::GlobalManager().Instances;
    for (int i = 0; i < cones.Count(); ++i) {
        VolumetricCone_cl* cone = cones.GetAt(i);
        cone->SetEnabled(enabled);
        cone->GetVisibilityObject()->SetActivate(enabled);
    }
}

void EffectsManager::SetLightConeMeshVisible(bool visible) const {
    // Looked up by id on each call, so no pointer to a scene object is held; without such a mesh
    // nothing happens.
    VisStaticMeshInstance_cl* mesh = Vision::World.FindStaticMeshInstance(GetLightConeMesh());
    if (!mesh)
        return;
    for (int i = 0; i < mesh->GetSubmeshInstanceCount(); ++i)
        mesh->GetSubmeshInstance(i)->SetVisibility(visible ? 1 : 0);
}

} // namespace QL
