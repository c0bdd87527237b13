#pragma once

// The engine mouse: the current frame's movement, as the input devices read it at the frame's start.
class VisMouse_cl {
public:
    VisMouse_cl() = default;
    VisMouse_cl(const VisMouse_cl&) = delete;
    VisMouse_cl& operator=(const VisMouse_cl&) = delete;

    // Pixels moved during the frame: right positive.
    int GetDeltaX() const;
    // Down positive.
    int GetDeltaY() const;
};

namespace Vision {
VisMouse_cl& GetMouse();
extern VisMouse_cl& Mouse;
} // namespace Vision
