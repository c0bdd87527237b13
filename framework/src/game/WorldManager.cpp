/*
 * Owns one EntityRegistry, created in the constructor, so AddEntity and RemoveEntity can forward
 * to it without a null check.
 */
#include "game/WorldManager.h"

#include "game/EntityRegistry.h"

namespace QL {

WorldManager::WorldManager() : m_entityRegistry(std::make_unique<EntityRegistry>()) {}

WorldManager::~WorldManager() = default;

void WorldManager::AddEntity(GameEntity* entity) { m_entityRegistry->Insert(entity); }

void WorldManager::RemoveEntity(GameEntity* entity) { m_entityRegistry->Remove(entity); }

} // namespace QL
