/*
 * Exercises the path and file helpers that let Windows-style paths work on a case-sensitive POSIX
 * host. The first group covers pure string work: separators, dots, name parts and wildcards. The
 * next tests build small trees in temporary folders and look names up in another case, then
 * create, delete and list entries. The last group checks the atomic rewrite of a file, down to its
 * permissions and leftover temporary files, and the backup made before such a rewrite.
 */
#include <platform/base/VFileHelper.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

using tltest::MakeTempDir;
using tltest::ReadTextFile;
using tltest::WriteTextFile;

// The slash added to folder names lets one comparison check the names, their order and the folder
// flag together.
std::vector<std::string> Names(const std::vector<VFileEntry>& entries) {
    std::vector<std::string> names;
    for (const VFileEntry& entry : entries)
        names.push_back(entry.m_name + (entry.m_isDirectory ? "/" : ""));
    return names;
}

TEST(VFileHelperTest, NormalizeSeparators) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"XMLData\\qualityconfig.xml", "XMLData/qualityconfig.xml"},
        {"Models//arrow//x.model", "Models/arrow/x.model"},
        {"a\\\\b//\\c\\", "a/b/c"},
        {"C:/work\\data", "C:/work/data"},
        {"\\\\host\\share", "/host/share"},
        {"/", "/"},
        {"\\", "/"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VFileHelper::NormalizeSeparators(c.path), c.expected) << c.path;
}

TEST(VFileHelperTest, SplitRelativePathAppliesDotsAndRefusesEscapes) {
    // A ".." removes the component before it and is refused when none is left. So a/b/../.. ends
    // in a valid empty list, while a/../../x fails at its second "..", even though a name follows.
    // A leading separator is refused as well.
    const struct {
        const char* path;
        bool ok;
        std::vector<std::string> components;
    } cases[] = {
        {"XMLData\\x.xml", true, {"XMLData", "x.xml"}},
        {"./a/./b/", true, {"a", "b"}},
        {"a\\..\\b", true, {"b"}},
        {"a/b/../..", true, {}},
        {"", true, {}},
        {"..", false, {}},
        {"..\\game.cfg", false, {}},
        {"a/../../x", false, {}},
        {"/etc/passwd", false, {}},
        {"\\etc", false, {}},
    };
    for (const auto& c : cases) {
        // The stale element shows that a successful split replaces the vector instead of appending
        // to it. After a refusal the contents are not checked, so callers should not rely on them.
        std::vector<std::string> components{"stale"};
        EXPECT_EQ(VFileHelper::SplitRelativePath(c.path, components), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(components, c.components) << c.path;
        }
    }
}

TEST(VFileHelperTest, NameHelpers) {
    EXPECT_EQ(VFileHelper::GetFileName("Models\\arrow\\x.model"), "x.model");
    EXPECT_EQ(VFileHelper::GetFileName("x.model"), "x.model");
    EXPECT_EQ(VFileHelper::GetParent("Models\\arrow\\x.model"), "Models/arrow");
    EXPECT_EQ(VFileHelper::GetParent("/x"), "/");
    EXPECT_EQ(VFileHelper::GetParent("x"), "");
    EXPECT_EQ(VFileHelper::GetExtension("save\\game.SAV"), "SAV");
    EXPECT_EQ(VFileHelper::GetExtension("archive.tar.gz"), "gz");
    // The dot belongs to the folder here, so the search for an extension must stop at the last
    // separator. In the next case the leading dot marks a hidden file and starts no extension.
    EXPECT_EQ(VFileHelper::GetExtension("dir.d/file"), "");
    EXPECT_EQ(VFileHelper::GetExtension(".hidden"), "");
    EXPECT_EQ(VFileHelper::CombinePath("models\\characters", "configs.bin"), "models/characters/configs.bin");
    EXPECT_EQ(VFileHelper::CombinePath("folder", "/abs/file"), "/abs/file");
    EXPECT_EQ(VFileHelper::CombinePath("", "a\\b"), "a/b");
    EXPECT_EQ(VFileHelper::CombinePath("a\\", ""), "a");
}

TEST(VFileHelperTest, MatchesPatternLikeWindowsWithoutCase) {
    // Matching abcabd against *abd needs backtracking: the star first takes nothing, "ab" fits,
    // "c" fails against "d", and the star must grow to "abc". Names that start with a real
    // asterisk catch a matcher that compares characters before it looks for the wildcard: it would
    // use up the star as a literal and fail on the rest. "*.*" also accepts names without a dot,
    // as on Windows.
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"game.sav", "*.sav", true},
        {"GAME.SAV", "*.sav", true},
        {"game.save", "*.sav", false},
        {"game.sav.bak", "*.sav", false},
        {".sav", "*.sav", true},
        {"noext", "*.*", true},
        {"a1.xml", "a?.xml", true},
        {"a12.xml", "a?.xml", false},
        {"abcabd", "*abd", true},
        {"x", "*", true},
        {"", "*", true},
        {"*x", "*", true},
        {"*x.txt", "*.txt", true},
        {"x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VFileHelper::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(VFileHelperTest, ExistsAndExistsDirResolveCaseAndSeparators) {
    const std::string dir = MakeTempDir("exists");
    WriteTextFile(dir + "/Data/XMLData/x.xml", "x");
    const std::string windows = dir + "\\data\\xmldata\\X.XML";
    EXPECT_TRUE(VFileHelper::Exists(windows.c_str()));
    EXPECT_FALSE(VFileHelper::ExistsDir(windows.c_str()));
    EXPECT_TRUE(VFileHelper::ExistsDir((dir + "\\DATA\\").c_str()));
    EXPECT_FALSE(VFileHelper::Exists((dir + "\\DATA").c_str()));
    EXPECT_FALSE(VFileHelper::Exists((dir + "\\data.zip").c_str()));
    EXPECT_FALSE(VFileHelper::Exists(nullptr));
    EXPECT_FALSE(VFileHelper::ExistsDir(""));
    EXPECT_EQ(VFileHelper::ResolvePath(windows), dir + "/Data/XMLData/x.xml");
    // Parts that exist take their case from the disk, and the missing rest keeps the spelling
    // given. That makes the result usable for a file about to be created.
    EXPECT_EQ(VFileHelper::ResolvePath(dir + "\\DATA\\new\\file.txt"), dir + "/Data/new/file.txt");
}

TEST(VFileHelperTest, CaseVariantFoldersAreAllSearched) {
    const std::string dir = MakeTempDir("variants");
    // These two folders differ only in case, so the test needs a case-sensitive file system. Each
    // holds one of the files, and b.xml is later asked for under the spelling of the folder that
    // lacks it. A lookup that settled on the first or the exact folder match would miss it.
    WriteTextFile(dir + "/XMLData/a.xml", "a");
    WriteTextFile(dir + "/XMLdata/b.xml", "b");
    std::string host;
    ASSERT_TRUE(VFileHelper::FindBelow(dir, {"xmldata", "A.XML"}, VFileHelper::EntryKind::File, host));
    EXPECT_EQ(host, dir + "/XMLData/a.xml");
    ASSERT_TRUE(VFileHelper::FindBelow(dir, {"XMLData", "b.xml"}, VFileHelper::EntryKind::File, host));
    EXPECT_EQ(host, dir + "/XMLdata/b.xml");
    EXPECT_FALSE(VFileHelper::FindBelow(dir, {"XMLData", "c.xml"}, VFileHelper::EntryKind::File, host));
    // The folder exists, but the caller asked for a file, so the kind of the last component counts
    // too.
    EXPECT_FALSE(VFileHelper::FindBelow(dir, {"XMLData"}, VFileHelper::EntryKind::File, host));
}

TEST(VFileHelperTest, MkDirRecursiveCreatesParentsAndReusesExistingFolders) {
    const std::string dir = MakeTempDir("mkdir");
    // Made in lower case beforehand, so the call must reuse this folder and create only the two
    // levels below it. A second folder in the requested case would split the saved data between
    // two places.
    std::filesystem::create_directories(dir + "/quillon games");
    EXPECT_TRUE(VFileHelper::MkDirRecursive((dir + "\\Quillon Games\\Throwline\\save\\").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/quillon games/Throwline/save"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/Quillon Games"));
    EXPECT_TRUE(VFileHelper::MkDirRecursive((dir + "/quillon games/Throwline/save").c_str())) << "already there";

    WriteTextFile(dir + "/file", "x");
    // A plain file stands where a parent folder would be needed, so the path cannot be made.
    EXPECT_FALSE(VFileHelper::MkDirRecursive((dir + "/file/sub").c_str()));
    EXPECT_FALSE(VFileHelper::MkDirRecursive(""));
}

TEST(VFileHelperTest, DeleteRemovesFilesOnly) {
    const std::string dir = MakeTempDir("delete");
    WriteTextFile(dir + "/save/Game.sav", "x");
    EXPECT_FALSE(VFileHelper::Delete((dir + "\\save").c_str()));
    EXPECT_TRUE(VFileHelper::Delete((dir + "\\save\\game.sav").c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir + "/save/Game.sav"));
    // Deleting a file that is already gone reports false, so the result means that something was
    // removed.
    EXPECT_FALSE(VFileHelper::Delete((dir + "\\save\\game.sav").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/save"));
}

TEST(VFileHelperTest, ListDirectoryFiltersByPatternAndFlagsFolders) {
    const std::string dir = MakeTempDir("list");
    for (const char* name : {"b.sav", "A.SAV", "c.save", "notes.txt", "auto.sav.auto"})
        WriteTextFile(dir + "/save/" + name, "x");
    std::filesystem::create_directories(dir + "/save/old.sav");

    std::vector<VFileEntry> entries;
    ASSERT_TRUE(VFileHelper::ListDirectory((dir + "\\SAVE").c_str(), "*.sav", entries));
    // The pattern must fit the whole name without regard to case: c.save and auto.sav.auto drop
    // out, A.SAV stays. The folder old.sav is listed like a file and told apart only by its flag.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"A.SAV", "b.sav", "old.sav/"}));

    ASSERT_TRUE(VFileHelper::ListDirectory((dir + "/save").c_str(), nullptr, entries));
    // A null pattern lets everything through: five files and one folder. The vector still held
    // three entries from the call before, so 6 and not 9 shows that each listing starts afresh.
    EXPECT_EQ(entries.size(), 6u);

    ASSERT_TRUE(VFileHelper::ListDirectory((dir + "/save").c_str(), "*.txt", entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"notes.txt"}));

    // No match is still a success with an empty list. False is kept for a path that cannot be
    // listed, such as a missing folder or a plain file.
    ASSERT_TRUE(VFileHelper::ListDirectory((dir + "/save").c_str(), "*.none", entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(VFileHelper::ListDirectory((dir + "/missing").c_str(), "*.sav", entries));
    EXPECT_FALSE(VFileHelper::ListDirectory((dir + "/save/b.sav").c_str(), "*", entries));
}

TEST(VFileHelperTest, RecursiveListingDescendsEveryFolderAndSurvivesLinkCycles) {
    const std::string dir = MakeTempDir("recursive");
    WriteTextFile(dir + "/dialogs/intro.xml", "x");
    WriteTextFile(dir + "/dialogs/act1/Scene.XML", "x");
    WriteTextFile(dir + "/dialogs/act1/notes.txt", "x");
    WriteTextFile(dir + "/dialogs/zz/deep/end.xml", "x");
    // The link points back to its own ancestor, so following links blindly would walk
    // act1/loop/act1/loop without end and list files again under longer names.
    std::filesystem::create_directory_symlink(dir + "/dialogs", dir + "/dialogs/act1/loop");

    std::vector<VFileEntry> entries;
    ASSERT_TRUE(VFileHelper::ListDirectory((dir + "/dialogs").c_str(), "*.xml", entries, true));
    // Names are relative to the starting folder and sorted as whole paths. Folders are entered
    // although their own names do not fit *.xml.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"act1/Scene.XML", "intro.xml", "zz/deep/end.xml"}));
}

TEST(VFileHelperTest, CombineBelowKeepsPathsInsideTheirRoot) {
    const std::string root = MakeTempDir("below");
    std::filesystem::create_directories(root + "/Save");
    std::string path;
    // Only the folder exists here. The result takes its case from the disk, and the file itself
    // need not be there yet.
    ASSERT_TRUE(VFileHelper::CombineBelow(root, "save\\slot1.sav", path));
    EXPECT_EQ(path, root + "/Save/slot1.sav");
    // A ".." is allowed while it stays within the root; the refused paths below climb above it or
    // start at the host's root.
    ASSERT_TRUE(VFileHelper::CombineBelow(root, "save\\..\\game.cfg", path));
    EXPECT_EQ(path, root + "/game.cfg");
    for (const char* escaping : {"..\\outside.sav", "save/../../outside.sav", "/etc/passwd"})
        EXPECT_FALSE(VFileHelper::CombineBelow(root, escaping, path)) << escaping;
}

} // namespace

namespace {

std::vector<std::string> FolderNames(const std::string& dir) {
    std::vector<std::string> names;
    // A googletest ASSERT cannot be used in a function that returns a value, so a failure is
    // recorded here and the names are returned as they are.
    EXPECT_TRUE(VFileHelper::ReadDirectoryNames(dir, names));
    return names;
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // The mask drops the file type bits that st_mode also carries and keeps the permission bits,
    // so the result compares directly with values such as 0600.
    return st.st_mode & 07777;
}

TEST(VFileHelperTest, ReadDirectoryNamesListsEveryNameSortedWithTheDots) {
    const std::string dir = MakeTempDir("walk");
    for (const char* name : {"b", "A", ".hidden"})
        WriteTextFile(dir + "/" + name, "x");
    std::filesystem::create_directory(dir + "/sub");
    // The order is by character code, so the dot comes before capitals and capitals before small
    // letters.
    EXPECT_EQ(FolderNames(dir), (std::vector<std::string>{".", "..", ".hidden", "A", "b", "sub"}));
    std::vector<std::string> names{"stale"};
    EXPECT_FALSE(VFileHelper::ReadDirectoryNames(dir + "/missing", names));
    EXPECT_TRUE(names.empty());
}

TEST(VFileHelperTest, ReplaceFileAtomicallyKeepsTheOldFilesPermissions) {
    const std::string dir = MakeTempDir("replace");
    const std::string file = dir + "/game.cfg";
    ASSERT_TRUE(VFileHelper::ReplaceFileAtomically(file, "one", 3, 0600));
    EXPECT_EQ(ModeOf(file), 0600u) << "a new file gets the mode asked for";
    // The mode is changed between the two rewrites so that it differs from the 0600 passed again
    // below. Otherwise a kept mode and a newly set one would look the same.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_TRUE(VFileHelper::ReplaceFileAtomically(file, "two", 3, 0600));
    EXPECT_EQ(ReadTextFile(file), "two");
    EXPECT_EQ(ModeOf(file), 0644u) << "a replaced file keeps its mode";

    // umask() can be read only by setting it, so the old value is put back at once; it applies to
    // the whole process. With a mask of 022, for example, the default mode comes out as 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(VFileHelper::ReplaceFileAtomically(dir + "/other.cfg", "", 0));
    EXPECT_EQ(ModeOf(dir + "/other.cfg"), 0666u & ~mask) << "by default a new file is made as any other";
    EXPECT_EQ(ReadTextFile(dir + "/other.cfg"), "");
}

TEST(VFileHelperTest, ReplaceFileAtomicallyRemovesTheTemporaryFilesOfInterruptedRewrites) {
    const std::string dir = MakeTempDir("leftovers");
    const std::string file = dir + "/game.cfg";
    WriteTextFile(file, "old");
    // Left behind by killed processes, beside files that only look alike.
    for (const char* name : {".game.cfg.a1B2c3", ".game.cfg.ZZZZZZ", ".game.cfg.tmp", ".game.cfg.abc1234",
                             ".game.cfg.ab-123", ".other.cfg.a1B2c3", "game.cfg.a1B2c3"})
        WriteTextFile(dir + "/" + name, "partial");

    // A leftover is recognised by a dot, the target's full name, another dot and exactly six
    // letters or digits. The first two names fit and are removed. The others stay because the
    // ending is too short, too long or holds a hyphen, because they belong to another file, or
    // because the leading dot is missing.
    ASSERT_TRUE(VFileHelper::ReplaceFileAtomically(file, "new", 3));
    EXPECT_EQ(ReadTextFile(file), "new");
    EXPECT_EQ(FolderNames(dir),
              (std::vector<std::string>{".", "..", ".game.cfg.ab-123", ".game.cfg.abc1234", ".game.cfg.tmp",
                                        ".other.cfg.a1B2c3", "game.cfg", "game.cfg.a1B2c3"}));
}

TEST(VFileHelperTest, AFailedReplaceLeavesTheFolderAsItWas) {
    const std::string dir = MakeTempDir("failed");
    // A folder under the target name makes the final replacement impossible, so the failure path
    // and its clean-up can be observed.
    std::filesystem::create_directory(dir + "/game.cfg");
    WriteTextFile(dir + "/.game.cfg.a1B2c3", "partial");
    EXPECT_FALSE(VFileHelper::ReplaceFileAtomically(dir + "/game.cfg", "new", 3));
    EXPECT_EQ(FolderNames(dir), (std::vector<std::string>{".", "..", ".game.cfg.a1B2c3", "game.cfg"}))
        << "no new temporary file, and a leftover is only removed by a rewrite that succeeds";
    EXPECT_FALSE(VFileHelper::ReplaceFileAtomically(dir + "/missing/game.cfg", "new", 3));
}

TEST(VFileHelperTest, KeepAsBackupHoldsTheFilesBytesInPlaceOfAnOlderBackup) {
    const std::string dir = MakeTempDir("backup");
    WriteTextFile(dir + "/a.reg", "damaged");
    WriteTextFile(dir + "/a.reg.bak", "older");
    // The backup has to come before the rewrite, and the rewrite must not reach the bytes kept in
    // it. The older backup is overwritten without an error.
    ASSERT_TRUE(VFileHelper::KeepAsBackup(dir + "/a.reg", dir + "/a.reg.bak"));
    ASSERT_TRUE(VFileHelper::ReplaceFileAtomically(dir + "/a.reg", "fresh", 5));
    EXPECT_EQ(ReadTextFile(dir + "/a.reg.bak"), "damaged");
    EXPECT_EQ(ReadTextFile(dir + "/a.reg"), "fresh");
    EXPECT_FALSE(VFileHelper::KeepAsBackup(dir + "/missing.reg", dir + "/missing.reg.bak"));
}

} // namespace
