#pragma once

// On-screen messages: each Print is drawn in the frame being built (headless: recorded in its draw list).
class VisMessage_cl {
public:
    VisMessage_cl() = default;
    VisMessage_cl(const VisMessage_cl&) = delete;
    VisMessage_cl& operator=(const VisMessage_cl&) = delete;

    // The text at pixel (x, y), as a 2D item of kind "message". The layer only orders drawing on screen.
    void Print(int iLayer, int iX, int iY, const char* szText);
};

namespace Vision {
VisMessage_cl& GetMessage();
extern VisMessage_cl& Message;
} // namespace Vision
