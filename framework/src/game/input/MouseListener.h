#pragma once

namespace QL {

struct MouseState;

// Registered with the MouseManager; gets every frame in which the mouse changed. Unregister before
// destruction.
class MouseListener {
public:
    virtual void OnMouseEvent(MouseState& state) = 0;

protected:
    ~MouseListener() = default;
};

} // namespace QL
