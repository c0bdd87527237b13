#pragma once

#include "Game/AI/Actions/AnimationEventHooks.h"
#include "Game/AI/Actions/SignalAction.h"

#include <memory>
#include <string>

namespace QL {

class SignalRegistry;

// Asks the character's animation events component, through PlayAnimationTask, to play an animation; the
// component sets the status and dispatches the animation's key events to the hooks.
class AnimationAction : public SignalAction {
    V_DECLARE_DYNAMIC(AnimationAction)

public:
    AnimationAction(std::shared_ptr<SignalRegistry> characterSignals, const std::string& animationName);

    // Failed when nobody declares the task; otherwise the receiver decides.
    void Reset(ActionQueue& queue) override;
    // Runs every hook; the status stays.
    void Cancel(ActionQueue& queue) override;

    const std::string& GetAnimationName() const { return m_animationName; }
    void AddEventHook(const std::string& eventName, AnimationEventHooks::Callback callback);
    AnimationEventHooks& GetEventHooks() { return m_eventHooks; }

private:
    std::string m_animationName;
    AnimationEventHooks m_eventHooks;
};

} // namespace QL
