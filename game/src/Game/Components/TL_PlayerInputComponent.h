#pragma once

#include "game/components/InputComponent.h"

#include <platform/core/math/VisVector_cl.h>

class VInputMap;

namespace QL {

// The human player's controls for the field player that has the input focus. Every PreThink it reads the control
// map of the controls configuration by control number and fires MoveTo or RunTo (camera-relative, not normalised),
// Stop, Jump, ThrowBegin (once per press) and MoveCrossTarget on the owner, the pass query CustomPassHandling on
// the game logic and SelectNextPlayer through the global hub. The base's focus handling and enable mask stay.
class TL_PlayerInputComponent : public InputComponent {
    V_DECLARE_DYNCREATE(TL_PlayerInputComponent)

public:
    // The control numbers of the configuration's map.
    enum Control {
        CONTROL_SELECT_NEXT = 31,
        CONTROL_AXIS_SIDEWAYS = 32,
        CONTROL_AXIS_FORWARD = 33,
        CONTROL_LEFT = 34,
        CONTROL_RIGHT = 35,
        CONTROL_FORWARD = 36,
        CONTROL_BACK = 37,
        CONTROL_JUMP = 38,
        CONTROL_RUN = 40,
        CONTROL_THROW = 41,
        CONTROL_PASS = 46,
    };
    static constexpr const char* kGameLogicTag = "GameLogic";

    TL_PlayerInputComponent();
    ~TL_PlayerInputComponent() override;

    // Binds no actions: the controls come from the configuration's map.
    void SetupFromBlueprint(const Blueprint& properties) override;
    // The poll.
    void Update() override;
    // Only the mouse listener, once.
    void StartListening() override;
    virtual const char* GetComponentName() const;

    bool HasMovedLastFrame() const { return m_bMovedLastFrame; }
    const VisVector_cl& GetCrossMove() const { return m_crossMove; }

private:
    bool m_bMovedLastFrame = false;
    VisVector_cl m_crossMove{0.0f, 0.0f, 0.0f, 1.0f};
    VInputMap* m_pInputMap;
};

} // namespace QL
