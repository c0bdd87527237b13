/*
 * Keeps creation functions by class name and calls them on request; the first registration of a
 * name wins.
 */
#include "game/states/GameStateFactory.h"

#include "game/states/GameState.h"

namespace QL {

GameStateFactory::GameStateFactory() = default;

GameStateFactory::~GameStateFactory() = default;

bool GameStateFactory::AddStateClass(const std::string& className, CreateFunction create) {
    // An empty std::function would throw when CreateState calls it, so it is refused here.
    if (!create)
        return false;
    return m_createFunctions.emplace(className, std::move(create)).second;
}

bool GameStateFactory::HasStateClass(const std::string& className) const {
    return m_createFunctions.count(className) != 0;
}

GameState* GameStateFactory::CreateState(const std::string& className) const {
    const auto found = m_createFunctions.find(className);
    // The function itself may give null, so only HasStateClass can tell an unknown name from a
    // failed creation.
    return found != m_createFunctions.end() ? found->second() : nullptr;
}

} // namespace QL
