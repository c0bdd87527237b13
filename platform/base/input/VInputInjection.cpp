/*
 * Packs each injected key, mouse, pad or focus change into a VInputEvent and queues it on
 * VInputDeviceManagerPC, so the devices show it only after the next Update. Changes injected
 * between two updates are applied together, in call order.
 */
#include <platform/base/input/VInputInjection.h>

#include <platform/base/input/VInputDeviceManagerPC.h>

void VInputInjection::KeyDown(int iControl) { VInputDeviceManagerPC::QueueEvent(VInputEvent::Key(iControl, true)); }

void VInputInjection::KeyUp(int iControl) { VInputDeviceManagerPC::QueueEvent(VInputEvent::Key(iControl, false)); }

void VInputInjection::MouseMove(int iDx, int iDy) {
    VInputDeviceManagerPC::QueueEvent(VInputEvent::MouseMove(iDx, iDy));
}

void VInputInjection::MouseButtonDown(int iControl) {
    VInputDeviceManagerPC::QueueEvent(VInputEvent::MouseButton(iControl, true));
}

void VInputInjection::MouseButtonUp(int iControl) {
    VInputDeviceManagerPC::QueueEvent(VInputEvent::MouseButton(iControl, false));
}

void VInputInjection::MouseWheel(int iNotches) { VInputDeviceManagerPC::QueueEvent(VInputEvent::MouseWheel(iNotches)); }

void VInputInjection::PadConnect(int iSlot, uint32_t uiDeviceId) {
    VInputDeviceManagerPC::QueueEvent(VInputEvent::PadConnect(iSlot, uiDeviceId));
}

void VInputInjection::PadDisconnect(int iSlot) { VInputDeviceManagerPC::QueueEvent(VInputEvent::PadDisconnect(iSlot)); }

void VInputInjection::PadControl(int iSlot, int iControl, float fValue) {
    VInputDeviceManagerPC::QueueEvent(VInputEvent::PadControl(iSlot, iControl, fValue));
}

void VInputInjection::FocusLost() { VInputDeviceManagerPC::QueueEvent(VInputEvent::FocusLost()); }

// Not queued, unlike the calls above: it goes to the manager at once, so events injected earlier
// that no Update has applied yet are dropped as well.
void VInputInjection::Reset() { VInputDeviceManagerPC::Reset(); }
