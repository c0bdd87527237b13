/*
 * Checks the table that gives each input control code its display name, first directly and then
 * through the keyboard, mouse and pad objects. The expected names are sparse maps from code to
 * text, one per device, and a walk over each device's whole range compares them with the table. A
 * code inside the range but missing from the map has to read "Unnamed Control", one outside the
 * range "Unknown Control". The device manager is reached through static calls, so the fixture
 * resets it before and after each test.
 */
#include <platform/base/input/VInputCodeTable.h>
#include <platform/base/input/VInputDeviceManagerPC.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using NameMap = std::map<int, std::string>;

// Numbers the names consecutively from iFirst, so a name inserted into the middle of a run shifts
// every later code of that run by one. The run at 68, for instance, ends with "Right Alt" at 73.
void AddRun(NameMap& names, int iFirst, std::initializer_list<const char*> run) {
    for (const char* szName : run)
        names[iFirst++] = szName;
}

// The gaps between the runs are expectations too. "Pause" lands on 89 and the next run starts at
// 93, so 90 to 92 must read "Unnamed Control", as must 67.
NameMap ExpectedKeyboardNames() {
    NameMap n;
    n[66] = "Any Key";
    AddRun(n, 68, {"Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt"});
    AddRun(n, 74, {"Backspace", "Tab", "Left Windows", "Right Windows", "Menu", "Enter"});
    AddRun(
        n, 80,
        {"Caps Lock", "Insert", "Delete", "Home", "End", "Page Up", "Page Down", "Num Lock", "Scroll Lock", "Pause"});
    AddRun(n, 93, {"Escape", "Up", "Down", "Left", "Right", "Space"});
    AddRun(n, 99, {"\\", "`", "/", "<"});
    AddRun(n, 114, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    n[127] = "Print Screen";
    AddRun(n, 131, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"});
    AddRun(n, 157, {"Numpad /", "Numpad *", "Numpad -", "Numpad +", "Numpad Enter", "Numpad ."});
    AddRun(n, 163,
           {"Numpad 0", "Numpad 1", "Numpad 2", "Numpad 3", "Numpad 4", "Numpad 5", "Numpad 6", "Numpad 7", "Numpad 8",
            "Numpad 9"});
    AddRun(n, 176, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"});
    AddRun(n, 206, {"-", "=", "[", "#", "]", ";", "'", ",", "."});
    return n;
}

// The wheel directions end at 43 and the axes start at 49, which leaves 44 to 48 in range but
// unnamed.
NameMap ExpectedMouseNames() {
    NameMap n;
    AddRun(n, 39, {"Left Button", "Middle Button", "Right Button", "Wheel Up", "Wheel Down"});
    AddRun(n, 49, {"X Axis", "Y Axis"});
    return n;
}

// The first run fills 0 to 21 and the second 30 to 32; the rest of the pad's range, up to 65, has
// no names.
NameMap ExpectedPadNames() {
    NameMap n;
    AddRun(n, 0,
           {"DPad Up",
            "DPad Down",
            "DPad Left",
            "DPad Right",
            "Start",
            "Back",
            "Left Stick",
            "Right Stick",
            "Left Shoulder",
            "Right Shoulder",
            "A",
            "B",
            "X",
            "Y",
            "Left Stick Up",
            "Left Stick Down",
            "Left Stick Left",
            "Left Stick Right",
            "Right Stick Up",
            "Right Stick Down",
            "Right Stick Left",
            "Right Stick Right"});
    AddRun(n, 30, {"Left Trigger", "Right Trigger", "Any Button"});
    return n;
}

// Both bounds are inclusive, and names holds just the codes that have a name of their own.
struct DeviceCase {
    int iDeviceType;
    int iFirst;
    int iLast;
    NameMap names;
};

class VInputCodeTableTest : public ::testing::Test {
protected:
    void SetUp() override { VInputDeviceManagerPC::Reset(); }
    void TearDown() override { VInputDeviceManagerPC::Reset(); }
};

} // namespace

TEST_F(VInputCodeTableTest, EveryCodeOfEveryDeviceHasTheTableName) {
    // The ranges overlap: 39 to 50 belong to the mouse and also lie inside the pad's 0 to 65. A
    // code therefore means nothing without its device type; 40 is "Middle Button" on the mouse and
    // unnamed on the pad.
    const DeviceCase cases[] = {
        {INPUT_DEVICE_KEYBOARD, 66, 214, ExpectedKeyboardNames()},
        {INPUT_DEVICE_MOUSE, 39, 50, ExpectedMouseNames()},
        {INPUT_DEVICE_PAD, 0, 65, ExpectedPadNames()},
    };
    for (const DeviceCase& c : cases) {
        EXPECT_EQ(VInputCodeTable::GetFirstControl(c.iDeviceType), c.iFirst);
        EXPECT_EQ(VInputCodeTable::GetLastControl(c.iDeviceType), c.iLast);
        for (int iCode = c.iFirst; iCode <= c.iLast; ++iCode) {
            const auto it = c.names.find(iCode);
            const std::string expected = it != c.names.end() ? it->second : "Unnamed Control";
            // One side is a std::string, so this compares the text and not the pointers.
            EXPECT_EQ(VInputCodeTable::GetControlName(c.iDeviceType, iCode), expected)
                << "device " << c.iDeviceType << " code " << iCode;
        }
        // The codes just outside each end catch a range that is off by one. For the keyboard, 65
        // is a valid pad code and still has to be unknown here.
        EXPECT_STREQ(VInputCodeTable::GetControlName(c.iDeviceType, c.iFirst - 1), "Unknown Control");
        EXPECT_STREQ(VInputCodeTable::GetControlName(c.iDeviceType, c.iLast + 1), "Unknown Control");
    }
}

TEST_F(VInputCodeTableTest, DevicesNameTheirCodesAndOnlyTheirs) {
    const IVInputDevice& keyboard = VInputDeviceManagerPC::GetKeyboard();
    const IVInputDevice& mouse = VInputDeviceManagerPC::GetMouse();
    const VJoypadPC& pad = VInputDeviceManagerPC::GetPad(0);

    // Plain numbers instead of the constants, so that renumbering the device types fails here.
    EXPECT_EQ(keyboard.GetDeviceType(), 2);
    EXPECT_EQ(mouse.GetDeviceType(), 3);
    EXPECT_EQ(pad.GetDeviceType(), 1);

    EXPECT_STREQ(keyboard.GetControlName(93), "Escape");
    EXPECT_STREQ(keyboard.GetControlName(67), "Unnamed Control");
    EXPECT_STREQ(keyboard.GetControlName(215), "Unknown Control");
    // 39 is the mouse's first code and 93 below is a keyboard code; each device must refuse the
    // other's.
    EXPECT_STREQ(keyboard.GetControlName(39), "Unknown Control");
    EXPECT_STREQ(mouse.GetControlName(41), "Right Button");
    EXPECT_STREQ(mouse.GetControlName(45), "Unnamed Control");
    EXPECT_STREQ(mouse.GetControlName(93), "Unknown Control");
    EXPECT_STREQ(pad.GetControlName(12), "X");
    EXPECT_STREQ(pad.GetControlName(40), "Unnamed Control");
    EXPECT_STREQ(pad.GetControlName(58), "Unnamed Control");
    EXPECT_STREQ(pad.GetControlName(66), "Unknown Control");
    EXPECT_STREQ(pad.GetControlName(-1), "Unknown Control");
    // An empty slot still names its codes; the options screen asks pad 0 with or without a pad.
    EXPECT_FALSE(pad.IsActive());
    EXPECT_STREQ(VInputDeviceManagerPC::GetPad(3).GetControlName(8), "Left Shoulder");
}

// The devices use types 1 to 3, so 0 and 4 are the neighbours on either side. Code 10 would be a
// valid pad code, which shows that the type alone causes the refusal.
TEST_F(VInputCodeTableTest, UnknownDeviceTypeHasNoRange) {
    EXPECT_EQ(VInputCodeTable::GetFirstControl(0), -1);
    EXPECT_FALSE(VInputCodeTable::IsInRange(0, 0));
    EXPECT_FALSE(VInputCodeTable::IsInRange(4, 10));
    EXPECT_STREQ(VInputCodeTable::GetControlName(0, 10), "Unknown Control");
}
