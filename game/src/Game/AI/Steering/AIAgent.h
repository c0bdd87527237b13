#pragma once

#include "Game/AI/Steering/AIAgentData.h"
#include "Game/AI/Steering/AgentClock.h"
#include "Game/AI/Steering/SteeringAgent.h"

#include <memory>

namespace QL {

class AIAgent;

// Something that visits agents; nothing in the game defines one.
class AgentVisitor {
public:
    virtual ~AgentVisitor() = default;
    virtual void Visit(AIAgent& agent) = 0;
};

// The steering agent that an AI component owns and updates every frame: it adds the agent's clock and its AI data,
// takes the entity's position, refreshes its neighbour and obstacle lists, sums and integrates the steering and
// measures the turn. Vectors are in steering coordinates.
class AIAgent : public SteeringAgent {
public:
    AIAgent();
    // References to the agent read as none from now on.
    ~AIAgent() override;
    AIAgent(const AIAgent&) = delete;
    AIAgent& operator=(const AIAgent&) = delete;

    // Empty.
    virtual void OnAgentUpdated();
    virtual void AcceptVisitor(AgentVisitor& visitor);

    // At rest at the position, facing the heading; the heading is also the first force integrated.
    void PlaceAgent(const SteerVector& position, const SteerVector& heading);
    // The per-frame cycle; a position that is not finite, or an agent whose AI is off, only advances the clock.
    void UpdateAgent(const SteerVector& position);
    // Moves the agent as the character moved: clock step, the direction as force, then position and heading.
    void DriveAgent(const SteerVector& position, const SteerVector& direction);

    // Degrees, positive when the direction lies on the side the turn angle calls negative.
    float AngleTo(const SteerVector& direction) const;
    // True while the interval is still running; the timer restarts once it has passed.
    bool IntervalElapsed(float interval);
    // True when the agent moved less than the distance over the interval: it is stuck.
    bool MadeProgress(float interval, float distance);
    // (Next mod 100) <= percent, from the shared generator.
    static bool Chance(int percent);
    static bool WithinSquare(const SteerVector& a, const SteerVector& b, float distance);
    bool InWanderArea() const;
    // The point at followDistance from the target agent in the direction followOffset picks; zero without one.
    SteerVector FollowPoint() const;
    // Hands a pending outbox to the AI manager; the flag drops when the message was delivered.
    void DeliverOutbox();

    void ToggleDebugView() { m_bDebugView = !m_bDebugView; }
    bool IsDebugViewOn() const { return m_bDebugView; }
    // Forces, wander area, body, obstacles and id into the frame's debug draw list, in engine coordinates.
    void DrawDebugView() const;

    AIAgentData& GetData() { return *m_pData; }
    const AIAgentData& GetData() const { return *m_pData; }
    AgentClock& GetClock() { return m_clock; }
    // A reference that reads as none once this agent is destroyed.
    AgentReference MakeReference() const { return AgentReference(m_self); }

private:
    // Updates the clock; the time step becomes its elapsed time, at most 1.0.
    float StepClock();

    AgentClock m_clock;
    std::unique_ptr<AIAgentData> m_pData;
    bool m_bDebugView = false;
    std::shared_ptr<AIAgent*> m_self;
};

} // namespace QL
