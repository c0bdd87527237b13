/*
 * Keeps one selected entity in memory and answers none once it is no longer alive, though its hold
 * lasts until the next Select or destruction.
 */
#include "Game/States/TL_SelectionLogic.h"

#include "Game/Components/TL_BallManager.h"
#include "game/entities/GameEntity.h"

namespace QL {

TL_SelectionLogic::~TL_SelectionLogic() { Select(nullptr); }

GameEntity* TL_SelectionLogic::GetSelectedPlayer() const {
    return m_selected && m_selected->IsAlive() ? m_selected : nullptr;
}

void TL_SelectionLogic::Select(GameEntity* player) {
    if (player == m_selected)
        return;
    // One hold belongs to the current selection, so a change takes one and releases one.
    if (player)
        player->AddMemoryHold();
    if (m_selected)
        m_selected->RemoveMemoryHold();
    m_selected = player;
}

bool TL_SelectionLogic::IsBallFree() const {
    TL_BallManager* balls = TL_BallManager::GetInstance();
    GameEntity* ball = balls->GetActiveBall();
    return ball && !balls->IsBallHeld(ball);
}

} // namespace QL
