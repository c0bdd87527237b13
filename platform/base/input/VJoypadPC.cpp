/*
 * Tracks one pad slot: Connect and Disconnect switch it between active and empty, and FinishFrame
 * derives the any-button value from the frame's other controls once they are in.
 */
#include <platform/base/input/VJoypadPC.h>

#include <platform/base/input/VInputCodes.h>

VJoypadPC::VJoypadPC() : IVInputDevice(INPUT_DEVICE_PAD) {}

// An empty slot refuses every control, and the any-button code is refused because FinishFrame
// computes it.
bool VJoypadPC::AcceptsControl(int iControl) const { return m_bActive && iControl != CT_PAD_ANY_BUTTON; }

bool VJoypadPC::IsButton(int iControl) const {
    return (iControl >= CT_PAD_DPAD_UP && iControl <= CT_PAD_Y) ||
           (iControl >= CT_PAD_GUIDE && iControl <= CT_PAD_EXTRA_LAST);
}

void VJoypadPC::FinishFrame() {
    if (!m_bActive) {
        ZeroFrameValues();
        return;
    }
    // A trigger exactly at kDownThreshold does not count; the loop below stops at the first button
    // found down.
    bool bAny = FrameValue(CT_PAD_LEFT_TRIGGER) > kDownThreshold || FrameValue(CT_PAD_RIGHT_TRIGGER) > kDownThreshold;
    for (int iControl = CT_PAD_FIRST; iControl <= CT_PAD_LAST && !bAny; ++iControl)
        bAny = IsButton(iControl) && FrameValue(iControl) > kDownThreshold;
    FrameValue(CT_PAD_ANY_BUTTON) = bAny ? 1.f : 0.f;
}

void VJoypadPC::Clear() {
    IVInputDevice::Clear();
    m_bActive = false;
    m_uiDeviceId = 0;
}

void VJoypadPC::Connect(uint32_t uiDeviceId) {
    // A pad taking over a slot starts with every control at rest.
    ReleaseAllControls();
    m_bActive = true;
    m_uiDeviceId = uiDeviceId;
}

void VJoypadPC::Disconnect() {
    ReleaseAllControls();
    m_bActive = false;
    m_uiDeviceId = 0;
}
