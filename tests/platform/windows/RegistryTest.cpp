/*
 * Checks the registry calls and the text files that store their keys. A key below SOFTWARE is kept
 * as one .reg file under the configuration folder, with a header line that names the key and then
 * one name=value line per value. RegistryTest points XDG_CONFIG_HOME at a fresh folder for each
 * test, and the path helpers read that variable at the time of the call. Most tests write through
 * one handle, then look at the file itself or read it back through a second handle, and later ones
 * damage, enlarge or replace the file behind an open key.
 */
#include <platform/windows/Registry.h>
#include <platform/windows/RegistryStore.h>
#include <platform/windows/Shell.h>

#include "platform/windows/ScopedEnvironment.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kKeyPath = "SOFTWARE\\QuillonGames\\Throwline";

// Needs XDG_CONFIG_HOME to be set, because a std::string cannot be built from null. The fixture
// takes care of that.
std::string ConfigHome() { return std::getenv("XDG_CONFIG_HOME"); }

// The leading SOFTWARE does not appear in the path; the middle part of the key becomes a folder
// and the last part the file name.
std::string KeyFilePath() { return ConfigHome() + "/QuillonGames/Throwline.reg"; }

// Also opens a key that already exists. The caller closes the returned handle.
HKEY CreateGameKey() {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kKeyPath, &key), ERROR_SUCCESS);
    return key;
}

// The size includes the terminator, as Windows expects for REG_SZ.
void SetText(HKEY key, const char* name, const std::string& text) {
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
}

// Reads a value the way the game does: a zeroed 24-byte buffer.
LONG QueryInto24(HKEY key, const char* name, std::string& text) {
    char buffer[24] = {};
    DWORD size = sizeof(buffer);
    DWORD type = REG_NONE;
    LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    // Reads up to the first zero byte, so a failed query that leaves the buffer alone gives an
    // empty text.
    text = buffer;
    return result;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator has no fixed order, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets its own configuration folder, also when the whole suite runs in one process.
class RegistryTest : public testing::Test {
protected:
    void SetUp() override { m_environment.Set("XDG_CONFIG_HOME", tltest::MakeTempDir("config")); }
    ScopedEnvironment m_environment;
};

} // namespace

TEST_F(RegistryTest, OpenFailsUntilTheKeyIsCreated) {
    // Starts from a non-null value to show that a failed open resets the handle.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kKeyPath, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    // A failed open must not create the file.
    EXPECT_FALSE(fs::exists(KeyFilePath()));

    HKEY created = CreateGameKey();
    ASSERT_NE(created, nullptr);
    // The file exists as soon as the key is created, before any value is set.
    EXPECT_TRUE(fs::is_regular_file(KeyFilePath()));
    EXPECT_EQ(RegCloseKey(created), ERROR_SUCCESS);

    // The keys above it exist too, and names match in any case.
    for (const char* path : {kKeyPath, "SOFTWARE\\QuillonGames", "software\\quillongames\\THROWLINE", "SOFTWARE"}) {
        SCOPED_TRACE(path);
        HKEY opened = nullptr;
        EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, path, &opened), ERROR_SUCCESS);
        EXPECT_EQ(RegCloseKey(opened), ERROR_SUCCESS);
    }
    HKEY missing = nullptr;
    // Asking for a sibling shows that an existing parent is not enough.
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "SOFTWARE\\QuillonGames\\Other", &missing), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ValuesReadBackThroughAFreshKeyAndFile) {
    HKEY key = CreateGameKey();
    SetText(key, "Language", "de");
    SetText(key, "Version", "1.00");
    // Setting a name again replaces its value in place: the file below has one Language line, and
    // it still comes before Version.
    SetText(key, "Language", "en");
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    EXPECT_EQ(tltest::ReadTextFile(KeyFilePath()),
              "[HKEY_CURRENT_USER\\SOFTWARE\\QuillonGames\\Throwline]\nLanguage=en\nVersion=1.00\n");

    // Opened in a different case than it was created with, so the lookup has to ignore case in the
    // path as well as in the value name below.
    HKEY reopened = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\quillongames\\throwline", &reopened), ERROR_SUCCESS);
    std::string text;
    EXPECT_EQ(QueryInto24(reopened, "language", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "en");
    EXPECT_EQ(QueryInto24(reopened, "Version", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "1.00");
    EXPECT_EQ(QueryInto24(reopened, "AutoUpdateCheck", text), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(text, "");
    EXPECT_EQ(RegCloseKey(reopened), ERROR_SUCCESS);
}

// A value fits when its text and terminator need no more than the buffer: 23 characters take 24
// bytes and succeed, 24 characters take 25 and fail.
TEST_F(RegistryTest, QueryNeverOverrunsTheBuffer) {
    struct Case {
        size_t length;
        LONG result;
    };
    const Case cases[] = {{0, ERROR_SUCCESS}, {23, ERROR_SUCCESS}, {24, ERROR_MORE_DATA}, {30, ERROR_MORE_DATA}};
    HKEY key = CreateGameKey();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string value(c.length, 'v');
        SetText(key, "AutoUpdateCheck", value);

        // The first 24 bytes act as the buffer and the 16 after them as a guard filled with '#',
        // which shows any write past the stated size.
        char memory[40];
        std::memset(memory, '#', sizeof(memory));
        std::memset(memory, 0, 24);
        DWORD size = 24;
        DWORD type = REG_NONE;
        EXPECT_EQ(RegQueryValueExA(key, "AutoUpdateCheck", nullptr, &type, reinterpret_cast<BYTE*>(memory), &size),
                  c.result);
        // The size reports what the value needs even when it did not fit. For 30 characters it
        // becomes 31, so the caller can retry with enough room.
        EXPECT_EQ(size, c.length + 1);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        // When the value does not fit, the buffer keeps its zeros and no shortened text is
        // delivered.
        EXPECT_EQ(std::string(memory), c.result == ERROR_SUCCESS ? value : "");
        EXPECT_EQ(std::string(memory + 24, 16), std::string(16, '#'));
    }

    DWORD needed = 0;
    // Without a buffer the call only reports the size. The last case stored 30 characters, hence
    // 31.
    EXPECT_EQ(RegQueryValueExA(key, "AutoUpdateCheck", nullptr, nullptr, nullptr, &needed), ERROR_SUCCESS);
    EXPECT_EQ(needed, 31u);
    // A buffer without a size cannot be bounded, so the call is refused.
    EXPECT_EQ(RegQueryValueExA(key, "AutoUpdateCheck", nullptr, nullptr, reinterpret_cast<BYTE*>(&needed), nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

// Callers may pass a whole fixed buffer as the size. The stored text ends at the first zero byte.
TEST_F(RegistryTest, StringFromA24ByteBufferStoresOnlyTheText) {
    HKEY key = CreateGameKey();
    char buffer[24] = {};
    std::strcpy(buffer, "1");
    ASSERT_EQ(RegSetValueExA(key, "AutoUpdateCheck", 0, REG_SZ, reinterpret_cast<BYTE*>(buffer), 24), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "AutoUpdateCheck", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    // The text "1" and its terminator make 2 bytes, not the 24 that were passed.
    EXPECT_EQ(size, 2u);

    // Without a terminator inside the given size, exactly that many bytes are stored.
    ASSERT_EQ(RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("1.00xyz"), 4), ERROR_SUCCESS);
    std::string text;
    EXPECT_EQ(QueryInto24(key, "Version", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "1.00");

    // Numeric values are refused, since the value type checked throughout is text.
    const DWORD number = 1;
    EXPECT_EQ(RegSetValueExA(key, "Number", 0, 4 /* REG_DWORD */, reinterpret_cast<const BYTE*>(&number), 4),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ArbitraryBytesSurviveTheFile) {
    // Covers what could confuse a line-based file: line breaks, backslashes that look like
    // escapes, blanks at the ends, equals signs and brackets in names, an empty value and an empty
    // name.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"Latin1", "Willst Du \xFC"
                   "ber \xE4\xF6\xDF"},
        {"Lines", "one\ntwo\r\nthree\tend"},
        {"Escapes", "back\\slash \\n not a line feed \\x41"},
        {"Blanks", "  padded  "},
        {"Equals", "a=b=c"},
        {"Empty", ""},
        {"name=with;[odd]#chars\n", "x"},
        {" spaced name ", "y"},
        {"", "default value"},
    };
    HKEY key = CreateGameKey();
    for (const auto& [name, data] : values)
        SetText(key, name.c_str(), data);
    RegCloseKey(key);

    const std::string file = tltest::ReadTextFile(KeyFilePath());
    // The file may contain only printable ASCII and line feeds, so any other byte has to be
    // written as an escape.
    for (unsigned char c : file)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << int(c);
    // Nine values and the header give ten lines. A line feed inside a name or a value would raise
    // the count if it were written unescaped.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), static_cast<long>(values.size() + 1));

    HKEY reopened = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kKeyPath, &reopened), ERROR_SUCCESS);
    for (const auto& [name, data] : values) {
        SCOPED_TRACE(name);
        char buffer[64] = {};
        DWORD size = sizeof(buffer);
        ASSERT_EQ(RegQueryValueExA(reopened, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
                  ERROR_SUCCESS);
        // Built from the reported size less the terminator, so the exact length is compared too.
        EXPECT_EQ(std::string(buffer, size - 1), data);
    }
    RegCloseKey(reopened);
}

TEST_F(RegistryTest, HandEditedFilesAreRead) {
    // Mixes what an editor may leave behind: a note, Windows line ends, a blank line, a line
    // without an equals sign and a last line without an end. The bad line is passed over, and the
    // lines after it still count.
    tltest::WriteTextFile(KeyFilePath(),
                          "; edited by hand\r\n[HKEY_CURRENT_USER\\SOFTWARE\\QuillonGames\\Throwline]\r\n"
                          "\r\nLanguage=en\r\nbroken line\r\nVersion=2.\\x30\r\nLanguage=fr");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kKeyPath, &key), ERROR_SUCCESS);
    std::string text;
    EXPECT_EQ(QueryInto24(key, "Language", text), ERROR_SUCCESS);
    // Language occurs twice and the later line wins.
    EXPECT_EQ(text, "fr");
    EXPECT_EQ(QueryInto24(key, "Version", text), ERROR_SUCCESS);
    // The escape \x30 stands for the character 0, so "2.\x30" is read as "2.0".
    EXPECT_EQ(text, "2.0");
    RegCloseKey(key);
}

// Twenty writes go to three names in turn, so the file is rewritten many times. Afterwards the
// folders may hold nothing but the key's own file.
TEST_F(RegistryTest, WritesLeaveNoTemporaryFiles) {
    HKEY key = CreateGameKey();
    for (int i = 0; i < 20; ++i)
        SetText(key, ("Value" + std::to_string(i % 3)).c_str(), std::to_string(i));
    RegCloseKey(key);
    EXPECT_EQ(FolderEntries(ConfigHome()), std::vector<std::string>{"QuillonGames"});
    EXPECT_EQ(FolderEntries(ConfigHome() + "/QuillonGames"), std::vector<std::string>{"Throwline.reg"});
}

TEST_F(RegistryTest, KeysThatCannotBeFilesAreRefused) {
    HKEY key = nullptr;
    // Key names turn into path components, so "..", "." and a name containing a slash are refused.
    // They could otherwise lead outside the configuration folder or to another key's file.
    for (const char* path : {"SOFTWARE\\..\\..\\escape", "SOFTWARE\\a/b", "SOFTWARE\\.\\x"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, path, &key), ERROR_BAD_PATHNAME);
        EXPECT_EQ(key, nullptr);
    }
    // Only keys below SOFTWARE are kept; values on HKEY_CURRENT_USER itself have no file.
    EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Environment", &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2),
              ERROR_ACCESS_DENIED);
    // None of the refused calls may have left a file or a folder behind.
    EXPECT_TRUE(FolderEntries(ConfigHome()).empty());
}

TEST_F(RegistryTest, ClosedAndUnknownHandlesAreRejected) {
    HKEY key = CreateGameKey();
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A closed handle has to be recognised as closed, not just tested for null.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    std::string text;
    EXPECT_EQ(QueryInto24(key, "Language", text), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueExA(key, "Language", 0, REG_SZ, reinterpret_cast<const BYTE*>("de"), 3), ERROR_INVALID_HANDLE);
    HKEY sub = nullptr;
    EXPECT_EQ(RegOpenKeyA(key, "Sub", &sub), ERROR_INVALID_HANDLE);
    // Here the key path is valid and only the place for the result is missing, which gives a
    // different error.
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kKeyPath, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, SubKeysOpenRelativeToTheirParent) {
    HKEY parent = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "SOFTWARE\\QuillonGames", &parent), ERROR_SUCCESS);
    HKEY child = nullptr;
    // The name is resolved against the open parent, so this creates the same key as the full path
    // in kKeyPath.
    ASSERT_EQ(RegCreateKeyA(parent, "Throwline", &child), ERROR_SUCCESS);
    SetText(child, "Language", "de");
    HKEY same = nullptr;
    // A null name stands for the key itself and returns the same handle, so it is closed only once
    // below.
    EXPECT_EQ(RegOpenKeyA(child, nullptr, &same), ERROR_SUCCESS);
    EXPECT_EQ(same, child);
    RegCloseKey(child);
    RegCloseKey(parent);
    // A key with sub-keys has both its own file and a folder of the same name beside it.
    EXPECT_TRUE(fs::is_regular_file(ConfigHome() + "/QuillonGames.reg"));
    EXPECT_TRUE(fs::is_regular_file(KeyFilePath()));
}

TEST_F(RegistryTest, WithoutXdgConfigHomeTheFilesGoBelowHome) {
    // This local environment works on top of the one in the fixture, which has already set
    // XDG_CONFIG_HOME.
    ScopedEnvironment environment;
    environment.Set("HOME", tltest::MakeTempDir("home"));
    environment.Unset("XDG_CONFIG_HOME");
    EXPECT_EQ(RegistryStore::ConfigFolder(), std::string(std::getenv("HOME")) + "/.config");
    environment.Set("XDG_CONFIG_HOME", "relative/config");
    // A relative path is treated as if the variable were not set, so the files do not depend on
    // the current folder.
    EXPECT_EQ(RegistryStore::ConfigFolder(), std::string(std::getenv("HOME")) + "/.config");
    HKEY key = CreateGameKey();
    RegCloseKey(key);
    // The .config folder did not exist in the fresh home folder; creating the key also creates the
    // folders above its file.
    EXPECT_TRUE(fs::is_regular_file(std::string(std::getenv("HOME")) + "/.config/QuillonGames/Throwline.reg"));
}

// Runs in a second process started by the next test: reads what the first wrote, answers with a value.
TEST_F(RegistryTest, DISABLED_SecondProcessReadsAndWrites) {
    // The folder comes in through a variable of its own, because SetUp has already pointed
    // XDG_CONFIG_HOME at a new empty folder in this process. The test is marked as disabled since
    // it cannot pass without the process that starts it.
    const char* config = std::getenv("TL_TEST_REGISTRY_CONFIG");
    ASSERT_NE(config, nullptr);
    setenv("XDG_CONFIG_HOME", config, 1);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kKeyPath, &key), ERROR_SUCCESS);
    std::string text;
    ASSERT_EQ(QueryInto24(key, "Language", text), ERROR_SUCCESS);
    // The byte outside ASCII checks that the escape is undone in a process that did not write it.
    ASSERT_EQ(text, "de\xFC");
    SetText(key, "AutoUpdateCheck", "0");
    RegCloseKey(key);
}

// Proves that values live in the file and not just in memory: a second process reads one value and
// writes another, which this process then reads.
TEST_F(RegistryTest, ValuesReadBackInALaterProcess) {
    HKEY key = CreateGameKey();
    SetText(key, "Language", "de\xFC");
    RegCloseKey(key);

    ScopedEnvironment environment;
    environment.Set("TL_TEST_REGISTRY_CONFIG", ConfigHome());
    // The test program starts itself again, so the second process uses the same registry code.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // The filter picks the one helper test, and the extra flag is needed because disabled tests
    // are otherwise skipped.
    pid_t child = SpawnProgram(
        self,
        {self, "--gtest_also_run_disabled_tests", "--gtest_filter=RegistryTest.DISABLED_SecondProcessReadsAndWrites"},
        "");
    ASSERT_GT(child, 0);
    int status = 0;
    // Waiting for the child makes sure that its write is finished before the value is read here.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit code 0 means that the assertions in the child held, as a failed test makes the program
    // return another code.
    EXPECT_EQ(WEXITSTATUS(status), 0);

    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kKeyPath, &key), ERROR_SUCCESS);
    std::string text;
    EXPECT_EQ(QueryInto24(key, "AutoUpdateCheck", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "0");
    RegCloseKey(key);
}

namespace {

// Gives a marker for an absent file, so a missing backup can be told from an empty one.
std::string ReadBytes(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec) ? tltest::ReadTextFile(path) : "<missing>";
}

TEST_F(RegistryTest, AKeyOfAHundredThousandLinesReadsAndWritesWhole) {
    const int kLines = 100000;
    std::string text = "[HKEY_CURRENT_USER\\SOFTWARE\\QuillonGames\\Throwline]\n";
    for (int i = 0; i < kLines; ++i)
        text += "Value" + std::to_string(i) + "=" + std::to_string(i * 7) + "\n";
    // Repeats an early name in different case at the very end, so the last line must replace a
    // value that was read long before.
    text += "value5=last\n";
    // A file above the bound would count as damaged and the test would check the wrong thing.
    ASSERT_LT(text.size(), RegistryStore::kMaxFileSize);
    tltest::WriteTextFile(KeyFilePath(), text);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kKeyPath, &key), ERROR_SUCCESS);
    std::string value;
    // Takes the first, the last and two inner entries, asked for in capitals. Number 4711, for
    // example, has to read 32977.
    for (int i : {0, 1, 4711, kLines - 1}) {
        EXPECT_EQ(QueryInto24(key, ("VALUE" + std::to_string(i)).c_str(), value), ERROR_SUCCESS) << i;
        EXPECT_EQ(value, std::to_string(i * 7)) << i;
    }
    EXPECT_EQ(QueryInto24(key, "Value5", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "last") << "the last line of a name wins";
    // The generated names end at Value99999, so this one is just past the end.
    EXPECT_EQ(QueryInto24(key, "Value100000", value), ERROR_FILE_NOT_FOUND);

    // One more write forces the whole file through reading and writing again.
    SetText(key, "Language", "en");
    RegCloseKey(key);
    const std::vector<RegistryStore::Value> values =
        RegistryStore::ReadValues({"SOFTWARE", "QuillonGames", "Throwline"});
    // The repeated value5 merges into the existing entry, so 100,000 names plus Language give
    // 100,001.
    ASSERT_EQ(values.size(), static_cast<size_t>(kLines + 1));
    // The merged entry keeps its first position, index 5, and takes the later data.
    EXPECT_EQ(values[5].data, "last");
    EXPECT_EQ(values.back().name, "Language");
    // A backup would mean that this large but valid file had been taken for damaged.
    EXPECT_FALSE(fs::exists(KeyFilePath() + ".bak"));
}

// A handle stands for the key and not for a copy of its values; each query has to reflect the
// file's present content.
TEST_F(RegistryTest, AnOpenKeySeesTheFileAsItIsNow) {
    HKEY key = CreateGameKey();
    SetText(key, "Language", "en");
    std::string value;
    EXPECT_EQ(QueryInto24(key, "Language", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "en");
    // Another program rewrites the file while the key is open.
    tltest::WriteTextFile(KeyFilePath(), "[HKEY_CURRENT_USER\\SOFTWARE\\QuillonGames\\Throwline]\nLanguage=fr\n");
    EXPECT_EQ(QueryInto24(key, "Language", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "fr");
    fs::remove(KeyFilePath());
    // With the file gone the handle is still valid, so the error concerns the value and not the
    // handle.
    EXPECT_EQ(QueryInto24(key, "Language", value), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ADamagedFileIsKeptAsBackupAndReportedBeforeTheFirstWrite) {
    // The header and the value are correct here, so the size alone makes this file damaged: the
    // padding by itself already fills the bound.
    const std::string oversized = "[HKEY_CURRENT_USER\\SOFTWARE\\QuillonGames\\Throwline]\nLanguage=en\n" +
                                  std::string(RegistryStore::kMaxFileSize, ';');
    // Each case pairs a file with the reason that the report must give. The random bytes are built
    // with an explicit length of 22 because they contain zeros, at which a plain conversion would
    // stop.
    const struct {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"larger than the bound", oversized, "larger than 4194304 bytes"},
        {"no header", "Language=en\n", "not the key's header"},
        {"another key's header", "; note\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Other]\nLanguage=en\n",
         "not the key's header"},
        {"random bytes", std::string("\x89PNG\r\n\x1a\n\0\0Language=en\n", 22), "not the key's header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the backup left by the case before, which would otherwise break the check that
        // reading makes none.
        fs::remove(KeyFilePath() + ".bak");
        tltest::WriteTextFile(KeyFilePath(), c.content);
        HKEY key = nullptr;
        // A damaged file does not prevent the key from being opened; it just appears to have no
        // values.
        ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kKeyPath, &key), ERROR_SUCCESS);
        std::string value;
        EXPECT_EQ(QueryInto24(key, "Language", value), ERROR_FILE_NOT_FOUND) << "a damaged file has no values";
        EXPECT_EQ(ReadBytes(KeyFilePath() + ".bak"), "<missing>") << "reading changes nothing";

        // The first write is the moment when the old content would be lost, so the backup and the
        // report are due here.
        testing::internal::CaptureStderr();
        SetText(key, "Language", "de");
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("Registry file " + KeyFilePath() + " is damaged"), std::string::npos) << report;
        EXPECT_NE(report.find(c.reason), std::string::npos) << report;
        EXPECT_NE(report.find("kept as " + KeyFilePath() + ".bak"), std::string::npos) << report;
        // The backup has to match byte for byte, including zeros and an oversized tail.
        EXPECT_EQ(ReadBytes(KeyFilePath() + ".bak"), c.content);

        testing::internal::CaptureStderr();
        // The first write left a valid file, so a second one has nothing to report.
        SetText(key, "Version", "1.00");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the replaced file is sound";
        RegCloseKey(key);
        // The new file holds only the two values written here; Language=en from the damaged
        // content is not carried over.
        EXPECT_EQ(ReadBytes(KeyFilePath()),
                  "[HKEY_CURRENT_USER\\SOFTWARE\\QuillonGames\\Throwline]\nLanguage=de\nVersion=1.00\n");
        // The second write must not replace the backup with the new, valid file.
        EXPECT_EQ(ReadBytes(KeyFilePath() + ".bak"), c.content);
    }
}

TEST_F(RegistryTest, FilesWithTheKeysHeaderAreSound) {
    const std::vector<std::string> key{"SOFTWARE", "QuillonGames", "Throwline"};
    // Blank lines and notes may come before the header, which may be indented and in any case. A
    // file with no content beyond notes is accepted too, since there is nothing in it to lose.
    for (const char* text : {"", "; only a note\n\n", "[HKEY_CURRENT_USER\\SOFTWARE\\QuillonGames\\Throwline]",
                             "  \t\r\n# note\n  [hkey_current_user\\software\\quillongames\\throwline]  \r\nA=1\n"})
        EXPECT_TRUE(RegistryStore::HasHeader(key, text)) << text;
    // Refused are a value ahead of the header, the header of the parent key and a header without
    // the full path.
    for (const char* text : {"A=1\n[HKEY_CURRENT_USER\\SOFTWARE\\QuillonGames\\Throwline]\n",
                             "[HKEY_CURRENT_USER\\SOFTWARE\\QuillonGames]\n", "[Throwline]\n"})
        EXPECT_FALSE(RegistryStore::HasHeader(key, text)) << text;
}

TEST_F(RegistryTest, NewFilesArePrivateAndRewrittenOnesKeepTheirMode) {
    HKEY key = CreateGameKey();
    // A new file can be read and written by its owner alone, mode 0600.
    EXPECT_EQ(fs::status(KeyFilePath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Adds read access for the group, mode 0640, which differs from the mode of a new file. If a
    // write gave the file default rights again, the last check would show it.
    fs::permissions(KeyFilePath(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    SetText(key, "Language", "en");
    RegCloseKey(key);
    EXPECT_EQ(fs::status(KeyFilePath()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
