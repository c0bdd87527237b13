#pragma once

#include "game/SingletonGuard.h"

#include <memory>

namespace QL {

class EntityRegistry;
class GameEntity;

// Keeps the index of the live game entities: every game entity enters it when it is initialised and leaves it
// when it is de-initialised.
class WorldManager : public Singleton<WorldManager> {
    friend class Singleton<WorldManager>;

public:
    WorldManager(const WorldManager&) = delete;
    WorldManager& operator=(const WorldManager&) = delete;

    // Called by the entity's InitFunction.
    void AddEntity(GameEntity* entity);
    // Called by the entity's DeInitFunction.
    void RemoveEntity(GameEntity* entity);

    EntityRegistry* GetEntityRegistry() const { return m_entityRegistry.get(); }

private:
    WorldManager();
    ~WorldManager();

    std::unique_ptr<EntityRegistry> m_entityRegistry;
};

} // namespace QL
