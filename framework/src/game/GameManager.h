#pragma once

#include "game/SingletonGuard.h"

#include <map>
#include <memory>
#include <string>

namespace QL {

class Blueprint;
class GameEntity;

// The cached blueprints by name (the file path); the table owns them.
using BlueprintTable = std::map<std::string, std::unique_ptr<Blueprint>>;

// Sets entities up from their blueprints and caches the blueprints.
class GameManager : public Singleton<GameManager> {
    friend class Singleton<GameManager>;

public:
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // GetBlueprint without reload.
    Blueprint* FindBlueprint(const std::string& name);
    // The cached blueprint of that name (its file loaded again first when `reload` is set), or the file loaded
    // now and cached; none when the file cannot be loaded, which is then tried again at the next request.
    Blueprint* GetBlueprint(const std::string& name, bool reload);

    // Sets the entity up from the blueprint its "blueprint" variable names. False, with a report, when there is
    // no such blueprint.
    bool SetupEntity(GameEntity* entity);

private:
    GameManager();
    ~GameManager();

    BlueprintTable m_blueprints;
};

} // namespace QL
