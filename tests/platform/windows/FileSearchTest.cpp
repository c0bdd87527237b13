/*
 * Checks the Windows file search calls on real folders, then the pattern rule by itself. Search
 * drives a whole find sequence and turns it into a list of Found values, so that a test can
 * compare results and their order in one step.
 */
#include <platform/windows/FileSearch.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct Found {
    std::string name;
    bool folder;
    uint64_t size;
    bool operator==(const Found& other) const {
        return name == other.name && folder == other.folder && size == other.size;
    }
};

// Lets a failed comparison print readable entries, with a slash marking folders.
std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << found.name << (found.folder ? "/" : "") << " " << found.size;
}

// A search that cannot start gives an empty list; the reason stays in GetLastError.
std::vector<Found> Search(const std::string& pattern) {
    std::vector<Found> found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    // The first call already delivers an entry, so the body has to run before FindNextFileA is
    // asked.
    do {
        // The size arrives as two 32-bit halves; the high one is widened before the shift so that
        // no bits are lost.
        found.push_back({data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                         (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow});
    } while (FindNextFileA(search, &data));
    // Read before FindClose, since a later call may change the last error. Any other code means
    // that the listing broke off early.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    return found;
}

} // namespace

TEST(FileSearchTest, ListsMatchingEntriesInNameOrder) {
    const std::string folder = tltest::MakeTempDir("save");
    tltest::WriteTextFile(folder + "/b.sav", "12345");
    tltest::WriteTextFile(folder + "/A.SAV", "1");
    tltest::WriteTextFile(folder + "/b.jpg", "");
    tltest::WriteTextFile(folder + "/x.sav.bak", "");
    fs::create_directories(folder + "/old.sav");

    std::string windowsPath = folder + "\\*.sav";
    // The backslash works as a separator, case is ignored and a folder can match too. The name
    // x.sav.bak stays out because the pattern must cover the whole name.
    EXPECT_EQ(Search(windowsPath),
              (std::vector<Found>{{"A.SAV", false, 1}, {"b.sav", false, 5}, {"old.sav", true, 0}}));
    // A doubled slash counts as one separator.
    EXPECT_EQ(Search(folder + "//b.*"), (std::vector<Found>{{"b.jpg", false, 0}, {"b.sav", false, 5}}));
    // Four files and one folder make five, plus the two dot entries.
    EXPECT_EQ(Search(folder + "/*").size(), 7u); // with "." and ".."
    EXPECT_EQ(Search(folder + "/*.*").size(), 7u);
}

TEST(FileSearchTest, FailuresSayWhy) {
    const std::string folder = tltest::MakeTempDir("empty");
    WIN32_FIND_DATAA data;
    EXPECT_EQ(FindFirstFileA((folder + "/*.sav").c_str(), &data), INVALID_HANDLE_VALUE);
    // An existing folder without a match and a missing folder give different errors, so callers
    // can tell them apart.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFileA((folder + "/missing/*.sav").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // A path that ends in a slash has no pattern to search for.
    EXPECT_EQ(FindFirstFileA((folder + "/").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindNextFileA(INVALID_HANDLE_VALUE, &data));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

// A star covers any run of characters, even an empty one, while a question mark needs exactly one.
// The pattern *.* also matches names without a dot, and an empty pattern matches only an empty
// name.
TEST(FileSearchTest, PatternRule) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.sav", "game.sav", true},
        {"*.sav", "GAME.SAV", true},
        {"*.sav", "game.sav.bak", false},
        {"*.sav", ".sav", true},
        {"*.sav", "gamesav", false},
        {"save?.sav", "save1.sav", true},
        {"save?.sav", "save.sav", false},
        {"*", "anything", true},
        {"*.*", "noextension", true},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"**x", "x", true},
        {"", "", true},
        {"", "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesFilePattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}
