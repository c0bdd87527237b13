/*
 * Ends a wait once the game manager reports the wanted state name; the inherited Tick polls
 * IsDone, so an already current state ends it on the first tick.
 */
#include "Game/AI/Actions/WaitForGameStateAction.h"

#include "game/core/GameManager.h"
#include "game/core/Modules.h"

namespace QL {

V_IMPLEMENT_DYNAMIC(WaitForGameStateAction, IWaitAction, &g_tlSerializeModule)

WaitForGameStateAction::WaitForGameStateAction(const std::string& gameStateName) : m_gameStateName(gameStateName) {}

bool WaitForGameStateAction::IsDone() { return GameManager::GetInstance()->GetStateName() == m_gameStateName; }

} // namespace QL
