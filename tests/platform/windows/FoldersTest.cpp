/*
 * Checks how the personal documents folder and the current folder are found, and how the Windows
 * calls hand them over in fixed buffers. The personal folder depends on HOME and
 * XDG_DOCUMENTS_DIR, so the tests set these through ScopedEnvironment and compare the direct
 * function with both shell calls.
 */
#include <platform/windows/Folders.h>

#include "platform/windows/ScopedEnvironment.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(FoldersTest, PersonalFolderRules) {
    const std::string withDocuments = tltest::MakeTempDir("home");
    fs::create_directories(withDocuments + "/Documents");
    const std::string withoutDocuments = tltest::MakeTempDir("home");
    // A plain file takes the name here, so a check for mere existence would wrongly choose it.
    tltest::WriteTextFile(withoutDocuments + "/Documents", "a file, not a folder");

    struct Case {
        const char* documents; // XDG_DOCUMENTS_DIR, null for unset
        std::string home;
        std::string expected;
    };
    // An absolute XDG_DOCUMENTS_DIR wins and loses its trailing slash. An empty or relative one is
    // ignored, and HOME/Documents is used if it is a folder, otherwise HOME itself.
    const Case cases[] = {
        {"/srv/docs", withDocuments, "/srv/docs"},
        {"/srv/docs/", withDocuments, "/srv/docs"},
        {"", withDocuments, withDocuments + "/Documents"},
        {"relative/docs", withDocuments, withDocuments + "/Documents"},
        {nullptr, withDocuments, withDocuments + "/Documents"},
        {nullptr, withDocuments + "/", withDocuments + "/Documents"},
        {nullptr, withoutDocuments, withoutDocuments},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.documents ? c.documents : "(unset)") + " / " + c.home);
        ScopedEnvironment environment;
        environment.Set("HOME", c.home);
        if (c.documents)
            environment.Set("XDG_DOCUMENTS_DIR", c.documents);
        else
            environment.Unset("XDG_DOCUMENTS_DIR");
        EXPECT_EQ(GetPersonalFolder(), c.expected);

        char path[MAX_PATH];
        EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
        EXPECT_EQ(std::string(path), c.expected);
        // Overwrites the first call's result, so the second call cannot pass on text left in the
        // buffer.
        std::memset(path, 'x', sizeof(path));
        EXPECT_TRUE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_PERSONAL, FALSE));
        EXPECT_EQ(std::string(path), c.expected);
    }
}

TEST(FoldersTest, ShellCallsRefuseOtherFoldersAndOverlongPaths) {
    char path[MAX_PATH];
    EXPECT_EQ(SHGetFolderPathA(nullptr, 0x001a /* application data */, nullptr, 0, path), E_INVALIDARG);
    EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, path, 0x001a, FALSE));

    ScopedEnvironment environment;
    // 301 characters do not fit into a buffer of MAX_PATH.
    const std::string longPath = "/" + std::string(300, 'd');
    environment.Set("XDG_DOCUMENTS_DIR", longPath);
    std::memset(path, 'x', sizeof(path));
    EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, path), E_FAIL);
    // On failure the buffer becomes an empty string, not a shortened path that might name another
    // folder.
    EXPECT_EQ(path[0], '\0');
    EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_PERSONAL, FALSE));
    // The function that returns a string has no such limit and gives the full path.
    EXPECT_EQ(GetPersonalFolder(), longPath);
}

TEST(FoldersTest, CreateFlagMakesTheFolder) {
    ScopedEnvironment environment;
    const std::string documents = tltest::MakeTempDir("xdg") + "/My Documents";
    environment.Set("XDG_DOCUMENTS_DIR", documents);
    char path[MAX_PATH];
    EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, path), S_OK);
    // Without the create flag the call succeeds and names the folder although it does not exist.
    EXPECT_FALSE(fs::exists(documents));
    EXPECT_TRUE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_PERSONAL, TRUE));
    EXPECT_TRUE(fs::is_directory(documents));
    // Removed again so that the other shell call has to create it itself.
    fs::remove(documents);
    EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
    EXPECT_TRUE(fs::is_directory(documents));
}

TEST(FoldersTest, CurrentFolderInEveryForm) {
    // Resolves symbolic links first, because the current folder is reported as a resolved path and
    // a linked temporary folder would not compare equal.
    const std::string folder = fs::canonical(tltest::MakeTempDir("current")).string();
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    EXPECT_EQ(GetCurrentFolder(), folder);

    // The required size counts the terminator, while the result of a successful call does not. For
    // a path of 20 characters these are 21 and 20.
    const DWORD needed = static_cast<DWORD>(folder.size() + 1);
    char small[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(GetCurrentDirectoryA(sizeof(small), small), needed);
    // A buffer that is too small is left untouched.
    EXPECT_EQ(std::string(small, 4), "abcd");
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), needed);
    std::vector<char> exact(needed);
    EXPECT_EQ(GetCurrentDirectoryA(needed, exact.data()), needed - 1);
    EXPECT_EQ(std::string(exact.data()), folder);

    char buffer[MAX_PATH];
    EXPECT_EQ(_getcwd(buffer, MAX_PATH), buffer);
    EXPECT_EQ(std::string(buffer), folder);
    // _getcwd reports a short buffer with null instead of the needed size.
    EXPECT_EQ(_getcwd(buffer, 2), nullptr);
    // The current folder belongs to the whole process, so later tests need it put back.
    fs::current_path(before);
}
