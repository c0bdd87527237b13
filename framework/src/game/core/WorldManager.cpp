/*
 * Joins scene loading, the index of live entities, its archive form and its Lua lookups. Entities
 * come in through AddEntity, which settles their key before the registry files them, so that a key
 * leads to one entity. Lists taken from the registry are sorted by creation number before use,
 * which gives tag lookups, removal and saving the same order. Loading a save reads the entity
 * references but leaves registration to the entities.
 */
#include "game/core/WorldManager.h"

#include "game/entities/EntityRegistry.h"
#include "game/entities/GameEntity.h"
#include "game/support/ProblemReporter.h"
#include "game/support/StringUtils.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/engineplugin/VLuaHelpers.h>

#include <boost/regex.hpp>

#include <algorithm>

namespace QL {

namespace {

// The places of the checks in the game's own sources, which the reports name.
constexpr const char* kReportFile = "src\\game\\WorldManager";
constexpr int kSceneLoadedLine = 41;
constexpr int kValidKeyLine = 126;

constexpr const char* kDefaultKey = "GameEntity";
// An object reference is at least its uint32 tag.
constexpr int64_t kMinReferenceSize = 4;

bool InEditor() { return Vision::Editor.IsInEditor(); }

void SortByCreation(std::vector<GameEntity*>& entities) {
    std::sort(entities.begin(), entities.end(),
              [](const GameEntity* a, const GameEntity* b) { return a->GetCreationNumber() < b->GetCreationNumber(); });
}

int GetGameEntity(lua_State* L) {
    std::string key;
    // The number is the one the game's scripts have always been told.
    if (!LUA_GetValue(L, 1, key))
        LUA_ThrowArgumentError(2, "Expected const char*");
    LUA_CreateObjectProxy(L, WorldManager::GetInstance()->FindEntity(key));
    return 1;
}

int GetGameEntitiesByTag(lua_State* L) {
    std::string tag;
    if (!LUA_GetValue(L, 1, tag))
        LUA_ThrowArgumentError(2, "Expected const char*");
    const std::vector<GameEntity*> entities = WorldManager::GetInstance()->FindEntitiesByTag(tag);
    LUA_CreateLocalsTable(L);
    int index = 0;
    for (GameEntity* entity : entities) {
        LUA_CreateObjectProxy(L, entity);
        // The proxy lies on top of the table, hence -2, and the call pops it. Indices start at 1,
        // as Lua lists do.
        lua_rawseti(L, -2, ++index);
    }
    return 1;
}

} // namespace

WorldManager::WorldManager() : m_entityRegistry(std::make_unique<EntityRegistry>()) {}

// Defined here because the header only declares EntityRegistry, and unique_ptr needs the full type
// to delete it.
WorldManager::~WorldManager() = default;

// ---- scenes ----

bool WorldManager::LoadScene(const std::string& name) {
    if (InEditor())
        return false;
    // Stored before the load, so code that asks for the name while the scene loads gets the new
    // one.
    m_sceneName = name;
    const bool sceneLoaded = m_sceneLoader.LoadScene(name.c_str());
    if (sceneLoaded)
        return true;
    ReportProblem(REPORT_MISSING_SCENE, "sceneLoaded", kReportFile, kSceneLoadedLine, "QL::WorldManager::LoadScene",
                  FormatString("The scene '%s' could not be loaded.", name.c_str()));
    return false;
}

void WorldManager::UnloadScene() {
    if (InEditor())
        return;
    Vision::LoadWorld(nullptr);
    Vision::World.SetEnableLinearDepthFog(false);
}

void WorldManager::RemoveAllEntities() {
    if (InEditor())
        return;
    // The loop walks a sorted copy, so entities leaving the index meanwhile do not disturb it.
    for (GameEntity* entity : GetEntitiesInCreationOrder())
        Vision::Game.RemoveEntity(entity);
    // The engine skips a queued entity that is freed here.
    m_entityRegistry->FreeAll();
}

// ---- the index ----

void WorldManager::AddEntity(GameEntity* entity) {
    if (!entity)
        return;
    const std::string key = entity->GetObjectKey();
    // A key the entity itself holds already (a tag change may have indexed it before its initialisation) is
    // its own.
    const GameEntity* holder = m_entityRegistry->FindByKey(key);
    const bool bValidKey = !key.empty() && (!holder || holder == entity);
    if (!bValidKey) {
        ReportProblem(REPORT_BAD_CONFIGURATION, "bValidKey", kReportFile, kValidKeyLine, "QL::WorldManager::AddEntity",
                      FormatString("WorldManager: there is an entity with an empty or duplicate key \"%s\". It will be "
                                   "renamed.",
                                   key.c_str()));
        // Taken out before the key changes, so that the entity is not filed under one key while it
        // carries another.
        m_entityRegistry->Remove(entity);
        entity->SetObjectKey(FindFreeKey(key.empty() ? std::string(kDefaultKey) : key).c_str());
    }
    // An entity indexed earlier is taken out and inserted anew, so that it is filed once, with its
    // present key.
    if (m_entityRegistry->Contains(entity))
        m_entityRegistry->Remove(entity);
    m_entityRegistry->Insert(entity);
}

void WorldManager::RemoveEntity(GameEntity* entity) { m_entityRegistry->Remove(entity); }

GameEntity* WorldManager::FindEntity(const std::string& key) const { return m_entityRegistry->FindByKey(key); }

std::vector<GameEntity*> WorldManager::FindEntitiesByTag(const std::string& tag) const {
    std::vector<GameEntity*> entities = m_entityRegistry->FindByTag(GameEntity::LowerTag(tag));
    SortByCreation(entities);
    return entities;
}

GameEntity* WorldManager::FindEntityByTag(const std::string& tag) const {
    // Collects and sorts all carriers to find the earliest, so the cost grows with their number.
    const std::vector<GameEntity*> entities = FindEntitiesByTag(tag);
    return entities.empty() ? nullptr : entities.front();
}

std::string WorldManager::MakeUniqueKey(const std::string& base) const {
    // The key is not reserved: until an entity with it is registered, a second call returns the
    // same one.
    return FindFreeKey(base.empty() ? std::string(kDefaultKey) : base);
}

std::string WorldManager::FindFreeKey(const std::string& base) const {
    static const boost::regex trailingDigits("\\d+$");
    // For a taken "Bot12" the stem is "Bot", and "Bot2", "Bot3" and so on are tried; the numbering
    // does not go on from 12.
    const std::string stem = boost::regex_replace(base, trailingDigits, "");
    std::string candidate = base;
    // The base itself is tested first. The number is raised before use, so the first suffix is 2.
    for (int n = 1; m_entityRegistry->FindByKey(candidate);)
        candidate = stem + std::to_string(++n);
    return candidate;
}

std::vector<GameEntity*> WorldManager::GetEntitiesInCreationOrder() const {
    std::vector<GameEntity*> entities = m_entityRegistry->GetAll();
    SortByCreation(entities);
    return entities;
}

// ---- archive ----

void WorldManager::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        const std::vector<GameEntity*> entities = GetEntitiesInCreationOrder();
        ar << kArchiveVersion;
        ar << static_cast<int32_t>(entities.size());
        for (GameEntity* entity : entities)
            ar << static_cast<VTypedObject*>(entity);
        ar << VArchive::kEndMarker;
        return;
    }
    int32_t version = 0;
    ar >> version;
    if (version == 2) {
        int32_t count = 0;
        ar >> count;
        // The count comes from a file: it must fit in what is left of it.
        if (!ar.IsError() && (count < 0 || count > ar.GetRemainingBytes() / kMinReferenceSize))
            ar.SetError("entity count out of range");
        // With 40 bytes left, a count of 10 passes and 11 fails. On an error the marker is not
        // read either, since the position in the archive no longer means anything.
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, !ar.IsError(),
                             "WorldManager: the entity list in archive \"%s\" cannot be read: %s", ar.GetName(),
                             ar.GetErrorText()))
            return;
        for (int32_t i = 0; i < count && !ar.IsError(); ++i) {
            GameEntity* entity = nullptr;
            // The pointer is not kept; reading it moves the archive on to the next reference.
            ar >> entity;
        }
    } else if (version == 1) {
        std::vector<GameEntity*> dropped;
        // Read only to bring the archive to the end marker.
        ar >> dropped;
    }
    int32_t marker = 0;
    ar >> marker;
}

void WriteWorldManager(VArchive& ar) { WorldManager::GetInstance()->Serialize(ar); }

bool ReadWorldManager(VArchive& ar) {
    WorldManager::GetInstance()->Serialize(ar);
    // Serialize returns nothing, so a failure at an earlier step is seen through the archive's
    // error state.
    return !ar.IsError();
}

// ---- scripts ----

void WorldManager::RegisterScriptFunctions(lua_State* L) {
    if (!L)
        return;
    // The null pair ends the list for luaL_register.
    static const luaL_Reg functions[] = {
        {"GetGameEntity", &LUA_SafeFunction<&GetGameEntity>},
        {"GetGameEntitiesByTag", &LUA_SafeFunction<&GetGameEntitiesByTag>},
        {nullptr, nullptr},
    };
    luaL_register(L, "WorldManager", functions);
    // luaL_register leaves the library table on the stack; popping it restores the stack the
    // caller had.
    lua_pop(L, 1);
}

} // namespace QL
