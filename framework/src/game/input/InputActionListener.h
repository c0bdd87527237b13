#pragma once

namespace QL {

class InputActionEvent;

// Registered with the InputMapper under action names. Unregister before destruction.
class InputActionListener {
public:
    virtual ~InputActionListener() = default;
    virtual void OnActionPressed(InputActionEvent& event) = 0;
    virtual void OnActionReleased(InputActionEvent& event) = 0;
};

} // namespace QL
