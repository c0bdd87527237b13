#pragma once

#include "Game/Components/AnimationEventInfo.h"
#include "Game/Components/TL_PlayerMovementComponent.h"
#include "game/attributes/Attributes.h"
#include "game/entities/GameEntity.h"
#include "game/entities/IEntityComponent.h"
#include "game/signals/Signals.h"

#include <platform/core/app/VisTimer_cl.h>

#include <cmath>
#include <string>
#include <vector>

namespace gametest {

// The facing of an unturned player.
inline const VisVector_cl kStartFacing(0.0f, -1.0f, 0.0f);

// A direction `degrees` away from the start facing (-y); a positive angle lies on the side that turns clockwise.
inline VisVector_cl AwayFromFacing(float degrees) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return VisVector_cl(-std::sin(radians), -std::cos(radians), 0.0f);
}

// Stands in for the input, animation and ball side of a field player: provides the signals the movement
// component listens to, and records what it fires ("anim:<name>", "ClearMotionQue", "ThrowBallBegin",
// "ThrowLoadBarCalculation").
class PlayerProbe : public QL::IEntityComponent {
public:
    PlayerProbe() {
        using namespace QL;
        using Self = PlayerProbe;
        for (const SignalId* id :
             {&Signals::Think, &Signals::Stop, &Signals::Run, &Signals::Jump, &Signals::JumpStop,
              &Signals::AnimStartFromJumpBlend, &Signals::ThrowBegin, &Signals::StartCatchBall, &Signals::DropBall,
              &Signals::EnableDefaultPhysic, &Signals::ActivateHullPhysics, &Signals::EnterGame, &Signals::LeaveGame})
            Provide<void>(*id);
        Provide<VisVector_cl>(Signals::MoveTo);
        Provide<VisVector_cl>(Signals::RunTo);
        Provide<VisVector_cl>(Signals::StartTurningForPass);
        Provide<VisVector_cl>(Signals::OverrideMotionDelta);
        Provide<float>(Signals::ThrowRelease);
        Provide<float>(Signals::ThrowBallRelease);
        Provide<float>(Signals::SetBallFlightTimeTimePass);
        Provide<std::string>(Signals::AnimationEnded);
        Provide<VisTypedEngineObject_cl*>(Signals::PassBegin);
        Provide<VisTypedEngineObject_cl*>(Signals::TakeBallBegin);
        Listen<Self, std::string>(Signals::SetAnimation, &Self::OnSetAnimation, this);
        Listen<Self>(Signals::ClearMotionQue, &Self::OnClearMotionQue, this);
        Listen<Self>(Signals::ThrowBallBegin, &Self::OnThrowBallBegin, this);
        Listen<Self>(Signals::ThrowLoadBarCalculation, &Self::OnThrowLoadBarCalculation, this);
    }
    void SetupFromBlueprint(const QL::Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(m_log);
        return taken;
    }

    std::vector<std::string> m_log;

private:
    void OnSetAnimation(std::string name) { m_log.push_back("anim:" + name); }
    void OnClearMotionQue() { m_log.push_back("ClearMotionQue"); }
    void OnThrowBallBegin() { m_log.push_back("ThrowBallBegin"); }
    void OnThrowLoadBarCalculation() { m_log.push_back("ThrowLoadBarCalculation"); }
};

// The game logic's side of AnimationEndData: records the records it receives.
class AnimationEndProbe : public QL::IEntityComponent {
public:
    struct Received {
        VisBaseEntity_cl* entity;
        std::string eventName;
        std::string animationName;
    };

    AnimationEndProbe() {
        Provide<VisTypedEngineObject_cl*>(QL::Signals::AnimationEndData);
        Listen<AnimationEndProbe, VisTypedEngineObject_cl*>(QL::Signals::AnimationEndData,
                                                            &AnimationEndProbe::OnAnimationEndData, this);
    }
    void SetupFromBlueprint(const QL::Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

    std::vector<Received> m_received;

private:
    void OnAnimationEndData(VisTypedEngineObject_cl* object) {
        auto* info = dynamic_cast<QL::AnimationEventInfo*>(object);
        if (info)
            m_received.push_back({info->GetEntity(), info->GetEventName(), info->GetAnimationName()});
    }
};

// A field player's movement component and probe on a plain entity that is not initialised (no body, no enter-game
// step), so each signal runs exactly the component's handlers.
struct FieldPlayer {
    QL::GameEntity* entity = nullptr;
    QL::TL_PlayerMovementComponent* movement = nullptr;
    PlayerProbe* probe = nullptr;

    int Moving() const { return entity->GetIntAttribute(QL::Attributes::Moving); }
    int ConditionState() const { return entity->GetIntAttribute(QL::Attributes::CurrentConditionState); }
    int DesiredMovingAction() const { return entity->GetIntAttribute(QL::Attributes::DesiredMovingAction); }
    std::string ActiveAnimation() const { return entity->GetStringAttribute(QL::Attributes::ActiveAnimationName); }
    bool Bool(QL::AttributeId id) const { return entity->GetBoolAttribute(id); }
    void SetBool(QL::AttributeId id, bool value) { entity->SetBoolAttribute(id, value); }
    void SetCondition(float condition) { entity->SetFloatAttributeByName("CurrentCondition", condition); }

    void Fire(const QL::SignalId& id) { entity->Fire<void>(id); }
    void Fire(const QL::SignalId& id, const VisVector_cl& v) { entity->Broadcast<VisVector_cl>(id, v); }
    void Fire(const QL::SignalId& id, float value) { entity->Broadcast<float>(id, value); }
    void Ended(const std::string& name) { entity->Fire<std::string>(QL::Signals::AnimationEnded, name); }
    void TakeBall(VisTypedEngineObject_cl* ball) {
        entity->Broadcast<VisTypedEngineObject_cl*>(QL::Signals::TakeBallBegin, ball);
    }
    // Think frames; with `turn`, each frame's rotation delta is applied afterwards, as the physics step does.
    void Think(int frames = 1, bool turn = false) {
        for (int i = 0; i < frames; ++i) {
            Fire(QL::Signals::Think);
            if (turn)
                entity->ApplyRotationDelta();
        }
    }
    float Yaw() const { return entity->GetRotationDelta().x; }
};

} // namespace gametest
