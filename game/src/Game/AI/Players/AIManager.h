#pragma once

#include <deque>

namespace QL {

class AIAgent;
struct AgentMessage;

// The list of live AI agents, which the agents' messages and the event points' occupant queries reach through
// the current instance.
class AIManager {
public:
    // Becomes the current instance.
    AIManager();
    // Stops being the current instance.
    virtual ~AIManager();
    AIManager(const AIManager&) = delete;
    AIManager& operator=(const AIManager&) = delete;

    // None without an instance; creates nothing.
    static AIManager* GetCurrent();

    // The agent's agentId becomes the number of agents so far; then it is appended.
    void RegisterAgent(AIAgent* agent);
    // The others keep their agentId.
    void UnregisterAgent(AIAgent* agent);
    // The agent at that list position; none outside the list.
    AIAgent* GetAgent(int index) const;
    // A copy into the inbox of the agent at the addressed position, whose steerThisFrame is raised. False, and
    // nothing delivered, for a position outside the list.
    bool DeliverMessage(const AgentMessage& message);

    const std::deque<AIAgent*>& GetAgents() const { return m_agents; }

private:
    // Not owned.
    std::deque<AIAgent*> m_agents;
};

} // namespace QL
