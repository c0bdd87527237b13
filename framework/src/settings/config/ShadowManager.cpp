/*
 * Switches the game between shadow techniques by first undoing the current one and then setting up
 * the next. SetShadowMode is the entry point: ResetShadows clears the renderer flags and drops the
 * context, and one Enable method then turns on what its mode needs. The two shadow map modes build
 * different contexts but share SetUpShadowContext, which stores the context in m_shadowContext and
 * activates it. The other modes leave that pointer null.
 */
#include "settings/config/ShadowManager.h"

#include "game/core/RenderContextUtils.h"
#include "game/entities/GameEntity.h"

#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/physics/VisPhysics_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/engineplugin/VBlobShadow.h>
#include <platform/engineplugin/VBlobShadowManager.h>
#include <platform/engineplugin/VDepthShadowContext.h>
#include <platform/engineplugin/VVarianceShadowContext.h>

namespace QL {

namespace {
const VColorRef kBlobShadowColor(200, 200, 200, 220);
constexpr float kBlobShadowHeight = 10.0f;
constexpr float kShadowRenderRange = 2550.0f;
constexpr float kShadowOffset = 15.0f;
} // namespace

ShadowManager::ShadowManager() {
    // Mode 0 uses neither the radius nor the height; the call serves to put the renderer's shadow
    // flags into a known off state.
    SetShadowMode(0, 2550.0f, 5000.0f);
    VisRenderer_cl::SetFakeShadowDirection(VisVector_cl(35.0f, -35.0f, 80.0f));
    VisRenderer_cl::SetFakeShadowColor(VColorRef(210, 210, 210, 218));
    m_shadowColor = VisVector_cl(0.3f, 0.3f, 0.3f, 1.0f);
}

ShadowManager::~ShadowManager() {
    VBlobShadowManager::GlobalManager().OneTimeDeInit();
    m_blobShadows.clear();
    m_shadowContext = nullptr;
}

VShadowContext* ShadowManager::GetShadowContext() const { return m_shadowContext; }

// The reset has to come before the switch, since the Enable methods set only their own flags and
// would otherwise add to the previous mode. The mode is stored as given, so GetShadowMode can
// return a value outside 0..4.
void ShadowManager::SetShadowMode(int mode, float radius, float lightHeight) {
    m_shadowMode = mode;
    ResetShadows();
    switch (mode) {
    case 1:
        EnableBlobShadows();
        break;
    case 2:
        EnableRendererShadows();
        break;
    case 3:
        EnableShadowMap(radius, lightHeight);
        break;
    case 4:
        EnableVarianceShadowMap(radius, lightHeight);
        break;
    default:
        break;
    }
}

void ShadowManager::ResetShadows() {
    m_blobShadows.clear();
    if (VisRenderer_cl::GetUseFakeShadows())
        VisRenderer_cl::SetUseFakeShadows(false);
    // Deactivated while the pointer still holds it, because clearing the smart pointer may release
    // the last reference.
    if (m_shadowContext) {
        m_shadowContext->SetActivate(false);
        m_shadowContext = nullptr;
    }
    VisRenderer_cl::SetShadowCasters(false, false);
    VisRenderer_cl::SetShadowReceivers(false, false);
}

void ShadowManager::EnableBlobShadows() {
    VBlobShadowManager::GlobalManager().SetRenderHookConstant(kBlobShadowRenderHook);
    const VType* gameEntityType = Vision::GetTypeManager().GetType("GameEntity");
    // Without the registered type no entity can match, so the mode then shows no blob shadows.
    if (!gameEntityType)
        return;
    // Covers the entities present at this moment; one created later gets a shadow only when the
    // mode is set again. Entities without a "player" tag or a bounding box are passed over.
    for (VisBaseEntity_cl* entity : Vision::Game.GetEntities()) {
        if (!entity->IsOfType(gameEntityType))
            continue;
        auto* gameEntity = dynamic_cast<GameEntity*>(entity);
        if (!gameEntity || !gameEntity->HasTag("player"))
            continue;
        VisBoundingBox_cl box;
        if (!VisPhysics_cl::GetEntityBoundingBox(entity, box))
            continue;
        VSmartPtr<VBlobShadow> shadow = new VBlobShadow();
        shadow->SetColor(kBlobShadowColor);
        // The corners' coordinates on different axes, as the shadows have always been sized.
        shadow->SetRadius(0.3f * (box.m_vMax.y - box.m_vMin.x));
        shadow->SetHeight(kBlobShadowHeight);
        entity->AddComponent(shadow);
        m_blobShadows[entity] = shadow;
    }
}

// Works without a context, so GetShadowContext returns null in this mode.
void ShadowManager::EnableRendererShadows() {
    VisRenderer_cl::SetUseFakeShadows(true);
    VisRenderer_cl::SetShadowCasters(true, true);
    VisRenderer_cl::SetShadowReceivers(false, true);
    VisRenderer_cl::SetMaxShadowDistance(kMaxShadowDistance);
}

void ShadowManager::EnableShadowMap(float radius, float lightHeight) {
    VisRenderer_cl::SetShadowCasters(true, true);
    VisRenderer_cl::SetShadowReceivers(true, true);
    VisRenderer_cl::SetMaxShadowDistance(kMaxShadowDistance);
    auto* context = new VDepthShadowContext(GetSceneRenderContext(), kShadowMapSize, m_shadowColor, kShaderLibrary,
                                            false, false, false);
    // Set before SetUpShadowContext, which activates the context.
    context->m_bUseSurfaceOffset = false;
    SetUpShadowContext(context, radius, lightHeight);
}

void ShadowManager::EnableVarianceShadowMap(float radius, float lightHeight) {
    VisRenderer_cl::SetShadowCasters(true, true);
    VisRenderer_cl::SetShadowReceivers(true, true);
    VisRenderer_cl::SetMaxShadowDistance(kMaxShadowDistance);
    auto* context =
        new VVarianceShadowContext(GetSceneRenderContext(), kShadowMapSize, m_shadowColor, kShaderLibrary, false);
    context->m_bUseSurfaceOffset = false;
    context->m_iBlurPasses = 1;
    SetUpShadowContext(context, radius, lightHeight);
}

// Storing the new context first gives it an owner before it is configured. The light's x and y are
// fixed at 1, so a lightHeight of 5000 puts it almost on the z axis above the centre, while a
// small one gives a slanting light.
void ShadowManager::SetUpShadowContext(VShadowContext* context, float radius, float lightHeight) {
    m_shadowContext = context;
    context->SetShadowCenter(VisVector_cl(0.0f, 0.0f, 0.0f), radius);
    context->SetLightSource(VisVector_cl(1.0f, 1.0f, lightHeight));
    context->SetRenderRange(kShadowRenderRange);
    context->SetOffset(kShadowOffset);
    context->SetActivate(true);
    context->SetLightRelative(false);
}

} // namespace QL
