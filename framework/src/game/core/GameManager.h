#pragma once

#include "game/signals/SignalPortTable.h"
#include "game/states/GameStateFactory.h"
#include "game/states/StateMachine.h"
#include "game/support/SingletonGuard.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisVector_cl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

class VArchive;
class VisBaseEntity_cl;

namespace QL {

class Blueprint;
class GameEntity;
class GameLogic;

// The cached blueprints by name (the file path); the table owns them.
using BlueprintTable = std::map<std::string, std::unique_ptr<Blueprint>>;

// Runs the game states listed in gamestates.xml, owns the game logic, caches blueprints and sets entities up from
// them, and creates game entities.
class GameManager : public Singleton<GameManager>, public StateMachine, public GameStateFactory {
    friend class Singleton<GameManager>;

public:
    static constexpr int32_t kArchiveVersion = 1;

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The state entered at GameInit ("Logo" for the game).
    void SetStartState(const std::string& name) { m_startState = name; }
    const std::string& GetStartState() const { return m_startState; }
    int GetRunLevel() const { return m_runLevel; }

    // StateMachine::SetState with the name, the flag and no parameters.
    void ChangeState(const std::string& name, bool force = false);
    // StateMachine::GetStateName is the current state's name.

    // The old logic's OnRemoved, then the new one is held, then its OnInstalled.
    void SetGameLogic(GameLogic* logic);
    GameLogic* GetGameLogic() const;

    // XMLData\gamestates.xml into the state table (emptied first). False when the file cannot be read, has no
    // root "states", or an element lacks an attribute or has a bad type; an unknown class is only skipped.
    bool LoadGameStates();

    // The signal handlers.
    void OnGameInit();
    void OnGameDeInit();
    void OnUpdateSceneBegin();
    void OnUpdateSceneFinished();
    void OnSetRunLevel(int runLevel);
    void OnRenderDebug();
    void OnGameEnded(int result);

    // GetBlueprint without reload.
    Blueprint* FindBlueprint(const std::string& name);
    // The cached blueprint of that name (its file loaded again first when `reload` is set), or the file loaded
    // now and cached; none when the file cannot be loaded, which is then tried again at the next request.
    Blueprint* GetBlueprint(const std::string& name, bool reload);

    // A "GameEntity" with the key, model, position and orientation and the variable blueprint="<name>",
    // initialised (and so set up) before it is returned; none when the engine refuses it.
    VisBaseEntity_cl* CreateEntity(const char* key, const char* modelFile, const char* blueprint,
                                   const VisVector_cl& position, const VisVector_cl& orientation);
    // The same, but the numeric id is stored before the entity is initialised, so its set-up sees the id.
    VisBaseEntity_cl* CreateEntityDeferred(const char* key, const char* modelFile, const char* blueprint, int id,
                                           const VisVector_cl& position, const VisVector_cl& orientation);

    // Sets the entity up from the blueprint its "blueprint" variable names: stale components removed, tags,
    // components (in element-name order), script and its OnSetup. False, with a report, when there is no such
    // blueprint.
    bool SetupEntity(GameEntity* entity);

    // Every entity removed and freed, the scene unloaded, the blueprint cache emptied.
    void ClearWorld();

    // Version 1, the game logic reference, end marker. Loading replaces the logic without OnRemoved or
    // OnInstalled; a reference of another class keeps the current logic and fails the archive.
    virtual void Serialize(VArchive& ar);

protected:
    // Fires GameStateChanged with the new name, between the old state's Leave and the new state's Enter.
    void OnStateChanged(const std::string& oldName, const std::string& newName) override;

private:
    GameManager();
    ~GameManager() override;

    void ClearBlueprints();
    void SetupComponents(GameEntity& entity, Blueprint& blueprint);
    void SetupScript(GameEntity& entity, const Blueprint& blueprint);

    SignalPortTable m_ports;
    BlueprintTable m_blueprints;
    // Per-entity copies of blueprint nodes filled from the database; they live as long as the cache.
    // Keyed by the entity's creation number and the component's class name; a later set-up of the same
    // component replaces its copy.
    std::map<std::pair<uint64_t, std::string>, std::unique_ptr<Blueprint>> m_tableNodes;
    VSmartPtr<GameLogic> m_gameLogic;
    std::string m_startState;
    int m_runLevel = 2;
};

// The game manager section of a save game (GameManager::Serialize).
void WriteGameManager(VArchive& ar);
// False when the section could not be read (the archive is failed).
bool ReadGameManager(VArchive& ar);

} // namespace QL
