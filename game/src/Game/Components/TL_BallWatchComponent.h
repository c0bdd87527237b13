#pragma once

#include "game/entities/IEntityComponent.h"

#include <platform/core/math/VisVector_cl.h>

#include <cstdint>
#include <string>

class VArchive;
class VisBaseEntity_cl;

namespace QL {

class GameEntity;

// Sits on the ball: plays the sounds of its touches and referees a watched throw, from its release until the ball
// is in the goal, out near the goal or beside the court, stopped, or saved, and sends the outcome to the shooter,
// the keepers and everybody. Positions in cm; the goals lie near x = ±2000.
class TL_BallWatchComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(TL_BallWatchComponent)

public:
    enum State : int32_t {
        kIdle = -1,
        kInFlight = 0,
        kOut = 1,
        kGoal = 2,
        kAfterKeeper = 3,
        kStopped = 4,
        kRuleViolation = 5,
    };

    static constexpr float kGoalLine = 1995.0f;
    static constexpr float kGoalBack = 2100.0f;
    static constexpr float kGoalHalfWidth = 153.0f;
    static constexpr float kGoalHeight = 205.0f;
    static constexpr float kWideOfGoal = 155.0f;
    static constexpr float kSideLine = 1000.0f;
    static constexpr float kStopSpeed = 4.0f;
    static constexpr float kFarFromGoal = 250.0f;
    static constexpr float kHeadingAngle = 150.0f;
    static constexpr float kGoalFrameForce = 9900000.0f;
    static constexpr float kNetSpeed = 1000.0f;
    static constexpr int32_t kHomeBonus = 5;

    TL_BallWatchComponent();
    ~TL_BallWatchComponent() override;

    // The engine object's data, then a version byte (1), which loading reads and ignores.
    void Serialize(VArchive& ar) override;
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;
    virtual void OnEnterGame();
    virtual void OnLeaveGame();

    int32_t GetState() const { return m_state; }
    // None once the entity is removed or freed.
    GameEntity* GetShooter() const;
    GameEntity* GetKeeper() const;
    bool HasGameTimeEnded() const { return m_gameTimeEnded; }

    // Metres per second; 0 without a physics actor.
    float GetBallSpeed() const;
    float GetDistanceToGoal() const;
    float GetAngleToGoal() const;

private:
    void HandleEnterGame();
    void HandleLeaveGame();
    void OnToggleDebugDisplay(int value);
    void OnThink();
    void OnThrowBallToPoint(VisVector_cl target);
    void OnBallKeeperCollision(VisTypedEngineObject_cl* keeper);
    void OnBallPlayerCollision(VisTypedEngineObject_cl* character);
    void OnBallGoalCollision(float force);
    void OnBallFloorCollision(float force);
    void OnBallNetCollision(float speed);
    void OnBallWallCollision(float force);
    void OnRelocateBall(int kind);
    void OnRuleViolation(std::string rule);
    void OnGameTimeEnded();

    bool CheckFlight();
    bool CheckAfterKeeper();
    void OnNoGoal();
    void OnGoal(int side);
    void PlayNoGoalSound();
    // cm/s; zero without a physics actor.
    VisVector_cl GetBallVelocity() const;
    VisVector_cl GetMirroredPosition() const;
    VisVector_cl GetBallPosition() const;

    void SetShooter(GameEntity* shooter);
    void SetKeeper(GameEntity* keeper);

    int32_t m_state = kIdle;
    // Held in memory, never counted.
    VisBaseEntity_cl* m_shooter = nullptr;
    VisBaseEntity_cl* m_keeper = nullptr;
    bool m_gameTimeEnded = false;
};

} // namespace QL
