#pragma once

#include <platform/core/scene/VisTypedEngineObject_cl.h>

#include <cstdint>
#include <string>

namespace QL {

class AnimationComponent;

// The engine object an animation component registers as event listener of its controls: it turns the engine's
// key-event messages into the component's FireAnimationEvent.
class AnimationEventReceiver : public VisTypedEngineObject_cl {
public:
    explicit AnimationEventReceiver(AnimationComponent* component) : m_pComponent(component) {}
    ~AnimationEventReceiver() override = default;

    // Acts only on message 0x10000 whose paramA has bit 31 set; the low 31 bits index the event-name list of
    // Vision::Animations (an index beyond it is ignored).
    void MessageFunction(int iID, intptr_t iParamA, intptr_t iParamB) override;
    virtual void OnEvent(const std::string& name);

private:
    AnimationComponent* m_pComponent;
};

} // namespace QL
