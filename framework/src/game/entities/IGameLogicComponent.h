#pragma once

namespace QL {

// The per-frame side of a component attached to the game logic: GameLogic::Update calls Update on every
// attached component that implements this, in the order they were attached.
class IGameLogicComponent {
public:
    virtual ~IGameLogicComponent() = default;

    virtual void Update() = 0;
};

} // namespace QL
