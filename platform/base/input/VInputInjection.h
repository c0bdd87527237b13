#pragma once

#include <cstdint>

// Injected input for tests and headless runs. Every call queues an event that the next
// VInputDeviceManagerPC::Update applies, exactly as the SDL back-end's events are.
class VInputInjection {
public:
    static void KeyDown(int iControl);
    static void KeyUp(int iControl);
    static void MouseMove(int iDx, int iDy);
    static void MouseButtonDown(int iControl);
    static void MouseButtonUp(int iControl);
    // Positive notches turn the wheel up.
    static void MouseWheel(int iNotches);
    static void PadConnect(int iSlot, uint32_t uiDeviceId);
    static void PadDisconnect(int iSlot);
    static void PadControl(int iSlot, int iControl, float fValue);
    static void FocusLost();

    // Clears everything: no event queued, no keys down, no pads, not initialised.
    static void Reset();
};
