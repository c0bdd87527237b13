#pragma once

#include "game/support/SingletonGuard.h"

#include <cstddef>
#include <map>
#include <string>

namespace QL {

// The texts of the current language by key, the list of languages, and the switch between them at run time.
// Texts are ISO-8859-15 byte strings. The language's folder is one of the file layer's data directories;
// its XMLData\i18n.xml holds the texts, language.xml the list.
class Localization : public Singleton<Localization> {
    friend class Singleton<Localization>;

public:
    // The game's registry key below HKEY_CURRENT_USER ("Language", "Version", "AutoUpdateCheck").
    static constexpr const char* kRegistryKeyPath = "SOFTWARE\\QuillonGames\\Throwline";
    static constexpr const char* kRegistryValue = "Language";
    static constexpr const char* kUnknownText = "Error_in_Localization::GetIdString";

    // Reads the language list, the current language from the registry and its texts.
    void Reload();
    void LoadLanguageList();
    static std::string ReadLanguageSetting();
    static void WriteLanguageSetting(const std::string& code);
    std::map<std::string, std::string> LoadTexts() const;
    // UTF-8 to the single-byte code page; only "ISO-8859-15" is known. A character the code page lacks
    // becomes "?", and a sequence cut off by the end gives one "?" and ends the text.
    static std::string ConvertUtf8(const char* text, size_t length, const char* codePage);

    // The key itself when the table has no text for it.
    std::string Translate(const std::string& key) const;
    // The first key in ascending order whose text equals the given one, else kUnknownText.
    std::string GetIdString(const std::string& text) const;
    const std::map<std::string, std::string>& GetLanguages() const { return m_languages; }
    const std::string& GetLanguage() const { return m_language; }

    // Replaces the mounted folder of the current language by that of the new one, reloads the texts and
    // stores the code in the registry. A code that is not 2 to 8 ASCII letters or has no folder below the
    // language root changes nothing and is reported; the result tells whether the language was switched.
    bool SetLanguage(const std::string& code);
    // The last data directory whose last path component is "language"; "" when none is.
    static std::string FindLanguageRoot();
    // The index of the data directory naming the same folder as the path, separators normalised; -1 when none.
    static int FindDataDirectory(const std::string& path);

    // 2 to 8 ASCII letters: what a language folder may be called.
    static bool IsValidLanguageCode(const std::string& code);

protected:
    Localization();
    virtual ~Localization() = default;

private:
    std::map<std::string, std::string> m_texts;
    std::map<std::string, std::string> m_languages;
    std::string m_textsFile;
    std::string m_language;
};

} // namespace QL
