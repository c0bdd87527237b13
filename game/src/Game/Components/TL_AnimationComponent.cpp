/*
 * Turns animation key events into signals and attribute changes on the owner, and runs one
 * animation task at a time. An event passes through the base class, the owner, the held task's
 * hooks and then the game-logic entity. A task goes from created to running in OnPlayAnimationTask
 * and to done in OnSequenceFinished, or to cancelling when another request comes in while it is
 * held.
 */
#include "Game/Components/TL_AnimationComponent.h"

#include "Game/Components/AnimationEventInfo.h"
#include "Game/States/TL_ProfileManager.h"
#include "Game/States/TL_SelectionLogic.h"
#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/core/WorldManager.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "media/sound/SoundSystem.h"

#include <platform/core/scene/VisEntityKeepAlive_cl.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_AnimationComponent, AnimationComponent, &g_tlSerializeModule)

namespace {

const char* const kCatchSet = "SOUND_SET_BALL";
const char* const kCatchGroup = "BALL_CATCH";

} // namespace

TL_AnimationComponent::TL_AnimationComponent() {
    Provide<VisTypedEngineObject_cl*>(Signals::PlayAnimationTask);
    Provide<float>(Signals::ThrowBallRelease);
    Provide<void>(Signals::AnimStartFromJumpBlend);
    Provide<void>(Signals::FootFloorContact);
    Provide<void>(Signals::LandedAfterJump);
    Provide<void>(Signals::TakeBallEnd);
    Provide<void>(Signals::PassEnd);
    Listen<TL_AnimationComponent, VisTypedEngineObject_cl*>(Signals::PlayAnimationTask,
                                                            &TL_AnimationComponent::OnPlayAnimationTask, this);
}

TL_AnimationComponent::~TL_AnimationComponent() { m_spHeldTask = nullptr; }

const char* TL_AnimationComponent::GetComponentName() const { return "TL_AnimationComponent"; }

void TL_AnimationComponent::FireAnimationEvent(const std::string& name) {
    AnimationComponent::FireAnimationEvent(name);
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // Handlers may free the owner.
    VisEntityKeepAlive_cl keepOwner(owner);

    // The order of the tests decides: full names are compared before the two substring searches,
    // and the first match wins. A name such as "foot_landed" would therefore give FootFloorContact
    // and not LandedAfterJump.
    if (name == "ball_release") {
        owner->Fire<float>(Signals::ThrowBallRelease, owner->GetFloatAttribute(Attributes::ThrowStrength));
    } else if (name == "blend_start") {
        owner->Fire<void>(Signals::AnimStartFromJumpBlend);
    } else if (name == "player_lift") {
        // A set rule-violation flag is used up by this lift, which then does not count as a jump;
        // the next lift sets IsInTheAir again.
        if (owner->GetBoolAttribute(Attributes::playerRuleViolation))
            owner->SetBoolAttribute(Attributes::playerRuleViolation, false);
        else
            owner->SetBoolAttribute(Attributes::IsInTheAir, true);
    } else if (name == "ball_release_pass") {
        owner->Fire<void>(Signals::PassEnd);
    } else if (name.find("foot") != std::string::npos) {
        owner->Fire<void>(Signals::FootFloorContact);
    } else if (name.find("landed") != std::string::npos) {
        owner->Fire<void>(Signals::LandedAfterJump);
    } else if (name == "ball_catch") {
        OnCatch(*owner);
    }

    if (m_spHeldTask) {
        // A hook may hand over a new task, which drops this one.
        const VSmartPtr<AnimationAction> task = m_spHeldTask;
        task->GetEventHooks().Dispatch(name);
    }

    GameEntity* logic = WorldManager::GetInstance()->FindEntityByTag("GameLogic");
    if (logic && logic->GetBoolAttribute(Attributes::WantsAnimationEventSignals)) {
        // The event data lives on the stack, so a receiver must not keep the pointer after
        // Broadcast returns.
        AnimationEventInfo info(owner, name, std::string());
        VisEntityKeepAlive_cl keepLogic(logic);
        logic->Broadcast<VisTypedEngineObject_cl*>(Signals::AnimationEventData, &info);
    }
}

void TL_AnimationComponent::OnCatch(GameEntity& owner) {
    SoundSystem* sound = SoundSystem::GetInstance();
    // One catch sound plays at a time: a second catch while the first is still heard stays silent.
    if (sound->CountPlaying(kCatchSet, kCatchGroup) == 0)
        sound->PlaySound3D(owner.GetPosition(), kCatchSet, kCatchGroup, nullptr, false);
    // The experience point goes to a catch by the player who is selected at this moment.
    if (TL_SelectionLogic::GetInstance()->GetSelectedPlayer() == &owner)
        TL_ProfileManager::GetInstance()->AddExperiencePoints(1);
    if (!owner.HasTag("HasBall"))
        owner.Fire<void>(Signals::TakeBallEnd);
}

void TL_AnimationComponent::OnPlayAnimationTask(VisTypedEngineObject_cl* object) {
    // Counted first: dropping the held task may release the last other reference to the same action.
    IAction* action = IAction::FromObject(object);
    // An object that is not an AnimationAction gives a null task, which still cancels the held one
    // below.
    const VSmartPtr<AnimationAction> task =
        action && action->IsOfType(AnimationAction::GetClassTypeId()) ? static_cast<AnimationAction*>(action) : nullptr;
    // Cancelling comes before the new task is checked. If the held task itself is sent again, its
    // status is no longer kActionCreated, so it is cancelled and not restarted.
    if (m_spHeldTask) {
        m_spHeldTask->SetStatus(kActionCancelling);
        m_spHeldTask = nullptr;
    }
    if (!task || task->GetStatus() != kActionCreated)
        return;
    AnimationSequence* sequence = FindSequence(task->GetAnimationName());
    if (!sequence) {
        // A task whose animation is not found is marked failed and not held, so its sender can
        // tell from the status.
        task->SetStatus(kActionFailed);
        return;
    }
    // m_spHeldTask is still empty while the sequence starts, so a finish reported during that call
    // cannot complete the new task.
    StartSequence(sequence);
    task->SetStatus(kActionRunning);
    m_spHeldTask = task;
}

void TL_AnimationComponent::OnSequenceFinished(AnimationSequence* sequence) {
    AnimationComponent::OnSequenceFinished(sequence);
    // The match is by animation name, so the end of a differently named sequence leaves the task
    // running.
    if (m_spHeldTask && sequence && sequence->GetName() == m_spHeldTask->GetAnimationName()) {
        m_spHeldTask->SetStatus(kActionDone);
        m_spHeldTask = nullptr;
    }
}

} // namespace QL
