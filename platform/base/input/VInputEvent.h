#pragma once

#include <cstdint>

// One change of an input device, queued by SDL, injection or an input script and applied at the next
// VInputDeviceManagerPC::Update, in queue order.
struct VInputEvent {
    enum Type {
        KEY,          // keyboard code, down
        MOUSE_MOVE,   // dx, dy in pixels (right and down positive)
        MOUSE_BUTTON, // mouse code, down
        MOUSE_WHEEL,  // notches, positive up
        PAD_CONNECT,  // slot, device id
        PAD_DISCONNECT,
        PAD_CONTROL, // slot, pad code, value
        FOCUS_LOST,  // every key and button goes up
    };

    Type eType = KEY;
    int iSlot = 0;
    int iControl = 0;
    bool bDown = false;
    int iX = 0; // dx, or the wheel notches
    int iY = 0;
    float fValue = 0.f;
    uint32_t uiDeviceId = 0;

    static VInputEvent Key(int iControl, bool bDown) {
        VInputEvent e;
        e.eType = KEY;
        e.iControl = iControl;
        e.bDown = bDown;
        return e;
    }
    static VInputEvent MouseMove(int iDx, int iDy) {
        VInputEvent e;
        e.eType = MOUSE_MOVE;
        e.iX = iDx;
        e.iY = iDy;
        return e;
    }
    static VInputEvent MouseButton(int iControl, bool bDown) {
        VInputEvent e;
        e.eType = MOUSE_BUTTON;
        e.iControl = iControl;
        e.bDown = bDown;
        return e;
    }
    static VInputEvent MouseWheel(int iNotches) {
        VInputEvent e;
        e.eType = MOUSE_WHEEL;
        e.iX = iNotches;
        return e;
    }
    static VInputEvent PadConnect(int iSlot, uint32_t uiDeviceId) {
        VInputEvent e;
        e.eType = PAD_CONNECT;
        e.iSlot = iSlot;
        e.uiDeviceId = uiDeviceId;
        return e;
    }
    static VInputEvent PadDisconnect(int iSlot) {
        VInputEvent e;
        e.eType = PAD_DISCONNECT;
        e.iSlot = iSlot;
        return e;
    }
    static VInputEvent PadControl(int iSlot, int iControl, float fValue) {
        VInputEvent e;
        e.eType = PAD_CONTROL;
        e.iSlot = iSlot;
        e.iControl = iControl;
        e.fValue = fValue;
        return e;
    }
    static VInputEvent FocusLost() {
        VInputEvent e;
        e.eType = FOCUS_LOST;
        return e;
    }
};
