#pragma once

#include "Game/AI/Players/AIManager.h"
#include "Game/AI/Players/AgentDebugText.h"

#include "game/support/SingletonGuard.h"

#include <memory>

class VTypedObject;

namespace QL {

// The game's AI manager: the agents, the navigation singletons, the debug commands that step through the agents
// and the debug text of one. The game logic destroys it after every round; the next user creates it again.
class TL_AIManager : public AIManager, public Singleton<TL_AIManager> {
    friend class Singleton<TL_AIManager>;

public:
    static constexpr int kArchiveVersion = 1;

    TL_AIManager(const TL_AIManager&) = delete;
    TL_AIManager& operator=(const TL_AIManager&) = delete;

    // The base part, then version 1 and the end marker; the selection is not stored.
    void Serialize(VArchive& ar) override;
    void Init() override;
    void LevelHook() override;

    // The steering agent of the entity's component derived from TL_AIBaseComponent; none for no entity, an
    // object that is no game entity and an entity without one.
    static AIAgent* GetAgentOfEntity(const VTypedObject* object);
    // 8 and 9 step the selection forward and back, 4 toggles every agent's debug view; the others do nothing.
    void HandleDebugCommand(int command);

    int GetSelectedAgent() const { return m_selectedAgent; }
    void SetSelectedAgent(int index) { m_selectedAgent = index; }
    AgentDebugText& GetDebugText() { return *m_debugText; }

private:
    TL_AIManager();
    ~TL_AIManager() override;

    std::unique_ptr<AgentDebugText> m_debugText;
    int m_selectedAgent = -1;
};

} // namespace QL
