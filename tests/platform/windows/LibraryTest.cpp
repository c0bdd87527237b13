/*
 * Checks that libraries load under Windows names, that functions are found in them, and that bad
 * names and handles give an error.
 */
#include <platform/windows/Library.h>

#include <platform/windows/Handles.h>

#include <gtest/gtest.h>

#include <AL/al.h>

TEST(LibraryTest, TheOpenAlLibraryLoadsUnderItsWindowsName) {
    HMODULE library = LoadLibraryA("OpenAL32.dll");
    ASSERT_NE(library, nullptr);
    FARPROC enable = GetProcAddress(library, "alEnable");
    ASSERT_NE(enable, nullptr);
    // The address has to equal the one this program is linked to, which proves that no second copy
    // was loaded.
    EXPECT_EQ(reinterpret_cast<void*>(enable), reinterpret_cast<void*>(&alEnable));
    EXPECT_EQ(GetProcAddress(library, "alNoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(library));
    // The first call used up the handle, so a second release must fail.
    EXPECT_FALSE(FreeLibrary(library));
}

TEST(LibraryTest, UnknownLibrariesAndModulesFail) {
    for (const char* name : {"d3d9.dll", "libno-such-library.so", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadLibraryA(name), nullptr);
        EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    }
    // An invented handle has to be recognised and rejected, not dereferenced.
    HMODULE made = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x1000));
    EXPECT_EQ(GetProcAddress(made, "alEnable"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleA("kernel32.dll"), nullptr);
}
