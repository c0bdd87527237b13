/*
 * Follows one window record from creation to destruction, then checks that handles, modules and
 * icon names the layer does not know are refused. Title, icons and show command go in through the
 * Windows calls and are read back with GetWindowRecord, which must be called again after a change
 * to see it.
 */
#include <platform/windows/Window.h>

#include <gtest/gtest.h>

TEST(WindowTest, TitleAndIconsLandInTheWindowRecord) {
    HWND window = CreateWindowRecord();
    ASSERT_NE(window, nullptr);
    WindowRecord record;
    ASSERT_TRUE(GetWindowRecord(window, record));
    EXPECT_EQ(record.title, "");
    EXPECT_EQ(record.smallIconId, 0);

    EXPECT_TRUE(SetWindowTextA(window, "Throwline"));
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(110));
    ASSERT_NE(icon, nullptr);
    // Loading the same resource again gives the same handle, so icons can be compared by handle
    // below.
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(110)), icon);
    EXPECT_EQ(GetIconResourceId(icon), 110);
    // The message returns the icon it replaces; a new window has none, hence 0 for both sizes.
    EXPECT_EQ(SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon)), 0);

    ASSERT_TRUE(GetWindowRecord(window, record));
    EXPECT_EQ(record.title, "Throwline");
    EXPECT_EQ(record.smallIconId, 110);
    EXPECT_EQ(record.bigIconId, 110);

    // Replacing an icon returns the one before.
    HICON other = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(111));
    EXPECT_NE(other, icon);
    EXPECT_EQ(SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(other)),
              reinterpret_cast<LRESULT>(icon));
    ASSERT_TRUE(GetWindowRecord(window, record));
    // The two sizes are kept apart: replacing the big icon leaves the small one at 110.
    EXPECT_EQ(record.smallIconId, 110);
    EXPECT_EQ(record.bigIconId, 111);

    EXPECT_TRUE(ShowWindow(window, SW_MINIMIZE));
    ASSERT_TRUE(GetWindowRecord(window, record));
    EXPECT_EQ(record.showCommand, SW_MINIMIZE);
    DestroyWindowRecord(window);
    // Once destroyed, the handle counts as unknown.
    EXPECT_FALSE(GetWindowRecord(window, record));
}

TEST(WindowTest, UnknownWindowsModulesAndIconsAreRefused) {
    HWND unknown = reinterpret_cast<HWND>(0x1234);
    EXPECT_FALSE(SetWindowTextA(unknown, "x"));
    EXPECT_EQ(SendMessageA(unknown, WM_SETICON, ICON_SMALL, 0), 0);
    EXPECT_FALSE(ShowWindow(unknown, SW_SHOW));
    EXPECT_EQ(GetModuleHandleA("user32.dll"), nullptr);
    // The id is the one that loads from the program's own module, so the null module is what
    // causes the refusal.
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(110)), nullptr);
    // Icons are found by number; a resource name is refused.
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), "APPICON"), nullptr);
    // 0 stands for no icon here, as it does in a new window's record.
    EXPECT_EQ(GetIconResourceId(nullptr), 0);
}
