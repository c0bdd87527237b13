#pragma once

#include "game/components/InputComponent.h"

class VInputMap;

namespace QL {

// The human player's controls for a goalkeeper that has the input focus: the forward-and-back axis moves him along
// the camera's x axis (camera-relative, flat, not normalised), releasing the sticks stops him once, and the select
// control asks for the next player through the global hub. The base's focus handling and enable mask stay.
class TL_KeeperInputComponent : public InputComponent {
    V_DECLARE_DYNCREATE(TL_KeeperInputComponent)

public:
    // The control numbers of the configuration's map.
    enum Control {
        CONTROL_SELECT_NEXT = 31,
        CONTROL_AXIS_SIDEWAYS = 32,
        CONTROL_AXIS_FORWARD = 33,
    };

    TL_KeeperInputComponent();
    ~TL_KeeperInputComponent() override;

    // Binds no actions: the controls come from the configuration's map.
    void SetupFromBlueprint(const Blueprint& properties) override;
    // The poll.
    void Update() override;
    // Only the mouse listener, once.
    void StartListening() override;
    virtual const char* GetComponentName() const;

    bool IsMoving() const { return (m_flags & kFlagMoving) != 0; }

private:
    static constexpr unsigned int kFlagMoving = 0x1;

    unsigned int m_flags = 0;
    VInputMap* m_pInputMap;
};

} // namespace QL
