#pragma once

#include <deque>

class VArchive;

namespace QL {

class AIAgent;
struct AgentMessage;

// The list of live AI agents, which the agents' messages and the event points' occupant queries reach through
// the current instance, and the life of the navigation singletons: Init creates them, destruction shuts them
// down.
class AIManager {
public:
    static constexpr int kArchiveVersion = 1;

    // Becomes the current instance; creates nothing.
    AIManager();
    // Every listed agent leaves the grid with its FSM and AI off, then Shutdown; the current instance is cleared.
    virtual ~AIManager();
    AIManager(const AIManager&) = delete;
    AIManager& operator=(const AIManager&) = delete;

    // Version 1, the event cluster factory, the end marker. Reading first frees the scene's event cluster and
    // event point entities.
    virtual void Serialize(VArchive& ar);
    // The neighbour grid, navigation mesh manager, obstacle manager, event point manager and event cluster
    // factory, each only when missing; then the scene's meshes and clusters.
    virtual void Init();
    // Empty.
    virtual void LevelHook();

    // None without an instance; creates nothing.
    static AIManager* GetCurrent();

    // The agent's agentId becomes the number of agents so far; then it is appended.
    void RegisterAgent(AIAgent* agent);
    // The others keep their agentId; an absent agent changes nothing.
    void UnregisterAgent(AIAgent* agent);
    bool HasAgent(const AIAgent* agent) const;
    // The agent at that list position; none outside the list.
    AIAgent* GetAgent(int index) const;
    // A copy into the inbox of the agent at the addressed position, whose steerThisFrame is raised. False, and
    // nothing delivered, for a position outside the list.
    bool DeliverMessage(const AgentMessage& message);
    // The navigation mesh manager, obstacle manager, neighbour grid, event point manager and event cluster
    // factory are destroyed, in this order.
    void Shutdown();

    const std::deque<AIAgent*>& GetAgents() const { return m_agents; }

private:
    // Not owned.
    std::deque<AIAgent*> m_agents;
};

VArchive& operator<<(VArchive& ar, AIManager& manager);
VArchive& operator>>(VArchive& ar, AIManager& manager);
VArchive& operator<<(VArchive& ar, AIManager* manager);
VArchive& operator>>(VArchive& ar, AIManager* manager);

} // namespace QL
