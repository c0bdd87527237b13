/*
 * Caches blueprints by name and checks that an entity's blueprint can be found. SetupEntity goes
 * through FindBlueprint to GetBlueprint, so the first request for a name loads its file and later
 * ones take the cached object.
 */
#include "game/GameManager.h"

#include "game/Blueprint.h"
#include "game/GameEntity.h"
#include "game/ProblemReporter.h"

namespace QL {

GameManager::GameManager() = default;

GameManager::~GameManager() = default;

Blueprint* GameManager::FindBlueprint(const std::string& name) { return GetBlueprint(name, false); }

Blueprint* GameManager::GetBlueprint(const std::string& name, bool reload) {
    const auto found = m_blueprints.find(name);
    if (found != m_blueprints.end()) {
        // Loads into the existing object, so pointers handed out earlier stay valid.
        if (reload)
            found->second->LoadFile(name);
        return found->second.get();
    }
    auto blueprint = std::make_unique<Blueprint>();
    if (!blueprint->LoadFile(name))
        return nullptr;
    // Taken before the move, which leaves `blueprint` null. The object itself does not move, so
    // the pointer stays good while the table holds it.
    Blueprint* result = blueprint.get();
    m_blueprints.emplace(name, std::move(blueprint));
    return result;
}

bool GameManager::SetupEntity(GameEntity* entity) {
    if (!entity)
        return false;
    const Blueprint* pEntityBlueprint = FindBlueprint(entity->GetBlueprintName());
    if (!pEntityBlueprint) {
        // The place of the check in the game's own sources, which the report names.
        ReportProblem(REPORT_BAD_CONFIGURATION, "pEntityBlueprint != 0", "src\\game\\GameManager", 262,
                      "QL::GameManager::SetupEntity",
                      FormatString("GameManager: there is no blueprint \"%s\" for entity with key \"%s\"",
                                   entity->GetBlueprintName(), entity->GetObjectKey()));
        return false;
    }
    return true;
}

} // namespace QL
