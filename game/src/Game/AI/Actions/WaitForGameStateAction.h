#pragma once

#include "Game/AI/Actions/IWaitAction.h"

#include <string>

namespace QL {

// Waits until the game manager's current state has the name.
class WaitForGameStateAction : public IWaitAction {
    V_DECLARE_DYNAMIC(WaitForGameStateAction)

public:
    explicit WaitForGameStateAction(const std::string& gameStateName);

    // Exact comparison with the current state's name.
    bool IsDone() override;

    const std::string& GetGameStateName() const { return m_gameStateName; }

private:
    std::string m_gameStateName;
};

} // namespace QL
