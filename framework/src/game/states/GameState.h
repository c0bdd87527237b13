#pragma once

#include "game/states/CountedState.h"

namespace QL {

// A state of the game manager's machine (logo, intro, menus, loading, in-game, ...).
class GameState : public CountedState {
public:
    ~GameState() override;

    // Once on every state when the game starts, before the start state is entered.
    virtual void Init() = 0;
    // Once on every state when the game ends.
    virtual void DeInit() = 0;
    // Per frame, for the current state only, while the game manager runs.
    virtual void OnUpdateSceneBegin() = 0;
    virtual void OnUpdateSceneFinished() = 0;
    virtual void RenderDebug() = 0;
};

} // namespace QL
