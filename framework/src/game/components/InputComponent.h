#pragma once

#include "game/entities/IEntityComponent.h"
#include "game/input/InputActionListener.h"
#include "game/input/MouseListener.h"

class VisTypedEngineObject_cl;

namespace QL {

// The action names the input component listens to; the defaults bound by SetupFromBlueprint follow each.
namespace InputActions {
inline constexpr const char* WalkForward = "WalkForward";         // 94 (Up)
inline constexpr const char* WalkForwardAlt = "WalkForwardAlt";   // 153 (W)
inline constexpr const char* WalkBackward = "WalkBackward";       // 95 (Down)
inline constexpr const char* WalkBackwardAlt = "WalkBackwardAlt"; // 149 (S)
inline constexpr const char* TurnLeft = "TurnLeft";               // 96 (Left)
inline constexpr const char* TurnLeftAlt = "TurnLeftAlt";         // 131 (A)
inline constexpr const char* TurnRight = "TurnRight";             // 97 (Right)
inline constexpr const char* TurnRightAlt = "TurnRightAlt";       // 134 (D)
inline constexpr const char* Run = "Run";                         // 68 (Left Shift)
inline constexpr const char* RunAlt = "RunAlt";                   // 69 (Right Shift)
inline constexpr const char* Interaction = "Interaction";         // 98 (Space)
inline constexpr const char* Crouch = "Crouch";                   // 72 (Left Alt)
} // namespace InputActions

// Turns keyboard and mouse input into the owner's movement and camera signals. Only the entity tagged
// "InputFocus" listens; the global ChangeInputFocus moves the tag. While listening, the component keeps the held
// actions and mouse buttons as input bits and fires, on every PreThink, Walk/WalkBack/Run/Stop, Turn/TurnStop,
// Crouch, Interaction, FreeLook and Zoom, as far as its enable mask allows.
class InputComponent : public IEntityComponent, public InputActionListener, public MouseListener {
    V_DECLARE_DYNCREATE(InputComponent)

public:
    static constexpr char kArchiveVersion = 1;
    static constexpr const char* kInputFocusTag = "InputFocus";

    enum InputBit {
        INPUT_WALK_FORWARD = 0x1,
        INPUT_WALK_BACKWARD = 0x2,
        INPUT_TURN_LEFT = 0x4,
        INPUT_TURN_RIGHT = 0x8,
        INPUT_RUN = 0x10,
        INPUT_LOOK = 0x20,
        INPUT_WHEEL = 0x40,
        INPUT_WALK_BUTTON = 0x80,
        INPUT_INTERACTION = 0x100,
        INPUT_CROUCH = 0x200,
    };
    enum EnableBit {
        ENABLE_CAMERA = 0x1,
        ENABLE_MOVEMENT = 0x2,
        ENABLE_INTERACTION = 0x4,
        ENABLE_ALL = 0x7,
    };

    InputComponent();
    // Stops listening if it still does, so neither manager keeps a pointer to it.
    ~InputComponent() override;

    // The component base, the version as a char, then the enable mask; a version below 1 has no mask.
    void Serialize(VArchive& ar) override;

    // Binds the default keys of the twelve actions, keeping bindings that exist.
    void SetupFromBlueprint(const Blueprint& properties) override;
    // Connects to the global signals, listens when the owner has the focus, and sets Looking false and Moving 0.
    void OnAttached() override;
    // The reverse, and every input is disabled.
    void OnDetached() override;

    // Per PreThink: the held input becomes the entity signals of this frame.
    virtual void Update();
    // Takes the focus tag when the named entity is the owner, gives it up when another entity is named.
    virtual void OnChangeInputFocus(VisTypedEngineObject_cl* pEntity);
    virtual void StartListening();
    virtual void StopListening();

    bool HasInputFocus() const;

    void OnActionPressed(InputActionEvent& event) override;
    void OnActionReleased(InputActionEvent& event) override;
    void OnMouseEvent(MouseState& state) override;

    int GetInputBits() const { return m_iInputBits; }
    float GetZoom() const { return m_fZoom; }
    bool IsListening() const { return m_bListening; }
    int GetEnableMask() const { return m_iEnableMask; }

    // The bit an action name sets; 0 for a name the component does not know.
    static int GetActionBit(const std::string& actionName);

protected:
    // For derived components that replace Update and StartListening.
    void SetInputBits(int iBits) { m_iInputBits = iBits; }
    void SetListening(bool bListening) { m_bListening = bListening; }
    void SetEnableMask(int iMask) { m_iEnableMask = iMask; }

private:
    void OnEnterGame();
    void OnLeaveGame();
    void OnEnableInput();
    void OnDisableInput();
    void OnEnableMovementInput();
    void OnDisableMovementInput();
    void OnEnableCameraInput();
    void OnDisableCameraInput();
    void OnEnableInteractionInput();
    void OnDisableInteractionInput();

    int m_iInputBits = 0;
    float m_fZoom = 0.5f;
    bool m_bListening = false;
    int m_iEnableMask = ENABLE_ALL;
};

} // namespace QL
