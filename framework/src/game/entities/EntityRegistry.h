#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace QL {

class GameEntity;

// The index of the live game entities, owned by the world manager: by entity, by key (case-sensitive) and by
// tag (lower case). It never owns the entities. Listing orders are those of hash tables and carry no meaning.
class EntityRegistry {
public:
    EntityRegistry();
    ~EntityRegistry();
    EntityRegistry(const EntityRegistry&) = delete;
    EntityRegistry& operator=(const EntityRegistry&) = delete;

    // Enters the entity under its key unless the entity or the key is registered already (then two lines on
    // standard output name both entities). Its tags are entered in either case.
    void Insert(GameEntity* entity);
    // Drops the entity and all its tag pairs; nothing for an unregistered entity.
    void Remove(GameEntity* entity);
    // Remove, then Insert: after a tag change. Registers an entity that was not registered.
    void Reindex(GameEntity* entity);

    // None for an empty or unknown key.
    GameEntity* FindByKey(const std::string& key) const;
    bool Contains(const GameEntity* entity) const;
    // The entities paired with the lower-cased tag.
    std::vector<GameEntity*> FindByTag(const std::string& tag) const;
    std::vector<GameEntity*> GetAll() const;
    std::size_t GetCount() const;

    // Frees every registered entity (VisBaseEntity_cl::Free) and empties the registry.
    void FreeAll();

    std::vector<std::string> GetKeys(const std::vector<GameEntity*>& entities) const;
    // FindByKey of each key, in order; unknown keys give none.
    std::vector<GameEntity*> FindByKeys(const std::vector<std::string>& keys) const;

    // The whole registry on standard output: the entities, then each tag with its entities.
    void Dump() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace QL
