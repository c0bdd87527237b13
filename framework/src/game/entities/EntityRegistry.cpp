/*
 * Keeps two Boost hash containers side by side: one item per registered entity, unique by pointer
 * and by key, and one item per pair of tag and entity. Keys and tags are stored as copies taken at
 * Insert, so a later change on the entity is not seen until Reindex runs. Removal goes by pointer
 * alone and therefore works whatever the entity's key and tags have become. Entities are held as
 * plain pointers and must be removed before their memory goes.
 */
#include "game/entities/EntityRegistry.h"

#include "game/entities/GameEntity.h"

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <iostream>
#include <set>

namespace QL {

namespace {

namespace bmi = boost::multi_index;

// Empty types that serve only as names for the indices in get<...>().
struct ByEntity {};
struct ByKey {};
struct ByTag {};

struct EntityItem {
    GameEntity* entity;
    std::string key;
};

// One item for each tag of an entity; neither side is unique, since a tag has many entities and an
// entity many tags.
struct TagItem {
    std::string tag;
    GameEntity* entity;
};

using EntityIndex = bmi::multi_index_container<
    EntityItem,
    bmi::indexed_by<bmi::hashed_unique<bmi::tag<ByEntity>, bmi::member<EntityItem, GameEntity*, &EntityItem::entity>>,
                    bmi::hashed_unique<bmi::tag<ByKey>, bmi::member<EntityItem, std::string, &EntityItem::key>>>>;

using TagIndex = bmi::multi_index_container<
    TagItem,
    bmi::indexed_by<bmi::hashed_non_unique<bmi::tag<ByTag>, bmi::member<TagItem, std::string, &TagItem::tag>>,
                    bmi::hashed_non_unique<bmi::tag<ByEntity>, bmi::member<TagItem, GameEntity*, &TagItem::entity>>>>;

const void* Address(const GameEntity* entity) { return static_cast<const void*>(entity); }

} // namespace

struct EntityRegistry::Impl {
    EntityIndex entities;
    TagIndex tags;
};

EntityRegistry::EntityRegistry() : m_impl(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
EntityRegistry::~EntityRegistry() = default;

void EntityRegistry::Insert(GameEntity* entity) {
    if (!entity)
        return;
    // Refused when either index already holds an equal value. The returned iterator then points to
    // the item in the way, which may be this same entity or another one with its key.
    const auto inserted = m_impl->entities.insert(EntityItem{entity, entity->GetObjectKey()});
    if (!inserted.second) {
        const GameEntity* holder = inserted.first->entity;
        std::cout << "insertion of entity       " << Address(entity) << " with key '" << entity->GetObjectKey() << "'"
                  << std::endl;
        std::cout << "failed, because of entity " << Address(holder) << " with key '" << holder->GetObjectKey() << "'!"
                  << std::endl;
    }
    for (const std::string& tag : entity->GetTags())
        m_impl->tags.insert(TagItem{GameEntity::LowerTag(tag), entity});
}

// Only the pointer value is used, nothing is read from the entity, so this also works when called
// from its destructor.
void EntityRegistry::Remove(GameEntity* entity) {
    m_impl->entities.get<ByEntity>().erase(entity);
    m_impl->tags.get<ByEntity>().erase(entity);
}

// Removing first matters for the tags too: their indices accept duplicates, so a plain second
// Insert would list the entity twice under each tag.
void EntityRegistry::Reindex(GameEntity* entity) {
    Remove(entity);
    Insert(entity);
}

GameEntity* EntityRegistry::FindByKey(const std::string& key) const {
    if (key.empty())
        return nullptr;
    const auto& byKey = m_impl->entities.get<ByKey>();
    const auto found = byKey.find(key);
    return found != byKey.end() ? found->entity : nullptr;
}

bool EntityRegistry::Contains(const GameEntity* entity) const {
    const auto& byEntity = m_impl->entities.get<ByEntity>();
    // The index is keyed by a non-const pointer; the cast only serves the comparison.
    return byEntity.find(const_cast<GameEntity*>(entity)) != byEntity.end();
}

std::vector<GameEntity*> EntityRegistry::FindByTag(const std::string& tag) const {
    std::vector<GameEntity*> result;
    // The stored tags are lower case, so the wanted one is lowered before it is hashed: "Enemy"
    // finds what was entered as "enemy".
    const auto range = m_impl->tags.get<ByTag>().equal_range(GameEntity::LowerTag(tag));
    for (auto it = range.first; it != range.second; ++it)
        result.push_back(it->entity);
    return result;
}

std::vector<GameEntity*> EntityRegistry::GetAll() const {
    std::vector<GameEntity*> result;
    result.reserve(m_impl->entities.size());
    for (const EntityItem& item : m_impl->entities)
        result.push_back(item.entity);
    return result;
}

std::size_t EntityRegistry::GetCount() const { return m_impl->entities.size(); }

void EntityRegistry::FreeAll() {
    // Not "free the first until empty": an entity entered by a tag change before its InitFunction does not
    // leave through its DeInitFunction, so each one is removed explicitly after it was freed.
    const std::vector<GameEntity*> entities = GetAll();
    for (GameEntity* entity : entities) {
        // A free further up may have taken others with it.
        if (!Contains(entity))
            continue;
        entity->Free();
        Remove(entity);
    }
}

std::vector<std::string> EntityRegistry::GetKeys(const std::vector<GameEntity*>& entities) const {
    std::vector<std::string> keys;
    keys.reserve(entities.size());
    // A null entity gives an empty key instead of being skipped, so positions match the input, and
    // FindByKeys turns that empty key back into none.
    for (const GameEntity* entity : entities)
        keys.emplace_back(entity ? entity->GetObjectKey() : "");
    return keys;
}

std::vector<GameEntity*> EntityRegistry::FindByKeys(const std::vector<std::string>& keys) const {
    std::vector<GameEntity*> entities;
    entities.reserve(keys.size());
    for (const std::string& key : keys)
        entities.push_back(FindByKey(key));
    return entities;
}

void EntityRegistry::Dump() const {
    std::cout << "==================== dumping all entities =========================" << std::endl;
    for (const EntityItem& item : m_impl->entities)
        std::cout << "GameEntity " << Address(item.entity) << " with key " << item.entity->GetObjectKey() << std::endl;
    std::cout << "==================== dumping all entities by tag =========================" << std::endl;
    // The set reduces the pairs to distinct tags in sorted order, so each tag gets one heading
    // below.
    std::set<std::string> tags;
    for (const TagItem& item : m_impl->tags)
        tags.insert(item.tag);
    const auto& byTag = m_impl->tags.get<ByTag>();
    for (const std::string& tag : tags) {
        std::cout << "'" << tag << "':" << std::endl;
        const auto range = byTag.equal_range(tag);
        for (auto it = range.first; it != range.second; ++it)
            std::cout << "\t" << Address(it->entity) << std::endl;
    }
}

} // namespace QL
