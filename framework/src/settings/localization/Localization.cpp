/*
 * Loads the game's texts for one language and switches languages while the game runs. Reload reads
 * the language list, then the registry setting, then the texts, which LoadTexts converts from
 * UTF-8 to ISO-8859-15. SetLanguage validates a code, swaps the mounted language folder and only
 * then reloads the texts and records the choice. Lookups work on the loaded map alone, so they see
 * a new language as soon as SetLanguage has replaced it.
 */
#include "settings/localization/Localization.h"

#include "game/core/DataPaths.h"
#include "game/support/ProblemReporter.h"
#include "settings/localization/Iso885915.h"
#include "settings/localization/RegistryText.h"

#include <platform/base/VFileHelper.h>
#include <platform/base/XMLHelper.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/windows/Registry.h>

#include <cstring>
#include <utility>

namespace QL {

namespace {

constexpr const char* kLanguageListFile = "language.xml";
constexpr const char* kCodePage = "ISO-8859-15";

// Independent of the C locale, unlike isalpha, and well defined for negative char values.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string LastComponent(const std::string& path) {
    // The search below looks for '/' only, so backslashes have to be normalised first.
    const std::string normalized = VFileHelper::NormalizeSeparators(path);
    const size_t slash = normalized.find_last_of('/');
    return slash == std::string::npos ? normalized : normalized.substr(slash + 1);
}

} // namespace

// The file name must be set before Reload, because LoadTexts builds its path from it.
Localization::Localization() : m_textsFile("i18n.xml") {
    ArmSingletonGuard();
    Reload();
}

void Localization::Reload() {
    m_texts.clear();
    // LoadLanguageList only inserts and never overwrites, so without this clear old codes and
    // display names would survive a reload.
    m_languages.clear();
    LoadLanguageList();
    m_language = ReadLanguageSetting();
    // LoadTexts does not consult m_language: the file comes from whichever data directories are
    // mounted.
    m_texts = LoadTexts();
}

void Localization::LoadLanguageList() {
    TiXmlDocument doc;
    if (!XMLHelper::LoadDocument(doc, kLanguageListFile, Vision::File.GetManager()))
        return;
    TiXmlElement* root = doc.FirstChildElement("root");
    if (!root)
        return;
    for (TiXmlElement* language = root->FirstChildElement("language"); language;
         language = language->NextSiblingElement("language")) {
        const char* code = language->GetText();
        // An element without a code is skipped, whereas one without a name is kept with an empty
        // display name.
        if (!code || !*code)
            continue;
        const char* name = language->Attribute("name");
        // A repeated code keeps its first display name.
        m_languages.insert({code, name ? name : ""});
    }
}

// Gives "" when the key cannot be opened, the value cannot be read or the code is not valid.
// SetLanguage treats an empty language as having no folder to replace.
std::string Localization::ReadLanguageSetting() {
    HKEY key = nullptr;
    if (RegOpenKeyA(HKEY_CURRENT_USER, kRegistryKeyPath, &key) != ERROR_SUCCESS)
        return "";
    const std::string code = RegistryText::Read(key, kRegistryValue);
    RegCloseKey(key);
    // InitPaths mounts no other code, so the texts would not match it.
    return IsValidLanguageCode(code) ? code : "";
}

void Localization::WriteLanguageSetting(const std::string& code) {
    HKEY key = nullptr;
    // The key is created only when it cannot be opened, as on a first run.
    if (RegOpenKeyA(HKEY_CURRENT_USER, kRegistryKeyPath, &key) != ERROR_SUCCESS &&
        RegCreateKeyA(HKEY_CURRENT_USER, kRegistryKeyPath, &key) != ERROR_SUCCESS)
        return;
    // The size of a REG_SZ value includes its terminating zero: "de" is stored as 3 bytes.
    RegSetValueExA(key, kRegistryValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(code.c_str()),
                   static_cast<DWORD>(code.size() + 1));
    RegCloseKey(key);
}

// Returns a new map and leaves m_texts alone. A missing file or root element gives an empty map,
// after which Translate returns the keys themselves.
std::map<std::string, std::string> Localization::LoadTexts() const {
    std::map<std::string, std::string> texts;
    TiXmlDocument doc;
    const std::string path = MakeBasePath(nullptr, m_textsFile.c_str());
    if (!XMLHelper::LoadDocument(doc, path.c_str(), Vision::File.GetManager()))
        return texts;
    TiXmlElement* root = doc.FirstChildElement("localization");
    if (!root)
        return texts;
    // Section names are ignored, so all sections share one set of keys.
    for (TiXmlElement* section = root->FirstChildElement(); section; section = section->NextSiblingElement()) {
        for (TiXmlElement* entry = section->FirstChildElement("entry"); entry;
             entry = entry->NextSiblingElement("entry")) {
            TiXmlElement* keyElement = entry->FirstChildElement("key");
            TiXmlElement* valueElement = entry->FirstChildElement("value");
            const char* key = keyElement ? keyElement->GetText() : nullptr;
            if (!key || !*key || !valueElement)
                continue;
            // An empty value element is stored as an empty text, so Translate returns "" for it
            // and not the key.
            const char* value = valueElement->GetText();
            // A later entry of the same key replaces the earlier one.
            texts[key] = value ? ConvertUtf8(value, std::strlen(value), kCodePage) : std::string();
        }
    }
    return texts;
}

// Decodes one character at a time and re-encodes it. The bytes C3 BC give (0x03 << 6) | 0x3C =
// 0xFC, which stays a single byte. The bytes E2 82 AC give 0x2000 | 0x80 | 0x2C = 0x20AC, the euro
// sign, which becomes 0xA4. An unknown code page gives an empty string.
std::string Localization::ConvertUtf8(const char* text, size_t length, const char* codePage) {
    std::string result;
    if (!text || length == 0 || !codePage || !VFileHelper::EqualsNoCase(codePage, kCodePage))
        return result;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const unsigned int lead = bytes[i];
        unsigned int character = 0;
        size_t count = 1;
        if (lead < 0xC0) {
            character = lead;
        } else if (lead < 0xE0) {
            count = 2;
        } else {
            count = 3;
        }
        // Tested before the following bytes are read. Since i < length holds here, the unsigned
        // subtraction cannot wrap.
        if (count > length - i) {
            result += '?';
            break;
        }
        if (count == 2)
            character = ((lead & 0x1Fu) << 6) | (bytes[i + 1] & 0x3Fu);
        else if (count == 3)
            character = ((lead & 0x0Fu) << 12) | ((bytes[i + 1] & 0x3Fu) << 6) | (bytes[i + 2] & 0x3Fu);
        i += count;
        unsigned char encoded = 0;
        result += EncodeIso885915(character, encoded) ? static_cast<char>(encoded) : '?';
    }
    return result;
}

std::string Localization::Translate(const std::string& key) const {
    auto it = m_texts.find(key);
    return it == m_texts.end() ? key : it->second;
}

// Searches the whole map by value, comparing converted bytes: a UTF-8 text with accented letters
// does not match its ISO-8859-15 form.
std::string Localization::GetIdString(const std::string& text) const {
    for (const auto& [key, value] : m_texts)
        if (value == text)
            return key;
    return kUnknownText;
}

bool Localization::SetLanguage(const std::string& code) {
    // The code becomes a folder name below, so allowing letters only keeps separators and dots out
    // of the path.
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, IsValidLanguageCode(code),
                         "Localization: '%s' is no language code (2 to 8 letters).", code.c_str()))
        return false;
    const std::string root = FindLanguageRoot();
    const std::string folder = root + "\\" + code;
    // An empty root is tested separately, because the folder would then be just a backslash and
    // the code.
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, !root.empty() && VFileHelper::ExistsDir(folder.c_str()),
                         "Localization: there is no folder for the language '%s' (%s).", code.c_str(), folder.c_str()))
        return false;
    // m_language must still name the old language here, which is why it is assigned only at the
    // end. When it is empty the search is skipped.
    const int index = m_language.empty() ? -1 : FindDataDirectory(root + "\\" + m_language);
    // Without a mounted folder of the current language there is nothing to replace; adding the new one
    // still makes the switch take effect.
    const bool mounted = index >= 0 ? Vision::File.SetDataDirectory(index, folder.c_str())
                                    : Vision::File.AddDataDirectory(folder.c_str());
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, mounted, "Localization: the folder '%s' could not be mounted.",
                         folder.c_str()))
        return false;
    // Has to follow the mounting, since the file is looked up through the data directories. The
    // failure returns above come before it, so they leave texts, registry and m_language
    // untouched.
    m_texts = LoadTexts();
    WriteLanguageSetting(code);
    m_language = code;
    return true;
}

std::string Localization::FindLanguageRoot() {
    std::string root;
    for (int i = 0; i < Vision::File.GetNumDataDirectories(); ++i) {
        const std::string directory = Vision::File.GetDataDirectory(i);
        // No early exit: a later match replaces an earlier one. The path is returned as mounted,
        // not normalised.
        if (LastComponent(directory) == "language")
            root = directory;
    }
    return root;
}

int Localization::FindDataDirectory(const std::string& path) {
    // Both sides are normalised because SetLanguage joins its path with a backslash, while a
    // mounted directory may be spelled with slashes.
    const std::string wanted = VFileHelper::NormalizeSeparators(path);
    for (int i = 0; i < Vision::File.GetNumDataDirectories(); ++i)
        if (VFileHelper::NormalizeSeparators(Vision::File.GetDataDirectory(i)) == wanted)
            return i;
    return -1;
}

bool Localization::IsValidLanguageCode(const std::string& code) {
    // Also turns away the empty string, which ReadLanguageSetting gets when no value is stored.
    if (code.size() < 2 || code.size() > 8)
        return false;
    for (char c : code)
        if (!IsAsciiLetter(c))
            return false;
    return true;
}

} // namespace QL
