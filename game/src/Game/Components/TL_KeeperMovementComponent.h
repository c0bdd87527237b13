#pragma once

#include "Game/AI/Players/GoalKeeperAction.h"

#include "game/components/MovementComponent.h"

#include <string>

namespace QL {

// Moves the goalkeeper by choosing his animations: steps, dives, blocks, celebrations and idles arrive as
// DoGoalKeeperAction orders from the goalkeeper AI and as shot outcomes from the ball watch. The keeper's situation
// is kept in the int attribute KeeperState, which the AI reads too. The body is a capsule movement body; the
// base's walking, turning, teleport, alignment and physics-update handling stay.
class TL_KeeperMovementComponent : public MovementComponent {
    V_DECLARE_DYNCREATE(TL_KeeperMovementComponent)

public:
    enum KeeperStateValue {
        kIdle = 0,
        kMoving = 1,
        kCelebrating = 2,
        kKeeping = 3,
        kSulking = 4,
        kCelebrationPending = 5,
        kAngerPending = 6,
        kPassing = 7,
        kCatching = 8,
    };
    enum ActionKind { kKindSave = 2, kKindBlock = 3 };

    // Beyond these, from the ball, the keeper idles calmer.
    static constexpr float kCalmDistance = 2000.0f;
    static constexpr float kSlowDistance = 1600.0f;
    static constexpr float kFastDistance = 1000.0f;
    // Outcome signals act when a draw of the C library generator modulo 100 is below this.
    static constexpr int kOutcomeChance = 60;

    TL_KeeperMovementComponent();
    ~TL_KeeperMovementComponent() override;

    void SetupFromBlueprint(const Blueprint& properties) override;
    // The base's attach, then KeeperState 0.
    void OnAttached() override;
    virtual const char* GetComponentName() const;

    // The default physics, then the base's enter-game work.
    void OnEnterGame() override;
    void OnThink() override;
    void OnAnimationEnded(std::string name) override;
    // An idle chosen by the distance to the active ball.
    void OnStop() override;
    // A capsule body, unless one is held.
    void CreateMovementBody() override;
    void ReleaseMovementBody();

    // Celebrates or sulks instead when that is pending and the human player does not hold the ball; plays nothing
    // while passing or catching. Sets KeeperState from the name, then fires SetAnimation.
    void PlayKeeperAnimation(std::string name);
    void PlayIdle(int variant);

    int GetKeeperState() const;

    static int ClassifyKeeperAnimation(const std::string& name);
    static const char* SpeedSuffix(int variant);
    // One more than a draw of the shared MT19937 generator modulo n, as text; empty from 100 on.
    static std::string RandomSuffix(int n);
    // The save animation of the zone, without its variant number; none outside the table.
    static const char* SaveAnimationName(int column, int row);

private:
    void SetKeeperState(int state);
    bool HumanHasBall() const;
    void BackToIdle();

    void OnActivateHullPhysics();
    void OnEnableDefaultPhysic();
    void OnDoGoalKeeperAction(GoalKeeperAction action);
    void OnStartKeeping(GoalKeeperAction action);
    void OnKeepedBall(bool kept);
    void OnLostBall();
    void OnPlayerAquiresBall(VisTypedEngineObject_cl* player);
    void OnPassBegin(VisTypedEngineObject_cl* receiver);
    void OnGoalScored(std::string team);
    void OnStartCatchBall();
    // The outcome signals' shared test: no pass keeper, and the draw falls within the chance.
    bool OutcomeDrawn() const;
};

} // namespace QL
