/*
 * Reads the movement from the input device manager on each call and keeps no copy, so the values
 * change only when the manager's readings do.
 */
#include <platform/core/app/VisMouse_cl.h>

#include <platform/base/input/VInputDeviceManagerPC.h>

int VisMouse_cl::GetDeltaX() const { return VInputDeviceManagerPC::GetMouse().GetRawControlValue(CT_MOUSE_X_AXIS); }

int VisMouse_cl::GetDeltaY() const { return VInputDeviceManagerPC::GetMouse().GetRawControlValue(CT_MOUSE_Y_AXIS); }

VisMouse_cl& Vision::GetMouse() {
    static VisMouse_cl* pMouse = new VisMouse_cl();
    return *pMouse;
}

namespace Vision {
VisMouse_cl& Mouse = GetMouse();
} // namespace Vision
