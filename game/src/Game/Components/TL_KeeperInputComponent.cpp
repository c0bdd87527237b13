/*
 * Polls the configured input map on each update and turns it into signals for the keeper. Movement
 * and stop go out through the component's own Fire, while player selection goes through the global
 * registry. A flag remembers that a stick was in use, so letting go produces one stop instead of
 * one per update.
 */
#include "Game/Components/TL_KeeperInputComponent.h"

#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/input/MouseManager.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "settings/config/ControlsConfig.h"

#include <platform/base/input/VInputMap.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_KeeperInputComponent, InputComponent, &g_tlSerializeModule)

TL_KeeperInputComponent::TL_KeeperInputComponent() : m_pInputMap(&ControlsConfig::GetInstance()->GetInputMap()) {
    // EnableMovementInput and DisableMovementInput are the base's, with its handlers.
    Provide<void>(Signals::TurnFinished);
    Provide<float>(Signals::Turn90);
    Provide<VisVector_cl>(Signals::MoveTo);
    Provide<void>(Signals::SelectNextPlayer);
}

TL_KeeperInputComponent::~TL_KeeperInputComponent() = default;

void TL_KeeperInputComponent::SetupFromBlueprint(const Blueprint& /*properties*/) {}

const char* TL_KeeperInputComponent::GetComponentName() const { return "TL_KeeperInputComponent"; }

void TL_KeeperInputComponent::StartListening() {
    // The guard keeps a repeated call from registering the mouse listener twice.
    if (IsListening())
        return;
    MouseManager::GetInstance()->AddListener(this, MouseManager::kPriorityInputComponent);
    SetListening(true);
}

void TL_KeeperInputComponent::Update() {
    if (!GetOwner() || !HasInputFocus() || !IsListening())
        return;
    VInputMap& map = *m_pInputMap;

    if (map.GetTriggerState(CONTROL_SELECT_NEXT) != 0.0f)
        SignalRegistry::GetInstance()->Fire<void>(Signals::SelectNextPlayer);

    const float sideways = map.GetTriggerState(CONTROL_AXIS_SIDEWAYS);
    const float forward = map.GetTriggerState(CONTROL_AXIS_FORWARD);
    // Either axis sets the moving flag, but the direction comes from the forward axis alone. Pure
    // sideways input therefore sends no MoveTo, yet letting go of it still sends Stop.
    if (sideways != 0.0f || forward != 0.0f) {
        m_flags |= kFlagMoving;
        const VisVector_cl xAxis = Vision::Camera.GetRotationMatrix().GetColumn(0);
        VisVector_cl direction(0.0f, 0.0f, 0.0f);
        // A positive value of the axis means "back".
        const float again = map.GetTriggerState(CONTROL_AXIS_FORWARD);
        if (again < 0.0f)
            direction += xAxis;
        else if (again > 0.0f)
            direction -= xAxis;
        if (direction.x != 0.0f || direction.y != 0.0f || direction.z != 0.0f) {
            // Flattened without rescaling, so the vector gets shorter as the camera's x axis
            // tilts: at 60 degrees from the ground its length is 0.5.
            direction.z = 0.0f;
            Fire<VisVector_cl>(Signals::MoveTo, direction);
        }
    }

    // Clearing the flag before firing makes this branch run once per release.
    if ((m_flags & kFlagMoving) != 0 && sideways == 0.0f && forward == 0.0f) {
        m_flags &= ~kFlagMoving;
        Fire<void>(Signals::Stop);
    }
}

} // namespace QL
