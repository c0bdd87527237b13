/*
 * Checks Localization in two parts: the static UTF-8 conversion on plain byte strings, and the
 * singleton on a copied fixture tree with mounted folders and a stored registry setting. The
 * fixture class resets the instance, the mounts, the problem reports and the registry folder
 * around a test, since all four outlive a single test. Tests store the setting and mount folders
 * first and call GetInstance afterwards, because the instance loads its data when it is built.
 * SetLanguage is then judged by its return value, the mounts, the texts, the stored setting and
 * the number of reports.
 */
#include "settings/localization/Localization.h"

#include "game/support/ProblemReporter.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <platform/core/app/VisFile_cl.h>
#include <platform/windows/Registry.h>

#include <cstring>
#include <filesystem>
#include <string>

using QL::Localization;

namespace {

namespace fs = std::filesystem;

// Listing bytes as numbers avoids hex escapes in literals, which run on into following letters
// that are hex digits.
std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Convert(const std::string& utf8) {
    return Localization::ConvertUtf8(utf8.data(), utf8.size(), "ISO-8859-15");
}

TEST(LocalizationConvertTest, Utf8BecomesIso885915) {
    struct Case {
        std::string utf8;
        std::string expected;
    };
    // C3 BC decodes to (3 << 6) | 3C = FC, which keeps its value in the code page, whereas E2 82
    // AC is U+20AC and moves to A4. A character without a place becomes a single '?', however many
    // bytes it took. The stray A4 becomes 3F because it is treated as the character U+00A4, which
    // the code page lacks; B5 has a place and stays.
    const Case cases[] = {
        {Bytes({0x47, 0x72, 0xC3, 0xBC, 0xC3, 0x9F, 0x65}), Bytes({0x47, 0x72, 0xFC, 0xDF, 0x65})},
        {Bytes({0xE2, 0x82, 0xAC}), Bytes({0xA4})},                               // euro sign
        {Bytes({0xC5, 0xA0, 0xC5, 0xA1}), Bytes({0xA6, 0xA8})},                   // S and s with caron
        {Bytes({0xC5, 0xBD, 0xC5, 0xBE}), Bytes({0xB4, 0xB8})},                   // Z and z with caron
        {Bytes({0xC5, 0x92, 0xC5, 0x93, 0xC5, 0xB8}), Bytes({0xBC, 0xBD, 0xBE})}, // OE, oe, Y with diaeresis
        {Bytes({0xC2, 0xA4}), "?"},                                               // the currency sign gave up its place
        {Bytes({0xC2, 0xA9}), Bytes({0xA9})},                                     // the copyright sign kept it
        {Bytes({0xCE, 0xA9}), "?"},                                               // Greek omega: outside the code page
        {Bytes({0xE2, 0x80, 0x94, 0x41}), "?A"},                                  // em dash
        {Bytes({0x41, 0xA4, 0xB5}), Bytes({0x41, 0x3F, 0xB5})},                   // stray bytes pass as themselves
        {Bytes({0x41, 0xC3}), "A?"},                                              // cut two-byte sequence
        {Bytes({0x41, 0xE2, 0x82}), "A?"},                                        // cut three-byte sequence
        {Bytes({0xE2}), "?"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Convert(c.utf8)) << testing::PrintToString(c.utf8);
}

// The arrays are exactly as long as the text and have no terminator, so looking for a continuation
// byte after the cut sequence would leave the allocation.
TEST(LocalizationConvertTest, ReadsNoByteBeyondTheGivenLength) {
    // The bytes after the length are not part of the text; the sanitiser build sees any read of them.
    const char* heap = new char[2]{'\x41', '\xC3'};
    EXPECT_EQ("A?", Localization::ConvertUtf8(heap, 2, "ISO-8859-15"));
    delete[] heap;
    const char* threeCut = new char[3]{'\x41', '\xE2', '\x82'};
    EXPECT_EQ("A?", Localization::ConvertUtf8(threeCut, 3, "ISO-8859-15"));
    delete[] threeCut;
    // Length 1 ends the text after G, although more bytes follow in the literal.
    EXPECT_EQ("G", Localization::ConvertUtf8("Gr\xC3\xBC", 1, "ISO-8859-15"));
}

// An empty result stands for failure here, and also for a null text with a length above zero. The
// code page name is matched without regard to case.
TEST(LocalizationConvertTest, AMissingOrUnknownCodePageGivesNoResult) {
    EXPECT_EQ("", Localization::ConvertUtf8("abc", 3, nullptr));
    EXPECT_EQ("", Localization::ConvertUtf8("abc", 3, "KOI8-R"));
    EXPECT_EQ("abc", Localization::ConvertUtf8("abc", 3, "iso-8859-15"));
    EXPECT_EQ("", Localization::ConvertUtf8(nullptr, 3, "ISO-8859-15"));
}

// The fixture tree copied into a working folder whose own path contains "language", mounted the way the
// application's path set-up mounts it: "<working folder>\language", then "...\language\<code>".
class LocalizationTest : public testing::Test {
protected:
    void SetUp() override {
        Localization::DestroyInstance();
        Vision::File.RemoveAllDataDirectories();
        // Tests count pending reports, so leftovers from an earlier test would spoil the numbers.
        QL::ProblemReporter::GetInstance().ResetAll();
        m_working = tltest::MakeTempDir("language-games") + "/throwline";
        fs::create_directories(m_working + "/data");
        fs::copy(tltest::FixturePath("settings/language"), m_working + "/language", fs::copy_options::recursive);
        // The registry keeps its data below this folder; removing it means a test starts without a
        // stored language.
        fs::remove_all(RegistryFolder());
    }
    void TearDown() override {
        Localization::DestroyInstance();
        Vision::File.RemoveAllDataDirectories();
        QL::ProblemReporter::GetInstance().ResetAll();
        fs::remove_all(RegistryFolder());
    }

    // XDG_CONFIG_HOME has to be set, because a std::string cannot be built from a null pointer.
    static std::string RegistryFolder() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/QuillonGames"; }

    // The order fixes the indices tests rely on: data is 0, the language root 1 and the language's
    // own folder 2. A failed ASSERT leaves only this helper, not the calling test.
    void Mount(const std::string& code) {
        ASSERT_TRUE(Vision::File.AddDataDirectory((m_working + "\\data").c_str()));
        ASSERT_TRUE(Vision::File.AddDataDirectory((m_working + "\\language").c_str()));
        ASSERT_TRUE(Vision::File.AddDataDirectory((m_working + "\\language\\" + code).c_str()));
    }

    // The size is in bytes and counts the terminator, as REG_SZ data expects.
    static void WriteSetting(const char* code, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_CURRENT_USER, Localization::kRegistryKeyPath, &key));
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "Language", 0, REG_SZ, reinterpret_cast<const BYTE*>(code), size));
        RegCloseKey(key);
    }
    static void WriteSetting(const std::string& code) {
        // The extra byte is the terminator: "en" is stored as 3 bytes.
        WriteSetting(code.c_str(), static_cast<DWORD>(code.size() + 1));
    }

    static int PendingReports() { return QL::ProblemReporter::GetInstance().GetPendingEntryCount(); }

    std::string m_working;
};

TEST_F(LocalizationTest, LoadsTheListTheSettingAndTheTextsOfTheMountedLanguage) {
    WriteSetting("de");
    Mount("de");
    Localization* localization = Localization::GetInstance();
    EXPECT_EQ("de", localization->GetLanguage());
    // A repeated code keeps its first name; an element without code is left out.
    EXPECT_EQ((std::map<std::string, std::string>{{"de", "Deutsch"}, {"en", "English"}}), localization->GetLanguages());
    EXPECT_EQ("Wurfmeister", localization->Translate("Throwline"));
    // The literal is split because "\xDFe" would be read as one hex escape, with the e as a third
    // digit.
    EXPECT_EQ("Gr\xFC\xDF"
              "e",
              localization->Translate("GREETING"));
    EXPECT_EQ("5 \xA4 f\xFCr Stra\xDF"
              "enschuhe",
              localization->Translate("PRICE"));
    EXPECT_EQ("?", localization->Translate("OUTSIDE"));
}

TEST_F(LocalizationTest, BuildsOneTableFromAllSections) {
    Mount("de");
    Localization* localization = Localization::GetInstance();
    EXPECT_EQ("second", localization->Translate("REPEATED")) << "the later entry of a key wins";
    EXPECT_EQ("", localization->Translate("EMPTY_VALUE")) << "an empty value is an empty text";
    EXPECT_EQ("NO_VALUE", localization->Translate("NO_VALUE")) << "an entry without value is ignored";
    EXPECT_EQ("", localization->Translate("")) << "an entry with an empty key is ignored";
    // The text of the entry with the empty key is not found either, so GetIdString answers with
    // its fixed failure text.
    EXPECT_EQ("Error_in_Localization::GetIdString", localization->GetIdString("without key"));
    EXPECT_EQ("MISSING_KEY", localization->Translate("MISSING_KEY"));
}

TEST_F(LocalizationTest, GetIdStringReturnsTheFirstKeyOfAText) {
    Mount("de");
    Localization* localization = Localization::GetInstance();
    // Several keys may share a text, and the first one is returned. The search is exact, so
    // "teilen" in lower case finds nothing.
    EXPECT_EQ("SHARED_A", localization->GetIdString("Teilen"));
    EXPECT_EQ("Throwline", localization->GetIdString("Wurfmeister"));
    EXPECT_EQ("Error_in_Localization::GetIdString", localization->GetIdString("teilen"));
}

// Nothing is mounted and no setting is stored, yet the instance can be built and queried.
TEST_F(LocalizationTest, WithoutDataEverythingIsEmptyAndKeysTranslateToThemselves) {
    Localization* localization = Localization::GetInstance();
    EXPECT_TRUE(localization->GetLanguages().empty());
    EXPECT_EQ("", localization->GetLanguage());
    EXPECT_EQ("Throwline", localization->Translate("Throwline"));
}

TEST_F(LocalizationTest, SetLanguageSwapsTheMountedFolderReloadsAndStoresTheCode) {
    WriteSetting("de");
    Mount("de");
    Localization* localization = Localization::GetInstance();
    ASSERT_EQ("Wurfmeister", localization->Translate("Throwline"));
    // Taken before the switch to show that the folder is exchanged, not added.
    const int count = Vision::File.GetNumDataDirectories();

    EXPECT_TRUE(localization->SetLanguage("en"));
    EXPECT_EQ(count, Vision::File.GetNumDataDirectories());
    // English takes over index 2, the place German held, so the order of the mounts is kept.
    EXPECT_EQ(2, Localization::FindDataDirectory(m_working + "/language/en"));
    EXPECT_EQ(-1, Localization::FindDataDirectory(m_working + "\\language\\de"));
    EXPECT_EQ("en", localization->GetLanguage());
    EXPECT_EQ("Throw Master", localization->Translate("Throwline"));
    EXPECT_EQ("REPEATED", localization->Translate("REPEATED")) << "the table is replaced, not merged";
    EXPECT_EQ("en", Localization::ReadLanguageSetting());
    EXPECT_EQ(0, PendingReports());

    // Switching back shows that the language root is still found after a swap.
    EXPECT_TRUE(localization->SetLanguage("de"));
    EXPECT_EQ("Wurfmeister", localization->Translate("Throwline"));
}

TEST_F(LocalizationTest, SetLanguageRefusesBadCodesAndCodesWithoutFolder) {
    WriteSetting("de");
    Mount("de");
    Localization* localization = Localization::GetInstance();
    // The first six break the form of a code: a digit, too short, nine letters, or path
    // characters. "fr" is well formed but has no folder in the fixture tree.
    for (const char* code : {"e1", "", "e", "abcdefghi", "../en", "en\\", "fr"}) {
        // Resetting inside the loop lets the check below demand exactly one report per refused
        // code.
        QL::ProblemReporter::GetInstance().ResetAll();
        EXPECT_FALSE(localization->SetLanguage(code)) << code;
        EXPECT_EQ(1, PendingReports()) << code;
        // A refusal has to leave everything as it was: the language, the texts, the stored setting
        // and the mount.
        EXPECT_EQ("de", localization->GetLanguage()) << code;
        EXPECT_EQ("Wurfmeister", localization->Translate("Throwline")) << code;
        EXPECT_EQ("de", Localization::ReadLanguageSetting()) << code;
        EXPECT_EQ(2, Localization::FindDataDirectory(m_working + "\\language\\de")) << code;
    }
}

TEST_F(LocalizationTest, WithoutAMountedCurrentLanguageTheNewFolderIsAdded) {
    // Only the language root is mounted, so there is no folder to exchange and the count grows
    // from 1 to 2.
    ASSERT_TRUE(Vision::File.AddDataDirectory((m_working + "\\language").c_str()));
    Localization* localization = Localization::GetInstance();
    EXPECT_EQ("Throwline", localization->Translate("Throwline"));
    EXPECT_TRUE(localization->SetLanguage("en"));
    EXPECT_EQ(2, Vision::File.GetNumDataDirectories());
    EXPECT_EQ("Throw Master", localization->Translate("Throwline"));
}

TEST_F(LocalizationTest, TheLanguageRootIsTheLastFolderNamedExactlyLanguage) {
    // Both the working folder ("language-games-N") and "language/de" contain the word; only the folder named
    // "language" counts.
    Mount("de");
    // The root comes back spelt as it was mounted, with its mixed separators and, further down,
    // its trailing slash.
    EXPECT_EQ(m_working + "\\language", Localization::FindLanguageRoot());
    fs::create_directories(m_working + "/other/language");
    ASSERT_TRUE(Vision::File.AddDataDirectory((m_working + "/other/language/").c_str()));
    EXPECT_EQ(m_working + "/other/language/", Localization::FindLanguageRoot());
    fs::create_directories(m_working + "/Language");
    // The earlier mounts have to go, or one of their lower-case "language" folders would be found
    // instead of "Language".
    Vision::File.RemoveAllDataDirectories();
    ASSERT_TRUE(Vision::File.AddDataDirectory((m_working + "/Language").c_str()));
    EXPECT_EQ("", Localization::FindLanguageRoot());
}

TEST_F(LocalizationTest, TheLanguageSettingIsReadThroughATwentyFourByteBuffer) {
    struct Case {
        std::string stored;
        std::string expected;
    };
    // Eight letters are the longest code accepted. With the terminator, 23 letters fill the 24
    // bytes exactly and 24 letters need 25; both give an empty string, the first for its form and
    // the second for its size.
    const Case cases[] = {
        {"en", "en"},
        {"abcdefgh", "abcdefgh"},
        {"abcdefghi", ""}, // longer than a language code
        {"e1", ""},
        {std::string(23, 'a'), ""}, // fits the buffer, but is no code
        {std::string(24, 'a'), ""}, // does not fit the buffer
        {"", ""},
    };
    // Has to run before the loop, whose first write creates the key.
    EXPECT_EQ("", Localization::ReadLanguageSetting()) << "no key";
    for (const Case& c : cases) {
        WriteSetting(c.stored);
        EXPECT_EQ(c.expected, Localization::ReadLanguageSetting()) << c.stored;
    }
}

TEST_F(LocalizationTest, WritingTheSettingCreatesTheKey) {
    EXPECT_EQ("", Localization::ReadLanguageSetting());
    Localization::WriteLanguageSetting("en");
    EXPECT_EQ("en", Localization::ReadLanguageSetting());
}

TEST_F(LocalizationTest, TheConstructorArmsTheExitGuard) {
    // Deriving gives access to IsSingletonGuardArmed without creating a Probe object.
    struct Probe : Localization {
        static bool Armed() { return IsSingletonGuardArmed(); }
    };
    // The guard is armed by the constructor, so an instance has to be built before asking.
    Localization::GetInstance();
    EXPECT_TRUE(Probe::Armed());
}

} // namespace
