/*
 * Collects key actions and mouse state as bits between frames and turns them into signals on the
 * owner once per PreThink. The manager callbacks write only m_iInputBits and m_fZoom, and Update
 * reads them under the control of m_iEnableMask. Attaching, entering the game or gaining the focus
 * starts the callbacks; detaching, leaving or losing the focus stops them and clears the bits. The
 * kActions table drives binding, listening and name lookup alike, so a new action needs a row
 * there to take part in all three.
 */
#include "game/components/InputComponent.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/input/InputActionEvent.h"
#include "game/input/InputMapper.h"
#include "game/input/MouseManager.h"
#include "game/input/MouseState.h"
#include "game/signals/Signals.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisMouse_cl.h>
#include <platform/core/app/VisTimer_cl.h>

#include <algorithm>
#include <cstring>

namespace QL {

V_IMPLEMENT_DYNCREATE(InputComponent, IEntityComponent, &g_qlAuxiliaryModule)

namespace {

// Two names may share one bit: WalkForward and WalkForwardAlt both map to 0x1, so Update need not
// know which key was used.
struct ActionRow {
    const char* m_szName;
    int m_iBit;
    int m_iDefaultKey;
};

// In the order the actions are bound and listened to.
constexpr ActionRow kActions[] = {
    {InputActions::WalkForward, InputComponent::INPUT_WALK_FORWARD, 94},
    {InputActions::WalkForwardAlt, InputComponent::INPUT_WALK_FORWARD, 153},
    {InputActions::WalkBackward, InputComponent::INPUT_WALK_BACKWARD, 95},
    {InputActions::WalkBackwardAlt, InputComponent::INPUT_WALK_BACKWARD, 149},
    {InputActions::TurnLeft, InputComponent::INPUT_TURN_LEFT, 96},
    {InputActions::TurnLeftAlt, InputComponent::INPUT_TURN_LEFT, 131},
    {InputActions::TurnRight, InputComponent::INPUT_TURN_RIGHT, 97},
    {InputActions::TurnRightAlt, InputComponent::INPUT_TURN_RIGHT, 134},
    {InputActions::Run, InputComponent::INPUT_RUN, 68},
    {InputActions::RunAlt, InputComponent::INPUT_RUN, 69},
    {InputActions::Interaction, InputComponent::INPUT_INTERACTION, 98},
    {InputActions::Crouch, InputComponent::INPUT_CROUCH, 72},
};

// Floor for the frame time, so a held turn key still turns when the timer reports 0: 0.001 * 360
// gives 0.36.
constexpr float kMinFrameTime = 0.001f;
constexpr float kKeyTurnSpeed = 360.0f;
// Only the direction of the mouse movement counts, not its distance: a frame of 0.02 gives 3.6 to
// either side.
constexpr float kMouseTurnSpeed = 180.0f;
// The zoom spans 0 to 1, so a wheel value of 0.01 already crosses the whole range.
constexpr float kWheelZoomScale = 100.0f;

} // namespace

InputComponent::InputComponent() {
    Provide<void>(Signals::Walk);
    Provide<void>(Signals::WalkBack);
    Provide<void>(Signals::Run);
    Provide<bool>(Signals::Crouch);
    Provide<void>(Signals::Stop);
    Provide<float>(Signals::Turn);
    Provide<void>(Signals::TurnStop);
    Provide<VisVector_cl>(Signals::FreeLook);
    Provide<float>(Signals::Zoom);
    Provide<void>(Signals::Interaction);
    Provide<void>(Signals::EnableInput);
    Provide<void>(Signals::DisableInput);
    Provide<void>(Signals::EnableMovementInput);
    Provide<void>(Signals::DisableMovementInput);
    Provide<void>(Signals::EnableCameraInput);
    Provide<void>(Signals::DisableCameraInput);
    Provide<void>(Signals::EnableInteractionInput);
    Provide<void>(Signals::DisableInteractionInput);

    // Update and OnChangeInputFocus are virtual, so these member pointers reach the override of a
    // derived component.
    Listen<InputComponent>(Signals::PreThink, &InputComponent::Update, this);
    Listen<InputComponent>(Signals::EnterGame, &InputComponent::OnEnterGame, this);
    Listen<InputComponent>(Signals::LeaveGame, &InputComponent::OnLeaveGame, this);
    Listen<InputComponent, VisTypedEngineObject_cl*>(Signals::ChangeInputFocus, &InputComponent::OnChangeInputFocus,
                                                     this);
    Listen<InputComponent>(Signals::EnableInput, &InputComponent::OnEnableInput, this);
    Listen<InputComponent>(Signals::DisableInput, &InputComponent::OnDisableInput, this);
    Listen<InputComponent>(Signals::EnableMovementInput, &InputComponent::OnEnableMovementInput, this);
    Listen<InputComponent>(Signals::DisableMovementInput, &InputComponent::OnDisableMovementInput, this);
    Listen<InputComponent>(Signals::EnableCameraInput, &InputComponent::OnEnableCameraInput, this);
    Listen<InputComponent>(Signals::DisableCameraInput, &InputComponent::OnDisableCameraInput, this);
    Listen<InputComponent>(Signals::EnableInteractionInput, &InputComponent::OnEnableInteractionInput, this);
    Listen<InputComponent>(Signals::DisableInteractionInput, &InputComponent::OnDisableInteractionInput, this);
}

// A derived part is already destroyed here, so only this class's StopListening can run; it needs
// the managers but no owner.
InputComponent::~InputComponent() {
    if (m_bListening)
        InputComponent::StopListening();
}

void InputComponent::Serialize(VArchive& ar) {
    IVObjectComponent::Serialize(ar);
    if (ar.IsLoading()) {
        char iVersion = 0;
        ar >> iVersion;
        // Without a stored mask the current one stays, which is ENABLE_ALL in a new component.
        // Held bits and zoom are not saved.
        if (iVersion >= 1) {
            int32_t iMask = 0;
            ar >> iMask;
            m_iEnableMask = iMask;
        }
    } else {
        ar << kArchiveVersion;
        ar << int32_t(m_iEnableMask);
    }
}

// This only makes the bindings; actions reach the component once StartListening has added it as a
// listener for each name.
void InputComponent::SetupFromBlueprint(const Blueprint& /*properties*/) {
    InputMapper* pMapper = InputMapper::GetInstance();
    for (const ActionRow& row : kActions)
        pMapper->AddAction(row.m_szName, row.m_iDefaultKey);
}

void InputComponent::OnAttached() {
    SignalRegistry::GetInstance()->RegisterPorts(GetPortTable());
    // An owner that already carries the focus tag listens at once; another waits for
    // ChangeInputFocus.
    if (HasInputFocus())
        StartListening();
    if (GameEntity* pOwner = GetOwner()) {
        pOwner->SetBoolAttribute(Attributes::Looking, false);
        pOwner->SetIntAttribute(Attributes::Moving, 0);
    }
}

void InputComponent::OnDetached() {
    SignalRegistry::GetInstance()->UnregisterPorts(GetPortTable());
    if (HasInputFocus())
        StopListening();
    // OnAttached does not restore the mask, so after a new attach it stays 0 until an enable
    // signal or a load sets it.
    m_iEnableMask = 0;
}

void InputComponent::Update() {
    if (!HasInputFocus() || !m_bListening)
        return;
    const float fDt = std::max(Vision::Timer.GetTimeDifference(), kMinFrameTime);

    // One walking signal is fired per frame: forward wins over backward, and both win over the
    // mouse button. Run changes forward and button walking only. Bits 0x11 fire Run, 0x3 fire Walk
    // and 0x12 fire WalkBack.
    if (m_iEnableMask & ENABLE_MOVEMENT) {
        if (m_iInputBits & INPUT_WALK_FORWARD) {
            if (m_iInputBits & INPUT_RUN)
                Fire<void>(Signals::Run);
            else
                Fire<void>(Signals::Walk);
        } else if (m_iInputBits & INPUT_WALK_BACKWARD) {
            Fire<void>(Signals::WalkBack);
        } else if (m_iInputBits & INPUT_WALK_BUTTON) {
            if (m_iInputBits & INPUT_RUN)
                Fire<void>(Signals::Run);
            else
                Fire<void>(Signals::Walk);
            const int iDx = Vision::Mouse.GetDeltaX();
            if (iDx != 0)
                Fire<float>(Signals::Turn, fDt * -kMouseTurnSpeed * (iDx > 0 ? 1.0f : -1.0f));
        } else {
            Fire<void>(Signals::Stop);
        }

        // Left wins when both turn bits are set. Left is positive and right negative, the same
        // signs the mouse steering uses.
        if (m_iInputBits & INPUT_TURN_LEFT)
            Fire<float>(Signals::Turn, fDt * kKeyTurnSpeed);
        else if (m_iInputBits & INPUT_TURN_RIGHT)
            Fire<float>(Signals::Turn, fDt * -kKeyTurnSpeed);
        else
            Fire<void>(Signals::TurnStop);

        // The state is sent every frame, so releasing the key needs no signal of its own.
        Fire<bool>(Signals::Crouch, (m_iInputBits & INPUT_CROUCH) != 0);
    }

    if ((m_iEnableMask & ENABLE_INTERACTION) && (m_iInputBits & INPUT_INTERACTION)) {
        Fire<void>(Signals::Interaction);
        // Dropping the bit makes this a single shot: the next Interaction needs another
        // OnActionPressed, however long the key stays down.
        m_iInputBits &= ~INPUT_INTERACTION;
    }

    if (m_iEnableMask & ENABLE_CAMERA) {
        GameEntity* pOwner = GetOwner();
        if (m_iInputBits & INPUT_LOOK) {
            Fire<VisVector_cl>(Signals::FreeLook,
                               VisVector_cl(float(Vision::Mouse.GetDeltaX()), float(Vision::Mouse.GetDeltaY()), 0.0f));
            if (pOwner)
                pOwner->SetBoolAttribute(Attributes::Looking, true);
        } else if (pOwner) {
            pOwner->SetBoolAttribute(Attributes::Looking, false);
        }
        // Sends the resulting zoom, not a step, so repeating it is harmless while the bit stays
        // set until a mouse event with a zero wheel.
        if (m_iInputBits & INPUT_WHEEL)
            Fire<float>(Signals::Zoom, m_fZoom);
    }
}

// Every component hears this signal and compares the entity with its own owner. Naming the focused
// owner again changes nothing; a null entity matches no owner, so the focused one gives up the
// tag.
void InputComponent::OnChangeInputFocus(VisTypedEngineObject_cl* pEntity) {
    GameEntity* pOwner = GetOwner();
    if (!pOwner)
        return;
    const bool bNamed = static_cast<VisTypedEngineObject_cl*>(pOwner) == pEntity;
    if (!HasInputFocus() && bNamed) {
        pOwner->AddTag(kInputFocusTag);
        StartListening();
    } else if (HasInputFocus() && !bNamed) {
        StopListening();
        pOwner->RemoveTag(kInputFocusTag);
    }
}

void InputComponent::StartListening() {
    // Attaching, entering the game and gaining the focus can all lead here; the guard keeps the
    // listeners from being added twice.
    if (m_bListening)
        return;
    m_bListening = true;
    InputMapper* pMapper = InputMapper::GetInstance();
    for (const ActionRow& row : kActions)
        pMapper->AddActionListener(this, row.m_szName);
    MouseManager::GetInstance()->AddListener(this, MouseManager::kPriorityInputComponent);
}

void InputComponent::StopListening() {
    if (!m_bListening)
        return;
    m_bListening = false;
    // Releases no longer arrive from here on, so a bit left set would act as a held key when
    // listening resumes.
    m_iInputBits = 0;
    // A manager already gone at shutdown holds no pointer to us; do not create a new one.
    if (InputMapper::HasInstance())
        InputMapper::GetInstance()->RemoveActionListenerAll(this);
    if (MouseManager::HasInstance())
        MouseManager::GetInstance()->RemoveListener(this);
}

bool InputComponent::HasInputFocus() const {
    const GameEntity* pOwner = GetOwner();
    return pOwner && pOwner->HasTag(kInputFocusTag);
}

// An unknown action has bit 0, which leaves the held bits unchanged here and on release.
void InputComponent::OnActionPressed(InputActionEvent& event) { m_iInputBits |= GetActionBit(event.GetActionName()); }

void InputComponent::OnActionReleased(InputActionEvent& event) { m_iInputBits &= ~GetActionBit(event.GetActionName()); }

// Each event carries the full button state, so the bits are overwritten rather than toggled.
void InputComponent::OnMouseEvent(MouseState& state) {
    const auto setBit = [this](int iBit, bool bSet) {
        if (bSet)
            m_iInputBits |= iBit;
        else
            m_iInputBits &= ~iBit;
    };
    setBit(INPUT_WALK_BUTTON, state.m_bThirdButton != 0);
    setBit(INPUT_LOOK, state.m_bLeftButton != 0);
    if (state.m_fWheel != 0.0f) {
        setBit(INPUT_WHEEL, true);
        // A positive wheel lowers the zoom: from 0.5, a wheel of 0.002 gives 0.3, while -0.01
        // would give 1.5 and is clamped to 1.
        m_fZoom = std::clamp(m_fZoom - state.m_fWheel * kWheelZoomScale, 0.0f, 1.0f);
    } else {
        setBit(INPUT_WHEEL, false);
    }
}

int InputComponent::GetActionBit(const std::string& actionName) {
    for (const ActionRow& row : kActions) {
        if (actionName == row.m_szName)
            return row.m_iBit;
    }
    return 0;
}

void InputComponent::OnEnterGame() {
    if (HasInputFocus())
        StartListening();
}

// The focus tag stays on the owner, which lets OnEnterGame resume listening.
void InputComponent::OnLeaveGame() {
    if (HasInputFocus())
        StopListening();
}

// Replaces the whole mask, so it also undoes earlier disabling of single groups.
void InputComponent::OnEnableInput() { m_iEnableMask = ENABLE_ALL; }

// Listening goes on: later presses are still recorded as bits, but Update does not act on them
// while the mask is 0.
void InputComponent::OnDisableInput() {
    m_iEnableMask = 0;
    m_iInputBits = 0;
}

void InputComponent::OnEnableMovementInput() { m_iEnableMask |= ENABLE_MOVEMENT; }

void InputComponent::OnDisableMovementInput() {
    m_iEnableMask &= ~ENABLE_MOVEMENT;
    m_iInputBits &=
        ~(INPUT_RUN | INPUT_CROUCH | INPUT_WALK_BACKWARD | INPUT_WALK_BUTTON | INPUT_TURN_LEFT | INPUT_TURN_RIGHT);
}

void InputComponent::OnEnableCameraInput() { m_iEnableMask |= ENABLE_CAMERA; }

void InputComponent::OnDisableCameraInput() {
    m_iEnableMask &= ~ENABLE_CAMERA;
    // Clearing the wheel bit keeps an old zoom from being fired again when the camera is enabled;
    // m_fZoom itself is kept.
    m_iInputBits &= ~(INPUT_LOOK | INPUT_WHEEL);
}

void InputComponent::OnEnableInteractionInput() { m_iEnableMask |= ENABLE_INTERACTION; }

void InputComponent::OnDisableInteractionInput() {
    m_iEnableMask &= ~ENABLE_INTERACTION;
    // Drops a press still waiting for Update, so it does not fire once interaction is enabled
    // again.
    m_iInputBits &= ~INPUT_INTERACTION;
}

} // namespace QL
