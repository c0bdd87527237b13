/*
 * Checks the language files in the source tree by loading them through Localization. TextsOf
 * mounts the folders for one language, rebuilds the singleton and translates the keys that
 * RequiredKeys gathers from the shop SQL and the pad control names. The tests then compare the
 * resulting maps or read the XML files directly. Mounted folders and the Localization instance are
 * global state, so they are cleared before and after a test.
 */
#include "settings/localization/Localization.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <platform/base/VFileHelper.h>
#include <platform/base/input/VInputCodeTable.h>
#include <platform/core/app/VisFile_cl.h>

#include <boost/regex.hpp>

#include <cctype>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>

using QL::Localization;

namespace {

namespace fs = std::filesystem;

const std::string kSourceDir = TL_SOURCE_DIR;

// The shipped language data, mounted as the application mounts it.
class LanguageDataTest : public testing::Test {
protected:
    void SetUp() override {
        Localization::DestroyInstance();
        Vision::File.RemoveAllDataDirectories();
    }
    void TearDown() override {
        Localization::DestroyInstance();
        Vision::File.RemoveAllDataDirectories();
    }

    // Returns key and translation for one language, and leaves its folders mounted and its
    // instance alive for the caller.
    static std::map<std::string, std::string> TextsOf(const std::string& code) {
        // A test may load both languages in turn; without this the first language's folder would
        // stay mounted during the second load.
        Vision::File.RemoveAllDataDirectories();
        EXPECT_TRUE(Vision::File.AddDataDirectory((kSourceDir + "\\data").c_str()));
        EXPECT_TRUE(Vision::File.AddDataDirectory((kSourceDir + "\\language").c_str()));
        EXPECT_TRUE(Vision::File.AddDataDirectory((kSourceDir + "\\language\\" + code).c_str()));
        // Dropping the old instance makes GetInstance build a new one from the folders just
        // mounted.
        Localization::DestroyInstance();
        std::map<std::string, std::string> texts;
        Localization* localization = Localization::GetInstance();
        for (const std::string& key : RequiredKeys())
            texts[key] = localization->Translate(key);
        return texts;
    }

    // Every text key the sample shop rows name, and every pad control's key of the binding screen.
    static std::set<std::string> RequiredKeys() {
        std::set<std::string> keys = {"Throwline"};
        const std::string sql = tltest::ReadTextFile(kSourceDir + "/tools/database/TL_DATA_BASE.sql");
        // Group 1 leaves out the SQL quotes: 'COLOR_RED' would give COLOR_RED. The iterator refers
        // to both the pattern and the text, so both need to outlive the loop.
        static const boost::regex keyPattern("'((?:ASSET|COLOR)_[A-Z0-9_]+)'");
        for (boost::sregex_iterator it(sql.begin(), sql.end(), keyPattern), end; it != end; ++it)
            keys.insert((*it)[1].str());
        // GetLastControl is itself a valid code, hence the inclusive bound.
        for (int code = VInputCodeTable::GetFirstControl(INPUT_DEVICE_PAD);
             code <= VInputCodeTable::GetLastControl(INPUT_DEVICE_PAD); ++code) {
            std::string name = VInputCodeTable::GetControlName(INPUT_DEVICE_PAD, code);
            if (name == VInputCodeTable::kUnnamedControl || name == VInputCodeTable::kUnknownControl)
                continue;
            // A control named "Left Stick" would give GUI_CONFIG_PAD_LEFT_STICK. The cast matters
            // because toupper is undefined for negative char values.
            for (char& c : name)
                c = c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            keys.insert("GUI_CONFIG_PAD_" + name);
        }
        return keys;
    }
};

TEST_F(LanguageDataTest, TheListNamesBothLanguages) {
    // Called for its side effect: the instance it leaves behind is queried next.
    TextsOf("de");
    EXPECT_EQ((std::map<std::string, std::string>{{"de", "Deutsch"}, {"en", "English"}}),
              Localization::GetInstance()->GetLanguages());
}

TEST_F(LanguageDataTest, BothLanguagesTranslateEveryKeyTheGameNeeds) {
    const std::set<std::string> keys = RequiredKeys();
    // At least 56 keys are needed, so a pattern that stops matching cannot let the loop below pass
    // on a nearly empty set.
    ASSERT_GE(keys.size(), 1u + 12 + 12 + 6 + 25);
    const auto german = TextsOf("de");
    const auto english = TextsOf("en");
    for (const std::string& key : keys) {
        // Translate returns the key itself when no text exists, so equality means a gap. The
        // converter writes '?' for a character outside the code page, which is why no text here
        // may contain one, not even as punctuation.
        EXPECT_NE(key, german.at(key)) << "German lacks " << key;
        EXPECT_NE(key, english.at(key)) << "English lacks " << key;
        EXPECT_EQ(std::string::npos, german.at(key).find('?')) << key;
        EXPECT_EQ(std::string::npos, english.at(key).find('?')) << key;
    }
    EXPECT_NE(german.at("Throwline"), english.at("Throwline"));
}

TEST_F(LanguageDataTest, GermanTextsArriveAsIso885915Bytes) {
    const auto german = TextsOf("de");
    bool umlaut = false, sharpS = false, euro = false;
    for (const auto& [key, text] : german) {
        // These are the bytes of the upper and lower case umlauts in ISO-8859-15; 0xDF is the
        // sharp s and 0xA4 the euro sign. One text with each kind is enough.
        umlaut |= text.find_first_of("\xE4\xF6\xFC\xC4\xD6\xDC") != std::string::npos;
        sharpS |= text.find('\xDF') != std::string::npos;
        euro |= text.find('\xA4') != std::string::npos;
    }
    EXPECT_TRUE(umlaut);
    EXPECT_TRUE(sharpS);
    EXPECT_TRUE(euro);
}

TEST_F(LanguageDataTest, ValuesAreRawBytesAndNoOtherFolderHoldsTexts) {
    for (const char* code : {"de", "en"}) {
        const std::string text = tltest::ReadTextFile(kSourceDir + "/language/" + code + "/XMLData/i18n.xml");
        EXPECT_EQ(std::string::npos, text.find("&#")) << code << ": character references would arrive as bytes";
    }
    // An XMLData\i18n.xml in any other mounted folder would shadow the language's own.
    for (const char* folder : {"data", "basedata", "language"}) {
        const fs::path root = fs::path(kSourceDir) / folder;
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path relative = fs::relative(it->path(), root);
            // Lower case and forward slashes let one comparison find the file however its path is
            // spelt.
            const std::string lower = VFileHelper::ToLowerAscii(relative.generic_string());
            // The suffix is 16 characters long. The size check comes first because size() - 16
            // would wrap round on shorter paths and compare would throw.
            if (lower.size() < 16 || lower.compare(lower.size() - 16, 16, "xmldata/i18n.xml") != 0)
                continue;
            // Three path parts means <code>/XMLData/i18n.xml directly below the language folder.
            EXPECT_TRUE(std::string(folder) == "language" && std::distance(relative.begin(), relative.end()) == 3)
                << it->path();
        }
    }
}

} // namespace
