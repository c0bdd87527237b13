/*
 * Keeps the list of AI agents, delivers messages to them by list position, and controls the life
 * of the navigation singletons. Init creates the singletons and then loads scene data into them;
 * the destructor first detaches the agents and then destroys the singletons. Saving and loading
 * share Serialize, which passes the event clusters through their factory.
 */
#include "Game/AI/Players/AIManager.h"

#include "Game/AI/Navigation/EventClusterEntity.h"
#include "Game/AI/Navigation/EventClusterFactory.h"
#include "Game/AI/Navigation/EventPointEntity.h"
#include "Game/AI/Navigation/EventPointManager.h"
#include "Game/AI/Navigation/NavMeshManager.h"
#include "Game/AI/Obstacles/ObstacleManager.h"
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Steering/AIAgent.h"

#include <platform/base/VArchive.h>
#include <platform/core/scene/VisGame_cl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace QL {

namespace {

// The manager constructed last is the current one.
AIManager* g_currentAIManager = nullptr;

} // namespace

AIManager::AIManager() { g_currentAIManager = this; }

AIManager::~AIManager() {
    for (AIAgent* agent : m_agents) {
        // Agents leave while the grid still exists; Shutdown below destroys it. They are not
        // deleted, as the list does not own them.
        agent->LeaveGrid();
        agent->GetData().m_bFsmEnabled = false;
        agent->GetData().m_bAiEnabled = false;
    }
    Shutdown();
    m_agents.clear();
    // A manager constructed later may have taken this place, and its pointer must survive.
    if (g_currentAIManager == this)
        g_currentAIManager = nullptr;
}

AIManager* AIManager::GetCurrent() { return g_currentAIManager; }

void AIManager::Serialize(VArchive& ar) {
    // Both branches must handle the same items in the same order: version, factory data, end
    // marker. An item added to one has to be added to the other.
    if (ar.IsLoading()) {
        int32_t version = 0;
        ar >> version;
        // The loaded scene's clusters and points give way to the saved ones.
        std::vector<VisBaseEntity_cl*> stale;
        // Matches are collected first, so that nothing is freed while the entity list is being
        // walked.
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            if (!entity->IsFreed() &&
                (dynamic_cast<EventClusterEntity*>(entity) || dynamic_cast<EventPointEntity*>(entity)))
                stale.push_back(entity);
        for (VisBaseEntity_cl* entity : stale)
            entity->Free();
        ar >> *EventClusterFactory::GetInstance();
        int32_t marker = 0;
        ar >> marker;
    } else {
        ar << static_cast<int32_t>(kArchiveVersion);
        ar << *EventClusterFactory::GetInstance();
        ar << VArchive::kEndMarker;
    }
}

void AIManager::Init() {
    // All five singletons are requested before either load begins, so the loading code finds them
    // in place.
    NeighbourGrid::GetInstance();
    NavMeshManager* meshes = NavMeshManager::GetInstance();
    ObstacleManager::GetInstance();
    EventPointManager::GetInstance();
    EventClusterFactory* clusters = EventClusterFactory::GetInstance();
    meshes->LoadSceneMeshes();
    clusters->LoadSceneClusters();
}

void AIManager::LevelHook() {}

void AIManager::Shutdown() {
    NavMeshManager::DestroyInstance();
    // Has to come before the NeighbourGrid goes, because deleting the tracked shapes takes their
    // members out of that grid.
    ObstacleManager::DestroyInstance();
    NeighbourGrid::DestroyInstance();
    EventPointManager::DestroyInstance();
    EventClusterFactory::DestroyInstance();
}

void AIManager::RegisterAgent(AIAgent* agent) {
    if (!agent)
        return;
    agent->GetData().m_uiAgentId = static_cast<unsigned int>(m_agents.size());
    m_agents.push_back(agent);
}

void AIManager::UnregisterAgent(AIAgent* agent) {
    const auto it = std::find(m_agents.begin(), m_agents.end(), agent);
    // Later agents move down one position, so an index kept from before may now reach a different
    // agent through GetAgent or DeliverMessage.
    if (it != m_agents.end())
        m_agents.erase(it);
}

bool AIManager::HasAgent(const AIAgent* agent) const {
    return agent && std::find(m_agents.begin(), m_agents.end(), agent) != m_agents.end();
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
    // The inbox holds a single message; a second delivery before the agent reads it replaces the
    // first.
    agent->GetData().m_inbox = message;
    agent->GetData().m_bSteerThisFrame = true;
    return true;
}

// The archive's own mode decides between saving and loading, not the operator used.
VArchive& operator<<(VArchive& ar, AIManager& manager) {
    manager.Serialize(ar);
    return ar;
}

VArchive& operator>>(VArchive& ar, AIManager& manager) {
    manager.Serialize(ar);
    return ar;
}

VArchive& operator<<(VArchive& ar, AIManager* manager) {
    // A null manager leaves the archive untouched, without even a version number.
    if (manager)
        manager->Serialize(ar);
    return ar;
}

VArchive& operator>>(VArchive& ar, AIManager* manager) {
    if (manager)
        manager->Serialize(ar);
    return ar;
}

} // namespace QL
