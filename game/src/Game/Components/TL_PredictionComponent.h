#pragma once

#include "Game/AI/Players/ShotPrediction.h"
#include "Game/AI/Players/ThrowInfo.h"
#include "game/entities/IEntityComponent.h"

#include <platform/core/math/VisVector_cl.h>

#include <deque>
#include <utility>
#include <vector>

class VArchive;

namespace QL {

class GenericSignalData;

// Watches how its entity (the ball, every character) moves and answers where it will be: its velocity (a ball's
// from its physics actor, a character's from the animation motion of the last physics updates), its future
// positions (ballistic for a ball, straight on for anything else), and where and when the ball crosses a vertical
// plane such as the goal line. Positions in cm, velocities in cm/s, times in seconds.
class TL_PredictionComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(TL_PredictionComponent)

public:
    // Samples and queued deltas kept; the blueprint's "framesToTrack" does not change it.
    static constexpr int kTrackedFrames = 5;

    struct Sample {
        VisVector_cl position{0.0f, 0.0f, 0.0f, 1.0f};
        float frameTime = 0.0f;
        bool filled = false;
    };

    TL_PredictionComponent();
    ~TL_PredictionComponent() override;

    // The engine object's data, then a version byte (1), which loading reads and ignores.
    void Serialize(VArchive& ar) override;
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;

    // cm/s, w = 1.
    VisVector_cl GetVelocity() const;
    // The k-th of n positions lies k × T / n ahead of the newest sample; empty for n < 1 and for a ball at rest.
    std::vector<VisVector_cl> GetFuturePositions(float timeSpan, int count) const;
    // Where the owner (normally the ball) crosses the frame's plane, and where a keeper whose eyes err by up to
    // the spread sees it. Not valid without motion, for motion parallel to the plane and for a ball moving away.
    ShotPrediction PredictShot(const ThrowInfo& frame, float spread) const;

    void OnThink();
    void OnPhysicsUpdateBegin();
    void OnGetFuturePos(GenericSignalData* query);
    void OnToggleDebugDisplay(int value);
    void OnClearMotionQue();

    bool IsActive() const { return m_active; }
    bool IsDebugDisplayOn() const { return m_debugDisplay; }
    const Sample& GetSample(int index) const { return m_samples[index]; }
    const std::deque<VisVector_cl>& GetMotionDeltas() const { return m_motionDeltas; }
    const std::deque<float>& GetFrameTimes() const { return m_frameTimes; }

private:
    bool IsBall() const;

    Sample m_samples[kTrackedFrames];
    bool m_active = false;
    bool m_debugDisplay = false;
    std::deque<VisVector_cl> m_motionDeltas;
    std::deque<float> m_frameTimes;
};

// The goal zone (column, row) of a point of the frame's plane: columns counted along sideAxis from the origin (-5
// to 6, ±3 drawn in to ±2 within 30 cm of the mark), rows by height in thirds of 2 m (0 to 2 in the goal, -1
// below, 3 and more above).
std::pair<int, int> ComputeGoalZone(const VisVector_cl& point, const ThrowInfo& frame);

} // namespace QL
