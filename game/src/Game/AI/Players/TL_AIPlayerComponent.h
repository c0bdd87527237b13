#pragma once

#include "Game/AI/Players/TL_AIBaseComponent.h"

namespace QL {

// The brain of a computer-controlled field player outside the match logic: it idles near its team's home point
// and, once a script has switched wandering on, now and then walks to a random point around it, waits there and
// walks back. It moves only through its steering agent and the walk and stop signals.
class TL_AIPlayerComponent : public TL_AIBaseComponent {
    V_DECLARE_DYNCREATE(TL_AIPlayerComponent)

public:
    static constexpr float kHomeDistance = 800.0f;
    static constexpr float kIdleInterval = 5.0f;
    static constexpr int kWanderChance = 15;
    static constexpr float kWaitAtPoint = 3.0f;
    static constexpr float kSeekWeight = 0.01f;
    static constexpr float kNeighbourCollisionTime = 500.0f;
    static constexpr float kNoTarget = 1e-7f;
    static constexpr float kRadiansPerDegree = 0.017453292f;

    TL_AIPlayerComponent();
    ~TL_AIPlayerComponent() override;

    void Serialize(VArchive& ar) override;
    bool UpdateFSM() override;
    void StartFSM() override;
    // The base part, then SetHomeFromTeam.
    void OnEnterGame() override;
    virtual const char* GetComponentName() const;

    // TEAM_ID read as a decimal number: even teams home at x = 800, odd ones at -800; then the state table and
    // the machine's start.
    void SetHomeFromTeam();
    void BuildStateTable();

    int StateInit();
    int StateIdle();
    int StateWandering();

    // The centre's direction turned by a random angle about the up axis, r from the centre.
    static SteerVector RandomPointAround(const SteerVector& centre, float r);

    FSM& GetFSM() { return m_fsm; }

private:
    FSM m_fsm;
};

} // namespace QL
