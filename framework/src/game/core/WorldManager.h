#pragma once

#include "game/support/SingletonGuard.h"

#include <platform/core/scene/VisSceneLoader_cl.h>

#include <memory>
#include <string>
#include <vector>

class VArchive;
struct lua_State;

namespace QL {

class EntityRegistry;
class GameEntity;

// Loads and unloads scenes and keeps the index of the live game entities: every game entity enters it when it is
// initialised and leaves it when it is de-initialised. Keys are made unique as entities enter. Inside the scene
// editor, scenes and entity removal are the editor's.
class WorldManager : public Singleton<WorldManager> {
    friend class Singleton<WorldManager>;

public:
    static constexpr int32_t kArchiveVersion = 2;

    WorldManager(const WorldManager&) = delete;
    WorldManager& operator=(const WorldManager&) = delete;

    // Records the name, then loads the scene file; false, with a report, when it cannot be loaded (the name stays
    // set). Always false inside the editor, with nothing done.
    bool LoadScene(const std::string& name);
    // An empty world, fog off. Nothing inside the editor.
    void UnloadScene();
    // Hands every registered entity to the engine for removal, then frees them all. Nothing inside the editor.
    void RemoveAllEntities();
    // The name last given to LoadScene; "" at first.
    const std::string& GetSceneName() const { return m_sceneName; }

    // Called by the entity's InitFunction: an entity with an empty or taken key is reported and renamed; the
    // entity is always registered.
    void AddEntity(GameEntity* entity);
    // Called by the entity's DeInitFunction.
    void RemoveEntity(GameEntity* entity);

    // None for an empty or unknown key.
    GameEntity* FindEntity(const std::string& key) const;
    // The carriers of the tag (compared in lower case) in creation order.
    std::vector<GameEntity*> FindEntitiesByTag(const std::string& tag) const;
    // The first of FindEntitiesByTag, or none.
    GameEntity* FindEntityByTag(const std::string& tag) const;
    // The first free key of: the base ("GameEntity" when empty), then the base without its trailing digits
    // followed by 2, 3, ...
    std::string MakeUniqueKey(const std::string& base) const;

    EntityRegistry* GetEntityRegistry() const { return m_entityRegistry.get(); }
    // Every registered entity in creation order: the order of the archive listing and the tag lookups.
    std::vector<GameEntity*> GetEntitiesInCreationOrder() const;

    // Version 2: the count and a reference per registered entity, end marker. Version 1's list is read and
    // dropped. Loading registers nothing: the entities register through their own initialisation.
    virtual void Serialize(VArchive& ar);

    // The Lua library "WorldManager": GetGameEntity (key) and GetGameEntitiesByTag (tag).
    static void RegisterScriptFunctions(lua_State* L);

private:
    WorldManager();
    virtual ~WorldManager();

    std::string FindFreeKey(const std::string& base) const;

    std::unique_ptr<EntityRegistry> m_entityRegistry;
    VisSceneLoader_cl m_sceneLoader;
    std::string m_sceneName;
};

// The world manager section of a save game (WorldManager::Serialize).
void WriteWorldManager(VArchive& ar);
// False when the section could not be read (the archive is failed).
bool ReadWorldManager(VArchive& ar);

} // namespace QL
