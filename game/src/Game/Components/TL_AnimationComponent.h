#pragma once

#include "Game/AI/Actions/AnimationAction.h"
#include "game/components/AnimationComponent.h"

#include <string>

namespace QL {

// The characters' animation component: key events become the game's moments on the owner (the ball leaving the
// hand, a catch, foot contacts, a jump blend, a landing), the game-logic entity can ask for a copy of each key
// event, and an animation can be played as a task (AnimationAction) whose status follows the animation.
class TL_AnimationComponent : public AnimationComponent {
    V_DECLARE_DYNCREATE(TL_AnimationComponent)

public:
    TL_AnimationComponent();
    // Only drops the held task.
    ~TL_AnimationComponent() override;

    virtual const char* GetComponentName() const;

    // Finishes the held task when its animation ends.
    void OnSequenceFinished(AnimationSequence* sequence) override;
    // The base's AnimationEvent first, then the game's signal of the name, the task's hooks and the copy for the
    // game-logic entity.
    void FireAnimationEvent(const std::string& name) override;
    // PlayAnimationTask: cancels the held task, then takes a task nobody has started when its animation is one of
    // the current state's.
    void OnPlayAnimationTask(VisTypedEngineObject_cl* object);

    AnimationAction* GetHeldTask() const { return m_spHeldTask; }

private:
    void OnCatch(GameEntity& owner);

    VSmartPtr<AnimationAction> m_spHeldTask;
};

} // namespace QL
