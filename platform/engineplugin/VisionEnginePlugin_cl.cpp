/*
 * Starts and stops the plug-in's managers and, once per effects render hook, copies their state
 * into the frame. Loading starts the managers before the hook is registered; unloading goes
 * through the same steps backwards. In between, the callback adds the cones to the draw list and
 * fills the current frame record from the post-processing manager and the active shadow context.
 */
#include <platform/engineplugin/VisionEnginePlugin_cl.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/engineplugin/VPostProcessingManager.h>
#include <platform/engineplugin/VScriptResourceManager.h>
#include <platform/engineplugin/VShadowContext.h>
#include <platform/engineplugin/VolumetricConeManager_cl.h>

namespace {
// Constructed during static initialisation, so the plug-in is registered without any explicit
// call.
const VisStaticPluginRegistration_cl g_registration("VisionEnginePlugin", &GetEnginePlugin_VisionEnginePlugin);
}

VisionEnginePlugin_cl& VisionEnginePlugin_cl::GetInstance() {
    static VisionEnginePlugin_cl plugin;
    return plugin;
}

void VisionEnginePlugin_cl::InitEnginePlugin() {
    if (m_bInitialized)
        return;
    // Stays set even when the script manager fails to start: the other managers still run, and
    // unloading must take them down.
    m_bInitialized = true;
    if (!VScriptResourceManager::GlobalManager().OneTimeInit())
        Vision::GetError().SystemMessage("VisionEnginePlugin: the script manager could not be started.");
    VPostProcessingManager::GlobalManager().OneTimeInit();
    VolumetricConeManager_cl::GlobalManager().OneTimeInit();
    VisNullRenderer_cl::GetInstance().RegisterRenderHook(kRenderHookEffects);
    Vision::GetCallbacks().OnRenderHook.RegisterCallback(this);
}

void VisionEnginePlugin_cl::DeInitEnginePlugin() {
    if (!m_bInitialized)
        return;
    m_bInitialized = false;
    // The hook goes first, so no frame asks for cones or effects while their managers are being
    // taken down.
    Vision::GetCallbacks().OnRenderHook.DeregisterCallback(this);
    VisNullRenderer_cl::GetInstance().DeregisterRenderHook(kRenderHookEffects);
    VolumetricConeManager_cl::GlobalManager().OneTimeDeInit();
    VPostProcessingManager::GlobalManager().OneTimeDeInit();
    VScriptResourceManager::GlobalManager().OneTimeDeInit();
}

void VisionEnginePlugin_cl::OnHandleCallback(IVisCallbackDataObject_cl* pData) {
    // The cast gives null for callback data of another kind, which is then ignored along with
    // other hook numbers.
    auto* pHook = dynamic_cast<VisRenderHookDataObject_cl*>(pData);
    if (!m_bInitialized || !pHook || pHook->m_iEntryConst != kRenderHookEffects)
        return;
    VolumetricConeManager_cl::GlobalManager().DrawCones();
    VisNullRenderer_cl::FrameRecord& record = VisNullRenderer_cl::GetInstance().GetCurrentFrameRecord();
    record.m_pPostProcessingEffect = VPostProcessingManager::GlobalManager().GetPostProcessingEffect();
    const VShadowContext* pShadow = VShadowContext::GetActiveContext();
    record.m_pShadowContext = pShadow;
    // Reset first, so without an active shadow the record holds default values and nothing left
    // from earlier.
    record.m_shadowMap = VisNullRenderer_cl::FrameRecord::ShadowMap();
    // With centre (100, 0, 0) and light (0, 0, 500), a relative light is recorded at (100, 0,
    // 500), an absolute one at (0, 0, 500).
    if (pShadow && pShadow->IsActive()) {
        VisNullRenderer_cl::FrameRecord::ShadowMap& map = record.m_shadowMap;
        map.m_bActive = true;
        map.m_center = pShadow->GetShadowCenter();
        // A light relative to the centre moves with it.
        map.m_lightPosition = pShadow->IsLightRelative() ? pShadow->GetShadowCenter() + pShadow->GetLightSource()
                                                         : pShadow->GetLightSource();
        map.m_fRadius = pShadow->GetShadowRadius();
        map.m_fRenderRange = pShadow->GetRenderRange();
        map.m_iMapSize = pShadow->GetMapSize();
        map.m_color = pShadow->GetShadowColor();
    }
}

IVisPlugin_cl* GetEnginePlugin_VisionEnginePlugin() { return &VisionEnginePlugin_cl::GetInstance(); }
