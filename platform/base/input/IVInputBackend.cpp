/*
 * Destruction unregisters the back-end, so later updates do not reach it.
 */
#include <platform/base/input/IVInputBackend.h>

#include <platform/base/input/VInputDeviceManagerPC.h>

IVInputBackend::~IVInputBackend() { VInputDeviceManagerPC::RemoveBackend(this); }
