#include "game/components/AnimationEventReceiver.h"

#include "game/components/AnimationComponent.h"

#include <platform/core/animation/VisAnimManager_cl.h>

namespace QL {

void AnimationEventReceiver::MessageFunction(int iID, intptr_t iParamA, intptr_t) {
    if (iID != VisAnimManager_cl::kEventMessage)
        return;
    const uint32_t paramA = static_cast<uint32_t>(iParamA);
    if ((paramA & VisAnimManager_cl::kEventFlag) == 0)
        return;
    const char* name =
        Vision::Animations.GetEventNameList().GetString(static_cast<int>(paramA & ~VisAnimManager_cl::kEventFlag));
    if (!name)
        return;
    OnEvent(name);
}

void AnimationEventReceiver::OnEvent(const std::string& name) {
    if (!m_pComponent)
        return;
    // A handler may remove the entity, and with it the component that owns this receiver: nothing here is
    // touched after the call.
    VSmartPtr<AnimationComponent> keepAlive = m_pComponent;
    keepAlive->FireAnimationEvent(name);
}

} // namespace QL
