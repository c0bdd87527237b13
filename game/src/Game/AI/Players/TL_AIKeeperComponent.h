#pragma once

#include "Game/AI/Players/GoalKeeperAction.h"
#include "Game/AI/Players/TL_AIBaseComponent.h"
#include "Game/AI/Players/ThrowInfo.h"

#include <platform/core/math/VisVector_cl.h>

#include <string>
#include <vector>

namespace QL {

class GameEntity;

// The reaction delay in seconds of a keeper with that Reaction (0..100) for a draw r of [0, 0.08).
float ReactionDelay(float reaction, float draw);

// The brain of a computer-controlled goalkeeper: each frame its state machine looks at the ball and decides one
// order (stand, step, dive into a zone, block a jump-shooter), which it sends to its own entity as
// DoGoalKeeperAction for the keeper movement to play. It reads shots through the ball's prediction component,
// with the perception error of its Eye and the reaction delay of its Reaction. Engine coordinates, cm, z up; the
// goal lines lie at x = ±2000. The debug colours not given elsewhere are ours: the zone grid, frame outlines and
// the seen points' boxes are (220, 220, 220, 128), a diveable zone cell green, the goal prediction's box yellow.
class TL_AIKeeperComponent : public TL_AIBaseComponent {
    V_DECLARE_DYNCREATE(TL_AIKeeperComponent)

public:
    static constexpr float kGoalLineX = 2000.0f;
    static constexpr float kFieldX = 2400.0f;
    static constexpr float kFieldY = 1300.0f;
    static constexpr float kOnTargetY = 230.0f;
    static constexpr float kOnTargetZ = 250.0f;
    static constexpr float kLongestShot = 5.0f;
    static constexpr float kDiveTime = 0.28f;
    static constexpr float kLargestDelay = 0.08f;
    static constexpr int kDiveColumns = 3;
    static constexpr float kHighShot = 200.0f;
    static constexpr float kColumnWidth = 60.0f;
    static constexpr float kRowHeight = 66.666664f;
    static constexpr float kBlockDistance = 450.0f;
    static constexpr float kApproachDistance = 550.0f;
    static constexpr float kCatchingBlockDistance = 430.0f;
    static constexpr float kCatchingApproachDistance = 650.0f;
    static constexpr float kNearTarget = 25.0f;
    static constexpr float kGuardHalfWidth = 140.0f;
    static constexpr float kGuardDepth = 90.0f;
    static constexpr float kGuardBallY = 1000.0f;
    static constexpr float kGuardPosition = 15.0f;
    static constexpr float kGuardFacing = 0.07f;
    static constexpr float kHomeX = 1930.0f;
    static constexpr int kBlockAsDive = 50;

    TL_AIKeeperComponent();
    ~TL_AIKeeperComponent() override;

    void Serialize(VArchive& ar) override;
    bool UpdateFSM() override;
    void StartFSM() override;
    // The base part, then the state table and the machine's start.
    void OnEnterGame() override;
    // The base step, then the debug geometry while it is on.
    void OnThink() override;
    virtual const char* GetComponentName() const;

    void BuildStateTable();
    int StateInit();
    int StateIdle();
    int StateTraceBall();
    int StateRecenter();
    int StateCatching();

    void OnToggleDebugDisplay(int value);
    // A test shot at the keeper's own goal: v.x goal columns from the centre, v.z rows from the floor.
    void OnThrowToGoalRegion(VisVector_cl v);
    void OnAnimationEnded(std::string) {}
    void OnAnimationStarted(std::string) {}
    void OnNewRound() {}
    void OnMiniGameEvent(int) {}

    void ResetAction();
    // A non-finite ball is teleported back into the field and is out of play for the frame.
    bool IsBallInPlay();
    bool AssessThreat();
    bool FollowUp();
    ShotZone ReadShot();
    std::vector<ThrowInfo> BuildFrames(int count);
    void ReactToShot(const ShotZone& zone);
    void MoveTowards(const VisVector_cl& target);
    void ChoosePace();
    bool TraceBall();
    VisVector_cl GuardPoint(float ballY) const;
    bool Recenter();
    void Hold();
    bool SendAction();
    void SeekBall();
    void StopSeekingBall();
    void DrawDebug();

    GoalKeeperAction& GetAction() { return m_action; }
    const VisVector_cl& GetShotTarget() const { return m_shotTarget; }
    const VisVector_cl& GetRecenterPoint() const { return m_recenterPoint; }
    const ShotPrediction& GetGoalPrediction() const { return m_goalPrediction; }
    const std::vector<ThrowInfo>& GetFrames() const { return m_frames; }
    const ThrowInfo& GetOwnFrame() const { return m_ownFrame; }
    bool IsDebugDrawOn() const { return m_debugDraw; }
    FSM& GetFSM() { return m_fsm; }

private:
    int ThreatBlock(bool& decided);
    int TraceBlock(bool& decided);
    int RecenterBlock(bool& decided);
    int HoldBlock();
    int IdleDecision();
    void RebuildOwnFrame();
    VisVector_cl GetPosition() const;
    // The negated second rotation column with z dropped (not normalised).
    VisVector_cl GetFlatFacing() const;
    GameEntity* GetActiveBall() const;
    GameEntity* GetBallHolder(const GameEntity* ball) const;
    bool IsBallHeld(const GameEntity* ball) const;
    void DrawRect(const VisVector_cl& a, const VisVector_cl& b, float bottom, float top, unsigned char red,
                  unsigned char green, unsigned char blue) const;

    FSM m_fsm;
    bool m_debugDraw = false;
    ThrowInfo m_ownFrame;
    std::vector<VisVector_cl> m_seenPoints;
    std::vector<VisVector_cl> m_crossPoints;
    std::vector<ThrowInfo> m_frames;
    ShotPrediction m_goalPrediction;
    std::vector<ShotZone> m_zones;
    GoalKeeperAction m_action;
    VisVector_cl m_shotTarget{0.0f, 0.0f, 0.0f, 1.0f};
    VisVector_cl m_recenterPoint{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace QL
