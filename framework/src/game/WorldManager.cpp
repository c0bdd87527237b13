#include "game/WorldManager.h"

#include "game/EntityRegistry.h"
#include "game/GameEntity.h"

namespace QL {

WorldManager::WorldManager() : m_entityRegistry(std::make_unique<EntityRegistry>()) {}

WorldManager::~WorldManager() = default;

void WorldManager::AddEntity(GameEntity* entity) { m_entityRegistry->Insert(entity); }

void WorldManager::RemoveEntity(GameEntity* entity) { m_entityRegistry->Remove(entity); }

GameEntity* WorldManager::FindEntityByTag(const std::string& tag) const {
    const std::vector<GameEntity*> found = FindEntitiesByTag(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameEntity*> WorldManager::FindEntitiesByTag(const std::string& tag) const {
    return m_entityRegistry->FindByTag(GameEntity::LowerTag(tag));
}

} // namespace QL
