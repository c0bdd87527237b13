#pragma once

#include "game/support/SingletonGuard.h"

namespace QL {

class GameEntity;

// Which player the human controls. The game set-up selects; until then there is none. The selected entity is
// held in memory, so a removed or freed player reads as none, never as a dangling pointer.
class TL_SelectionLogic : public Singleton<TL_SelectionLogic> {
    friend class Singleton<TL_SelectionLogic>;

public:
    GameEntity* GetSelectedPlayer() const;
    // Replaces the selection; none clears it.
    void Select(GameEntity* player);
    void Reset() { Select(nullptr); }

    // True when there is an active ball and nobody holds it.
    bool IsBallFree() const;

private:
    TL_SelectionLogic() = default;
    ~TL_SelectionLogic();

    GameEntity* m_selected = nullptr;
};

} // namespace QL
