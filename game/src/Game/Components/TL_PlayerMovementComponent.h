#pragma once

#include "game/attributes/AttributeId.h"
#include "game/components/MovementComponent.h"

#include <platform/core/math/VisVector_cl.h>

#include <string>

class VisBaseEntity_cl;
class VisTypedEngineObject_cl;

namespace QL {

// The seconds until a ball in flight (the entity's physics-object velocity, under 9.81 m/s² of gravity) reaches
// the target's height near the target point; -1 when it never does, or for an entity without a physics object.
float BallisticTimeToPoint(const VisBaseEntity_cl* entity, const VisVector_cl& target);

// Makes a field player move like a handball player: it picks the animation of every movement state (idle, jog,
// run, stops, exhaustion, idle variants), turns the player toward the requested direction, and runs throws,
// jumps, passes and catches. The animations carry the player; the capsule body collides. The state is published
// in owner attributes ("Moving", "DesiredMovingAction", the block and action flags).
class TL_PlayerMovementComponent : public MovementComponent {
    V_DECLARE_DYNCREATE(TL_PlayerMovementComponent)

public:
    static constexpr float kStopThreshold = 0.22f;
    static constexpr int kNoIdleVariant = 200;

    TL_PlayerMovementComponent();
    // A running slow motion is restored.
    ~TL_PlayerMovementComponent() override;

    // A missing key leaves its field; "SlomoStrength" is kept as the value / 100 in whole numbers.
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnEnterGame() override;
    // A running slow motion is restored before the base leaves the game.
    void OnLeaveGame() override;
    void OnThink() override;
    void OnAnimationEnded(std::string name) override;
    void OnRun() override;
    void OnStop() override;
    // The capsule body, unless a body is held.
    void CreateMovementBody() override;
    // False while not overridden hands the owner and the override motion delta to the physics module; true
    // while overridden removes it; then the base's flag.
    void SetAnimationConfigFlag(bool on) override;

    virtual const char* GetComponentName() const;
    virtual void ReleaseMovementBody();
    virtual void OnJump();
    virtual void OnAnimStartFromJumpBlend();
    virtual void OnThrowBegin();
    virtual void OnThrowRelease(float strength);
    virtual void OnJumpStop();
    virtual void OnThrowFinished();
    virtual void StartJog();
    virtual void OnMoveTo(VisVector_cl direction);
    virtual void OnRunTo(VisVector_cl direction);

    void ResumeMovement();
    void ResetPlayerState();
    void EnableDefaultPhysic();
    void EndSlowMotion(float strength);
    void OnPassBegin(VisTypedEngineObject_cl* receiver);
    void OnStartTurningForPass(VisVector_cl target);
    void StartCatch();
    void OnTakeBallBegin(VisTypedEngineObject_cl* ball);
    void OnSetBallFlightTimeTimePass(float seconds);
    void OnDropBall();
    void OnActivateHullPhysics();

    // The remembered ball while it is alive, else none.
    VisBaseEntity_cl* GetBall() const;
    const VisVector_cl& GetDesiredDirection() const { return m_desiredDirection; }
    float GetTurnSpeed() const { return m_turnSpeed; }
    bool IsExhausted() const { return m_exhausted; }
    float GetJogTime() const { return m_jogTime; }
    float GetPlayerIdleTime() const { return m_playerIdleTime; }
    bool IsIdleVariantPlaying() const { return m_idleVariantPlaying; }
    int GetLastIdleVariant() const { return m_lastIdleVariant; }
    int GetExhaustedThreshold() const { return m_exhaustedThreshold; }
    int GetRegeneratedThreshold() const { return m_regeneratedThreshold; }
    float GetPositionContextY() const { return m_positionContextY; }
    float GetPositionContextX() const { return m_positionContextX; }
    float GetCatchFrontFactor() const { return m_catchFrontFactor; }
    float GetCatchFrontSideFactor() const { return m_catchFrontSideFactor; }
    float GetCatchSideFactor() const { return m_catchSideFactor; }
    float GetCatchBehindSideFactor() const { return m_catchBehindSideFactor; }
    float GetCatchBehindFactor() const { return m_catchBehindFactor; }
    int GetThrowKind() const { return m_throwKind; }
    int GetJumpPhase() const { return m_jumpPhase; }
    int GetJumpZone() const { return m_jumpZone; }
    bool IsAiming() const { return m_aiming; }
    bool IsAimPending() const { return m_aimPending; }
    bool IsAimed() const { return m_aimed; }
    const VisVector_cl& GetAimDirection() const { return m_aimDirection; }
    const VisVector_cl& GetPassTarget() const { return m_passTarget; }
    bool IsApproachingPass() const { return m_approachingPass; }
    bool IsCatchPending() const { return m_catchPending; }
    float GetBallFlightTime() const { return m_ballFlightTime; }
    bool IsMediumTurnRunning() const { return m_mediumTurn; }
    bool IsLargeTurnRunning() const { return m_largeTurn; }
    float GetTurnTimer() const { return m_turnTimer; }
    float GetBlockedTime() const { return m_blockedTime; }
    int GetSlowMotionStrength() const { return m_slowMotionStrength; }
    bool IsSlowMotionActive() const { return m_slowMotionActive; }

private:
    // Turning.
    VisVector_cl GetFlatFacing() const;
    // +1 when d x facing points up (a clockwise turn), -1 otherwise.
    float GetSide(const VisVector_cl& direction) const;
    bool TurnTowards(const VisVector_cl& direction);
    bool TurnInPlace(const VisVector_cl& direction);
    void StartTurn(const char* name, float speed);
    void RotateBy(float yaw);
    bool StepTurn(float angle, float side);
    void ClearTurn();

    // Aim, jump and pass.
    void UpdateAim();
    void FinishAim();
    void ChooseJumpZone();
    void UpdatePassApproach();
    void MoveTowardPoint(const VisVector_cl& target);
    void EndCatch();

    void PlayIdleVariant();
    void StartSlowMotion();
    void RestoreSlowMotion();
    void PlayThrowSound(const char* group) const;
    void CountGoalShot(int experiencePoints) const;
    bool IsSelectedPlayer() const;
    void FireMovementAnimation(const std::string& name);
    void SetBall(VisBaseEntity_cl* ball);

    bool HasBall() const;
    bool GetBool(AttributeId id) const;
    void SetBool(AttributeId id, bool value);
    void SetConditionState(int state);
    float GetFrameTime() const;
    // The frame time, at least 0.001 s.
    float GetDt() const;

    std::string IdleName() const;
    std::string JogName() const;
    std::string RunName() const;

    // Movement.
    VisVector_cl m_desiredDirection{0.0f, 0.0f, 0.0f};
    float m_turnSpeed = 180.0f;
    bool m_exhausted = false;
    float m_jogTime = 0.0f;
    float m_playerIdleTime = 0.0f;
    bool m_idleVariantPlaying = false;
    int m_lastIdleVariant = kNoIdleVariant;
    int m_exhaustedThreshold = 0;
    int m_regeneratedThreshold = 0;
    float m_positionContextY = 0.0f;
    float m_positionContextX = 0.0f;
    float m_catchFrontFactor = 0.0f;
    float m_catchFrontSideFactor = 0.0f;
    float m_catchSideFactor = 0.0f;
    float m_catchBehindSideFactor = 0.0f;
    float m_catchBehindFactor = 0.0f;

    // Actions.
    int m_throwKind = 5;
    int m_jumpPhase = 3;
    int m_jumpZone = 2;
    bool m_aiming = false;
    bool m_aimPending = true;
    bool m_aimed = false;
    VisVector_cl m_aimDirection{0.0f, 0.0f, 0.0f};
    // Held by a memory hold, so a removed ball reads as none.
    VisBaseEntity_cl* m_pBall = nullptr;
    VisVector_cl m_passTarget{0.0f, 0.0f, 0.0f};
    bool m_approachingPass = false;
    bool m_catchPending = true;
    float m_ballFlightTime = 0.0f;
    bool m_mediumTurn = false;
    bool m_largeTurn = false;
    float m_turnTimer = 0.0f;
    float m_blockedTime = 0.0f;
    int m_slowMotionStrength = 0;
    bool m_slowMotionActive = false;
    // What the slow motion replaced, put back when it ends.
    float m_savedTimeFactor = 1.0f;
    float m_savedTimerScale = 1.0f;
};

} // namespace QL
