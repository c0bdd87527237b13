/*
 * Sends the play request on Reset and keeps callbacks by event name, which Cancel runs so that
 * their effects still happen when the animation is cut short.
 */
#include "Game/AI/Actions/AnimationAction.h"

#include "game/core/Modules.h"
#include "game/signals/Signals.h"

#include <utility>

namespace QL {

V_IMPLEMENT_DYNAMIC(AnimationAction, SignalAction, &g_tlSerializeModule)

AnimationAction::AnimationAction(std::shared_ptr<SignalRegistry> characterSignals, const std::string& animationName)
    : SignalAction(nullptr, false, false), m_animationName(animationName) {
    SetSender(new SignalSender(std::move(characterSignals), Signals::PlayAnimationTask, GetObjectPart()));
}

void AnimationAction::Reset(ActionQueue& queue) {
    IAction::Reset(queue);
    // The receiver may set the status during this call, so only a failed call overwrites it.
    if (!InvokeSender())
        SetStatus(kActionFailed);
}

void AnimationAction::Cancel(ActionQueue&) { m_eventHooks.RunAll(); }

void AnimationAction::AddEventHook(const std::string& eventName, AnimationEventHooks::Callback callback) {
    m_eventHooks.Add(eventName, std::move(callback));
}

} // namespace QL
