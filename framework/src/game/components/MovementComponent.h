#pragma once

#include "game/components/MovementBody.h"
#include "game/entities/IEntityComponent.h"

#include <platform/core/math/VisVector_cl.h>

#include <string>

class VArchive;

namespace QL {

// Makes an entity walk, run, stop and turn: listens to the entity's locomotion signals, keeps its "Moving"
// attribute, asks the animation component for the matching animations, applies small turns itself, keeps an
// idle timer and drives a movement body. The body exists only while physics is enabled and the entity is out
// of limbo. The player and keeper movement components derive from it.
class MovementComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(MovementComponent)

public:
    MovementComponent();
    ~MovementComponent() override;

    // The component base, a version byte 1, physicsEnabled, inLimbo; no end marker.
    void Serialize(VArchive& ar) override;
    // The class reads no blueprint keys.
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;

    virtual void OnEnterGame();
    virtual void OnLeaveGame();
    virtual void OnPreThink();
    virtual void OnThink();
    virtual void OnAnimationEnded(std::string name);
    virtual void OnWalk();
    virtual void OnWalkBackwards();
    virtual void OnRun();
    virtual void OnStop();
    virtual void OnTurn(float yaw);
    virtual void OnTurn90(float yaw);
    virtual void OnTurnStop();
    virtual void OnTeleport(VisVector_cl position);
    virtual void OnAlign(VisVector_cl orientation);
    virtual void OnMoved();
    // An engine body with the box (-20, -20, 0)-(20, 20, 180), unless a body exists.
    virtual void CreateMovementBody();
    virtual void RemoveMovementBody();
    virtual float GetIdleVariationInterval();
    virtual void PlayIdleAnimation();
    // Bit 0 of the owner's animation configuration flags.
    virtual void SetAnimationConfigFlag(bool on);

    void SetIdling(bool on);
    bool IsIdling() const { return m_idling; }
    bool IsIdlingEnabled() const { return m_idlingEnabled; }
    void WakeBody();
    void SleepBody();

    // The owner's int attributes; a missing one reads 0 and is created by the setter.
    int GetMoving() const;
    void SetMoving(int value);
    int GetMovingActionState() const;
    void SetMovingActionState(int value);
    int GetJumpCategory() const;
    void SetJumpCategory(int value);
    int GetDesiredMovingAction() const;
    void SetDesiredMovingAction(int value);

    MovementBody* GetMovementBody() const { return m_body; }
    bool IsPhysicsEnabled() const { return m_physicsEnabled; }
    bool IsInLimbo() const { return m_inLimbo; }
    bool IsDebugDisplayOn() const { return m_debugDisplay; }
    float GetIdleTime() const { return m_idleTime; }
    float GetIdleMark() const { return m_idleMark; }
    const VisVector_cl& GetOverrideMotionDelta() const { return m_overrideMotionDelta; }
    const VisVector_cl& GetTurnReference() const { return m_turnReference; }

protected:
    // Minus the second column of the owner's rotation; zero without an owner.
    VisVector_cl GetFacing() const;
    void SetMovementBody(MovementBody* body) { m_body = body; }
    // Fires SetAnimation with the name.
    void FireAnimation(const char* name);
    // Switched by derived components together with the animation-configuration flag.
    bool IsMotionDeltaOverridden() const { return m_motionDeltaOverridden; }
    void SetMotionDeltaOverridden(bool overridden) { m_motionDeltaOverridden = overridden; }

private:
    void OnPhysicsUpdateBeginSignal();
    void OnPhysicsUpdateFinishedSignal();
    void OnRenderDebugSignal();
    void OnEnterLimbo();
    void OnLeaveLimbo();
    void OnEnablePhysics();
    void OnDisablePhysics();
    void OnEnableIdling();
    void OnDisableIdling();
    void OnActivateEntityCollision();
    void OnDeactivateEntityCollision();
    void OnToggleDebugDisplay(int value);
    void OnOverrideMotionDelta(VisVector_cl value);

    bool m_debugDisplay = false;
    MovementBodyPtr m_body;
    bool m_physicsEnabled = true;
    bool m_inLimbo = false;
    bool m_idling = true;
    bool m_idlingEnabled = true;
    float m_idleTime = 0.0f;
    float m_idleMark = 0.0f;
    bool m_motionDeltaOverridden = false;
    VisVector_cl m_overrideMotionDelta{0.0f, 0.0f, 0.0f, 1.0f};
    VisVector_cl m_turnReference{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace QL
