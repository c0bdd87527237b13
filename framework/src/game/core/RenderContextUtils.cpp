/*
 * Picks a render context from the current post-processing effect, which is looked up at each call,
 * so the result can change when the effect does. The scene variant falls back to the main context;
 * the bloom variant returns null.
 */
#include "game/core/RenderContextUtils.h"

#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/engineplugin/VPostProcessingManager.h>

namespace QL {

VisRenderContext_cl* GetSceneRenderContext() {
    const VPostProcessingEffect* pEffect = VPostProcessingManager::GlobalManager().GetPostProcessingEffect();
    // An activated effect without a bloom stage draws into the main context.
    if (pEffect && pEffect->IsActivated() && pEffect->GetHDRBloom())
        return pEffect->GetHDRBloom()->GetMainRenderContext();
    return VisRenderContext_cl::GetMainRenderContext();
}

VisRenderContext_cl* GetBloomRenderContext() {
    const VPostProcessingEffect* pEffect = VPostProcessingManager::GlobalManager().GetPostProcessingEffect();
    if (!pEffect || !pEffect->GetHDRBloom())
        return nullptr;
    return pEffect->GetHDRBloom()->GetMainRenderContext();
}

} // namespace QL
