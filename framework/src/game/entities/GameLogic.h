#pragma once

#include "game/signals/SignalPortTable.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/scene/VisTypedEngineObject_cl.h>

class VArchive;

namespace QL {

// The game-flow logic the game manager owns and drives every frame. The game derives its own logic from it;
// the base drives the per-frame components attached to it (IGameLogicComponent).
class GameLogic : public VisTypedEngineObject_cl, public VRefCounter {
    V_DECLARE_DYNCREATE(GameLogic)

public:
    static constexpr int32_t kArchiveVersion = 1;

    GameLogic();
    ~GameLogic() override;

    // The typed-object part, version 1, the component collection, end marker.
    void Serialize(VArchive& ar) override;

    // Per frame, while the game manager runs: IGameLogicComponent::Update on each attached component that has
    // it, in collection order.
    virtual void Update();
    // When the game manager installs this logic, and when it removes it.
    virtual void OnInstalled();
    virtual void OnRemoved();

protected:
    // For derived logic: the game flow connects its handlers through the first.
    SignalPortTable m_ports;
    SignalPortTable m_auxiliaryPorts;
};

// An object reference of class GameLogic or derived; any other class reads as none and fails the archive.
VArchive& operator>>(VArchive& ar, GameLogic*& logic);

} // namespace QL
