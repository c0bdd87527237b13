#include "Game/AI/Players/AIManager.h"

#include "Game/AI/Steering/AIAgent.h"

#include <algorithm>

namespace QL {

namespace {

AIManager* g_currentAIManager = nullptr;

} // namespace

AIManager::AIManager() { g_currentAIManager = this; }

AIManager::~AIManager() {
    if (g_currentAIManager == this)
        g_currentAIManager = nullptr;
}

AIManager* AIManager::GetCurrent() { return g_currentAIManager; }

void AIManager::RegisterAgent(AIAgent* agent) {
    if (!agent)
        return;
    agent->GetData().m_uiAgentId = static_cast<unsigned int>(m_agents.size());
    m_agents.push_back(agent);
}

void AIManager::UnregisterAgent(AIAgent* agent) {
    const auto it = std::find(m_agents.begin(), m_agents.end(), agent);
    if (it != m_agents.end())
        m_agents.erase(it);
}

AIAgent* AIManager::GetAgent(int index) const {
    if (index < 0 || index >= static_cast<int>(m_agents.size()))
        return nullptr;
    return m_agents[static_cast<size_t>(index)];
}

bool AIManager::DeliverMessage(const AgentMessage& message) {
    AIAgent* agent = GetAgent(message.m_iReceiver);
    if (!agent)
        return false;
    agent->GetData().m_inbox = message;
    agent->GetData().m_bSteerThisFrame = true;
    return true;
}

} // namespace QL
