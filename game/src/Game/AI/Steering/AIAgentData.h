#pragma once

#include "Game/AI/Steering/AgentMessage.h"
#include "Game/AI/Steering/SteerVector.h"

#include <memory>
#include <string>

class VArchive;

namespace QL {

class AIAgent;

// A reference to an AI agent that reads as none once the agent is destroyed.
class AgentReference {
public:
    AgentReference() = default;
    explicit AgentReference(std::shared_ptr<AIAgent*> cell) : m_cell(std::move(cell)) {}

    AIAgent* Get() const { return m_cell ? *m_cell : nullptr; }
    void Reset() { m_cell.reset(); }

private:
    std::shared_ptr<AIAgent*> m_cell;
};

// The per-agent AI settings and run-time state that the AI components and script functions read and write, and
// that go into save games. Fields are in their stored order; the numbers are their positions in the record.
// Vectors are in steering coordinates.
struct AIAgentData {
    static constexpr int kArchiveVersion = 2;

    AIAgentData();

    // Every field to its default.
    void Reset();
    // The movement checks and runMode only.
    void ResetMovementChecks();

    // Fields 1-63, then 64 and 65; the owner writes the version before them.
    void Write(VArchive& ar) const;
    // Nothing for version 0 or below, fields 1-63 from version 1, 64 and 65 from version 2. A failed read changes
    // nothing.
    void Read(VArchive& ar, int version);

    unsigned int m_uiAgentId;        // 1
    std::string m_agentName;         // not stored
    bool m_bAiEnabled;               // 2
    bool m_bSteerThisFrame;          // 3
    bool m_bMoving;                  // 4
    bool m_bWalking;                 // not stored
    bool m_bInMotion;                // not stored
    bool m_bFlag5;                   // 5
    bool m_bScriptControl;           // 6
    SteerVector m_vector7;           // 7
    SteerVector m_appliedForce;      // 8
    SteerVector m_accumulatedForce;  // 9
    float m_fTurnAngle;              // 10
    float m_fUpdateInterval;         // 11
    float m_fValue12;                // 12
    float m_fValue13;                // 13
    float m_fValue14;                // 14
    float m_fFrameTime;              // 15
    float m_fAccumulatedTime;        // 16
    float m_fValue17;                // 17
    float m_fObstacleTimer;          // 18
    AgentMessage m_inbox;            // 19
    AgentMessage m_outbox;           // 20
    int m_iRequestedState;           // 21
    int m_iCurrentState;             // 22
    int m_iLastInput;                // 23
    bool m_bFsmEnabled;              // 24
    bool m_bFlag25;                  // 25
    SteerVector m_vector26;          // 26
    SteerVector m_vector27;          // 27
    float m_fWanderingRadius;        // 28
    float m_fIdleInterval;           // 29
    SteerVector m_vector30;          // 30
    SteerVector m_movementStart;     // 31
    SteerVector m_respawnCheckPoint; // 32
    float m_fCheckTimer;             // 33
    float m_fProgressTimer;          // 34
    float m_fRespawnTimer;           // 35
    float m_fWalkSpeed;              // 36
    float m_fRunSpeed;               // 37
    float m_fCurrentTargetDistance;  // 38
    int m_iValue39;                  // 39
    SteerVector m_currentTargetPos;  // 40
    float m_fValue41;                // 41
    float m_fSpeedScale;             // 42
    float m_fFollowDistance;         // 43
    SteerVector m_followOffset;      // 44
    float m_fFleeRange;              // 45
    int m_iValue46;                  // 46
    std::string m_string47;          // 47
    bool m_bArrived;                 // 48
    std::string m_exitLocator;       // 49
    float m_fTargetPrecision;        // 50
    bool m_bHumanDetection;          // 51
    bool m_bWandering;               // 52
    bool m_bIdle;                    // 53
    bool m_bAttack;                  // 54
    bool m_bFlee;                    // 55
    bool m_bAiDetection;             // 56
    bool m_bMaxHomeDistance;         // 57
    bool m_bDefend;                  // 58
    bool m_bFollowing;               // 59
    float m_fValue60;                // 60
    float m_fValue61;                // 61
    float m_fValue62;                // 62
    int m_iSide;                     // 63
    bool m_bRunMode;                 // 64
    SteerVector m_wanderCentre;      // 65
    // Set by a script; not stored.
    AgentReference m_targetAgent;
    int m_iUnstoredValue; // not stored
};

} // namespace QL
