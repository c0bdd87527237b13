/*
 * Answers which control codes a device type has and what each code is called. There is one name
 * table per device type, indexed by the code itself and filled from runs of consecutive codes. The
 * name lists must therefore follow the order of the code constants, and a code that no list covers
 * keeps a null entry. A name lookup checks the range before it indexes the table.
 */
#include <platform/base/input/VInputCodeTable.h>

#include <array>

namespace {

// Sizes the pad and mouse tables too, so none of their codes may lie above CT_KB_LAST.
constexpr int kCodeCount = CT_KB_LAST + 1;
using NameTable = std::array<const char*, kCodeCount>;

// Gives the names to consecutive codes from iFirst on. Adding or dropping a name shifts every
// later one in the list, and the run must end by CT_KB_LAST, since the index is not checked.
void Fill(NameTable& table, int iFirst, std::initializer_list<const char*> names) {
    int iCode = iFirst;
    for (const char* szName : names)
        table[iCode++] = szName;
}

NameTable BuildPadNames() {
    // The braces set every entry to null, which is how GetControlName recognises a code without a
    // name.
    NameTable t{};
    Fill(t, CT_PAD_DPAD_UP,
         {"DPad Up", "DPad Down", "DPad Left", "DPad Right", "Start", "Back", "Left Stick", "Right Stick",
          "Left Shoulder", "Right Shoulder", "A", "B", "X", "Y"});
    Fill(t, CT_PAD_LEFT_THUMB_STICK_UP,
         {"Left Stick Up", "Left Stick Down", "Left Stick Left", "Left Stick Right", "Right Stick Up",
          "Right Stick Down", "Right Stick Left", "Right Stick Right"});
    // "Any Button" belongs to this run, so its code must be CT_PAD_LEFT_TRIGGER + 2.
    Fill(t, CT_PAD_LEFT_TRIGGER, {"Left Trigger", "Right Trigger", "Any Button"});
    return t;
}

NameTable BuildMouseNames() {
    NameTable t{};
    Fill(t, CT_MOUSE_LEFT_BUTTON, {"Left Button", "Middle Button", "Right Button", "Wheel Up", "Wheel Down"});
    Fill(t, CT_MOUSE_X_AXIS, {"X Axis", "Y Axis"});
    return t;
}

NameTable BuildKeyboardNames() {
    NameTable t{};
    t[CT_KB_ANY_KEY] = "Any Key";
    Fill(t, CT_KB_LSHIFT,
         {"Left Shift",   "Right Shift",   "Left Ctrl", "Right Ctrl", "Left Alt",    "Right Alt", "Backspace", "Tab",
          "Left Windows", "Right Windows", "Menu",      "Enter",      "Caps Lock",   "Insert",    "Delete",    "Home",
          "End",          "Page Up",       "Page Down", "Num Lock",   "Scroll Lock", "Pause"});
    Fill(t, CT_KB_ESCAPE, {"Escape", "Up", "Down", "Left", "Right", "Space", "\\", "`", "/", "<"});
    Fill(t, CT_KB_0, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    t[CT_KB_PRINTSCREEN] = "Print Screen";
    // Relies on the letter codes being consecutive: "C" lands at CT_KB_A + 2.
    Fill(t, CT_KB_A, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                      "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"});
    Fill(t, CT_KB_KP_DIVIDE,
         {"Numpad /", "Numpad *", "Numpad -", "Numpad +", "Numpad Enter", "Numpad .", "Numpad 0", "Numpad 1",
          "Numpad 2", "Numpad 3", "Numpad 4", "Numpad 5", "Numpad 6", "Numpad 7", "Numpad 8", "Numpad 9"});
    Fill(t, CT_KB_F1, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"});
    Fill(t, CT_KB_MINUS, {"-", "=", "[", "#", "]", ";", "'", ",", "."});
    return t;
}

const NameTable* NamesOf(int iDeviceType) {
    // All three tables are built once, on the first call for any type, so lookups also work from
    // static initialisers.
    static const NameTable s_pad = BuildPadNames();
    static const NameTable s_mouse = BuildMouseNames();
    static const NameTable s_keyboard = BuildKeyboardNames();
    switch (iDeviceType) {
    case INPUT_DEVICE_PAD:
        return &s_pad;
    case INPUT_DEVICE_KEYBOARD:
        return &s_keyboard;
    case INPUT_DEVICE_MOUSE:
        return &s_mouse;
    default:
        return nullptr;
    }
}

} // namespace

int VInputCodeTable::GetFirstControl(int iDeviceType) {
    switch (iDeviceType) {
    case INPUT_DEVICE_PAD:
        return CT_PAD_FIRST;
    case INPUT_DEVICE_KEYBOARD:
        return CT_KB_FIRST;
    case INPUT_DEVICE_MOUSE:
        return CT_MOUSE_FIRST;
    default:
        return -1;
    }
}

int VInputCodeTable::GetLastControl(int iDeviceType) {
    switch (iDeviceType) {
    case INPUT_DEVICE_PAD:
        return CT_PAD_LAST;
    case INPUT_DEVICE_KEYBOARD:
        return CT_KB_LAST;
    case INPUT_DEVICE_MOUSE:
        return CT_MOUSE_LAST;
    default:
        return -1;
    }
}

bool VInputCodeTable::IsInRange(int iDeviceType, int iControl) {
    const int iFirst = GetFirstControl(iDeviceType);
    // Without the test of iFirst, the code -1 would count as in range for a type whose first and
    // last code are both -1.
    return iFirst >= 0 && iControl >= iFirst && iControl <= GetLastControl(iDeviceType);
}

const char* VInputCodeTable::GetControlName(int iDeviceType, int iControl) {
    if (!IsInRange(iDeviceType, iControl))
        return kUnknownControl;
    // NamesOf gives null for an unknown type, but such a type has already failed the range check.
    // A new device type must be added to NamesOf as well as to the two range functions.
    const char* szName = (*NamesOf(iDeviceType))[iControl];
    return szName ? szName : kUnnamedControl;
}
