/*
 * Archives the manager, finds an entity's steering agent by walking its components, and moves a
 * debug selection through the agent list. The selection is a plain index, checked against the
 * current list size only when a step command runs.
 */
#include "Game/AI/Players/TL_AIManager.h"

#include "Game/AI/Players/TL_AIBaseComponent.h"
#include "Game/AI/Steering/AIAgent.h"

#include "game/entities/GameEntity.h"

#include <platform/base/VArchive.h>
#include <platform/core/scene/IVObjectComponent.h>

#include <cstdint>

namespace QL {

TL_AIManager::TL_AIManager() : m_debugText(new AgentDebugText()) {}

TL_AIManager::~TL_AIManager() = default;

void TL_AIManager::Serialize(VArchive& ar) {
    AIManager::Serialize(ar);
    if (ar.IsLoading()) {
        int32_t version = 0;
        int32_t marker = 0;
        // Both values must be read in the order they are written below, or whatever follows in the
        // archive is read from the wrong place.
        ar >> version >> marker;
    } else {
        ar << static_cast<int32_t>(kArchiveVersion) << VArchive::kEndMarker;
    }
}

void TL_AIManager::Init() { AIManager::Init(); }

void TL_AIManager::LevelHook() { AIManager::LevelHook(); }

AIAgent* TL_AIManager::GetAgentOfEntity(const VTypedObject* object) {
    if (!object || !IsGameEntity(object))
        return nullptr;
    const auto* entity = dynamic_cast<const VisTypedEngineObject_cl*>(object);
    if (!entity)
        return nullptr;
    const VObjectComponentCollection& components = entity->Components();
    for (int i = 0; i < components.Count(); ++i) {
        IVObjectComponent* component = components.GetAt(i);
        // The type check is what makes the static_cast valid; the first component that passes it
        // ends the search.
        if (component && component->IsOfType(TL_AIBaseComponent::GetClassTypeId()))
            return static_cast<TL_AIBaseComponent*>(component)->GetAgent();
    }
    return nullptr;
}

void TL_AIManager::HandleDebugCommand(int command) {
    const int count = static_cast<int>(GetAgents().size());
    switch (command) {
    case 8:
        ++m_selectedAgent;
        // -1 means no selection and is one stop of the forward cycle: with three agents it runs
        // -1, 0, 1, 2, -1.
        if (m_selectedAgent == count)
            m_selectedAgent = -1;
        break;
    case 9:
        // Stepping back from 0 or -1 goes to the last agent, so with three agents it runs 2, 1, 0,
        // 2. With no agents the result is -1.
        m_selectedAgent = m_selectedAgent <= 0 ? count - 1 : m_selectedAgent - 1;
        break;
    case 4:
        for (AIAgent* agent : GetAgents())
            agent->ToggleDebugView();
        break;
    default:
        break;
    }
}

} // namespace QL
