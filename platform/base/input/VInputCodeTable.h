#pragma once

#include <platform/base/input/VInputCodes.h>

// Names and ranges of the control codes of every PC input device type.
class VInputCodeTable {
public:
    static constexpr const char* kUnknownControl = "Unknown Control";
    static constexpr const char* kUnnamedControl = "Unnamed Control";

    // First and last code of the device type's range; -1 for a type without controls.
    static int GetFirstControl(int iDeviceType);
    static int GetLastControl(int iDeviceType);
    static bool IsInRange(int iDeviceType, int iControl);

    // The table's name; kUnknownControl outside the range, kUnnamedControl for a code in range without a name.
    static const char* GetControlName(int iDeviceType, int iControl);
};
