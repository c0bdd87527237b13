/*
 * Polls the mapped controls on each Update and turns them into signals for movement, passing,
 * player selection, jumping and throwing. Movement goes out as a camera-relative direction or,
 * while the owner allows targeting, as a cross-target vector. Two things are remembered between
 * updates: whether the last one moved, which delays Stop, and the owner's ThrowKeyPressed
 * attribute, which limits ThrowBegin to one per press. Nothing is polled before StartListening has
 * run or while the input focus is elsewhere.
 */
#include "Game/Components/TL_PlayerInputComponent.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/core/WorldManager.h"
#include "game/entities/GameEntity.h"
#include "game/input/MouseManager.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "settings/config/ControlsConfig.h"

#include <platform/base/input/VInputMap.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>

#include <string>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_PlayerInputComponent, InputComponent, &g_tlSerializeModule)

namespace {
// All four components, as the cross-move vector of a moving frame.
const VisVector_cl kZero(0.0f, 0.0f, 0.0f, 0.0f);
} // namespace

// The map is borrowed from the ControlsConfig singleton, not owned, and Update uses the pointer
// unchecked.
TL_PlayerInputComponent::TL_PlayerInputComponent() : m_pInputMap(&ControlsConfig::GetInstance()->GetInputMap()) {
    // EnableMovementInput and DisableMovementInput are the base's, with its handlers.
    Provide<void>(Signals::TurnFinished);
    Provide<float>(Signals::Turn90);
    Provide<VisVector_cl>(Signals::MoveTo);
    Provide<VisVector_cl>(Signals::RunTo);
    Provide<void>(Signals::Jump);
    Provide<void>(Signals::ThrowBegin);
    Provide<float>(Signals::ThrowRelease);
    Provide<void>(Signals::JumpAndThrow);
    Provide<VisTypedEngineObject_cl*>(Signals::TakeBallBegin);
    Provide<void>(Signals::TakeBallEnd);
    Provide<void>(Signals::SelectNextPlayer);
    Provide<VisVector_cl>(Signals::MoveCrossTarget);
    Provide<std::string>(Signals::SetAnimation);
}

TL_PlayerInputComponent::~TL_PlayerInputComponent() = default;

void TL_PlayerInputComponent::SetupFromBlueprint(const Blueprint& /*properties*/) {}

const char* TL_PlayerInputComponent::GetComponentName() const { return "TL_PlayerInputComponent"; }

void TL_PlayerInputComponent::StartListening() {
    // Keeps a repeated call from registering this component with the MouseManager twice.
    if (IsListening())
        return;
    MouseManager::GetInstance()->AddListener(this, MouseManager::kPriorityInputComponent);
    SetListening(true);
}

void TL_PlayerInputComponent::Update() {
    GameEntity* owner = GetOwner();
    // Remembered state freezes while this returns early: a throw control released without focus
    // still counts as pressed until the next full Update.
    if (!owner || !HasInputFocus() || !IsListening())
        return;
    VInputMap& map = *m_pInputMap;

    // An analog axis that is off centre stands for the digital control of its side at full strength.
    float forward = map.GetTriggerState(CONTROL_FORWARD);
    float back = map.GetTriggerState(CONTROL_BACK);
    float left = map.GetTriggerState(CONTROL_LEFT);
    float right = map.GetTriggerState(CONTROL_RIGHT);
    const float sideways = map.GetTriggerState(CONTROL_AXIS_SIDEWAYS);
    const float forwardAxis = map.GetTriggerState(CONTROL_AXIS_FORWARD);
    // Any deflection counts in full, so 0.1 becomes 1.0. The opposite key is not cleared: with the
    // stick to the left and the right key down both are set, and left wins below because it is
    // tested first.
    if (sideways != 0.0f) {
        if (sideways > 0.0f)
            right = 1.0f;
        else
            left = 1.0f;
    }
    // The sign runs against the name: a positive value means back.
    if (forwardAxis != 0.0f) {
        if (forwardAxis > 0.0f)
            back = 1.0f;
        else
            forward = 1.0f;
    }
    const bool moving = left != 0.0f || right != 0.0f || forward != 0.0f || back != 0.0f;

    const bool targeting = owner->GetBoolAttribute(Attributes::allowTargeting);
    VisVector_cl direction(0.0f, 0.0f, 0.0f);
    if (moving) {
        m_bMovedLastFrame = true;
        // Reset on each moving frame, so a side released since the last one does not linger in the
        // vector.
        m_crossMove = VisVector_cl(0.0f, 0.0f, 0.0f, 0.0f);
        // As used here, column 0 points forward and column 1 to the left. While targeting, the
        // direction stays zero and only the cross vector carries the input.
        const VisMatrix3x3_cl camera = Vision::Camera.GetRotationMatrix();
        const VisVector_cl xAxis = camera.GetColumn(0);
        const VisVector_cl yAxis = camera.GetColumn(1);
        if (forward > 0.0f) {
            if (targeting)
                m_crossMove.z = 1.0f;
            else
                direction += xAxis;
        } else if (back > 0.0f) {
            if (targeting)
                m_crossMove.z = -1.0f;
            else
                direction -= xAxis;
        }
        if (left > 0.0f) {
            if (targeting)
                m_crossMove.y = 1.0f;
            else
                direction += yAxis;
        } else if (right > 0.0f) {
            if (targeting)
                m_crossMove.y = -1.0f;
            else
                direction -= yAxis;
        }
        if (targeting)
            Fire<VisVector_cl>(Signals::MoveCrossTarget, m_crossMove);
        // Flattened after the sum and not normalised, so the length varies. With the camera
        // pitched 60 degrees down, forward gives 0.5; with a level camera, forward plus left gives
        // about 1.41.
        direction.z = 0.0f;
        // blockInput holds back MoveTo, RunTo and Stop only; the cross target, pass, jump and
        // throw signals are still sent.
        if (!owner->GetBoolAttribute(Attributes::blockInput)) {
            if (map.GetTriggerState(CONTROL_RUN) == 0.0f)
                Fire<VisVector_cl>(Signals::MoveTo, direction);
            else
                Fire<VisVector_cl>(Signals::RunTo, direction);
        }
    } else if (m_bMovedLastFrame) {
        // The first frame without movement sends nothing. Moving in frame 1 and idle from frame 2
        // on, Stop goes out in frame 3 and in each idle frame after it.
        m_bMovedLastFrame = false;
    } else if (!owner->GetBoolAttribute(Attributes::blockInput)) {
        Fire<void>(Signals::Stop);
    }

    // Unlike the throw, no press is remembered: the query is sent in each Update that finds the
    // trigger state above or below zero. Without a game logic entity nothing happens.
    if (map.GetTriggerState(CONTROL_PASS) != 0.0f) {
        GameEntity* gameLogic = WorldManager::GetInstance()->FindEntityByTag(kGameLogicTag);
        if (gameLogic) {
            GenericSignalData query;
            query.SetBool(Attributes::GetCustomPassKeyHandling, false);
            gameLogic->Fire<GenericSignalData*>(Signals::CustomPassHandling, &query);
        }
    }

    // Selecting takes precedence, so a jump in the same frame is dropped. It goes through the
    // SignalRegistry, whereas the jump is fired by this component.
    if (map.GetTriggerState(CONTROL_SELECT_NEXT) != 0.0f) {
        SignalRegistry::GetInstance()->Fire<void>(Signals::SelectNextPlayer);
    } else if (map.GetTriggerState(CONTROL_JUMP) != 0.0f) {
        Fire<void>(Signals::Jump);
        // Standing still, no cross target was sent this frame, so a zero one goes out in place of
        // an earlier aim.
        if (!moving)
            Fire<VisVector_cl>(Signals::MoveCrossTarget, kZero);
    }

    // The attribute turns a held control into a single event: down, down, up, down fires
    // ThrowBegin in the first and fourth frame.
    if (map.GetTriggerState(CONTROL_THROW) == 0.0f) {
        owner->SetBoolAttribute(Attributes::ThrowKeyPressed, false);
    } else if (!owner->GetBoolAttribute(Attributes::ThrowKeyPressed)) {
        owner->SetBoolAttribute(Attributes::ThrowKeyPressed, true);
        Fire<void>(Signals::ThrowBegin);
        if (!moving)
            Fire<VisVector_cl>(Signals::MoveCrossTarget, kZero);
    }
}

} // namespace QL
