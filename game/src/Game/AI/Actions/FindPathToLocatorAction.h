#pragma once

#include "Game/AI/Actions/AIAction.h"

#include <string>

namespace QL {

// Asks the character's AI, through FindPathToLocatorTask, to find its way to a locator.
class FindPathToLocatorAction : public AIAction {
    V_DECLARE_DYNAMIC(FindPathToLocatorAction)

public:
    FindPathToLocatorAction(GameEntity* character, const std::string& locatorKey);

    // Relocates the character to the locator at once, or to the target of a teleporter locator; the status stays.
    void Cancel(ActionQueue& queue) override;

    const std::string& GetLocatorKey() const { return m_locatorKey; }

private:
    std::string m_locatorKey;
};

} // namespace QL
