/*
 * Treats every key as a button and computes the any-key value itself in FinishFrame, which is why
 * AcceptsControl refuses that code as input from outside.
 */
#include <platform/base/input/VKeyboardPC.h>

#include <platform/base/input/VInputCodes.h>

VKeyboardPC::VKeyboardPC() : IVInputDevice(INPUT_DEVICE_KEYBOARD) {}

bool VKeyboardPC::AcceptsControl(int iControl) const { return iControl != CT_KB_ANY_KEY; }

bool VKeyboardPC::IsButton(int) const { return true; }

void VKeyboardPC::FinishFrame() {
    bool bAnyDown = false;
    for (int iControl = CT_KB_ANY_KEY + 1; iControl <= CT_KB_LAST && !bAnyDown; ++iControl)
        bAnyDown = FrameValue(iControl) > kDownThreshold;
    FrameValue(CT_KB_ANY_KEY) = bAnyDown ? 1.f : 0.f;
}
