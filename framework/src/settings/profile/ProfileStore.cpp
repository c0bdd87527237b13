#include "settings/profile/ProfileStore.h"

#include "game/support/ProblemReporter.h"
#include "settings/profile/ScrambledInStream.h"
#include "settings/profile/ScrambledOutStream.h"
#include "settings/profile/StringHash.h"
#include "settings/saves/SaveGameManager.h"

#include <platform/base/VFileHelper.h>
#include <platform/base/VMemoryOutStream.h>
#include <platform/base/XMLHelper.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/windows/Time.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <tinyxml.h>

namespace QL {

namespace {

constexpr size_t kUserTextCapacity = 256;

// nick + calendar time + clock ticks, lower-case hexadecimal. A nick too long for the buffer is cut so
// that the digits stay whole.
std::string UserIdText(const char* nick) {
    char digits[48];
    std::snprintf(digits, sizeof(digits), "%" PRIx64 "%lx", static_cast<uint64_t>(_time64(nullptr)),
                  static_cast<unsigned long>(ProcessClock()));
    std::string text = nick ? nick : "";
    const size_t room = kUserTextCapacity - 1 - std::strlen(digits);
    if (text.size() > room)
        text.resize(room);
    return text + digits;
}

int32_t ParseDecimal(const char* text) { return text ? static_cast<int32_t>(std::strtoll(text, nullptr, 10)) : 0; }

bool IsNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }

// Section and key names become element names: a name the reader cannot parse back would make the
// whole profile unreadable.
bool IsValidElementName(const std::string& name) {
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0])))
        return false;
    for (unsigned char c : name)
        if (!IsNameStart(c) && !(c >= '0' && c <= '9') && c != '.' && c != '-')
            return false;
    return true;
}

TiXmlElement* AddElement(TiXmlNode* parent, const std::string& name) {
    return static_cast<TiXmlElement*>(parent->LinkEndChild(new TiXmlElement(name.c_str())));
}

void AddTextElement(TiXmlNode* parent, const std::string& name, const std::string& text) {
    AddElement(parent, name)->LinkEndChild(new TiXmlText(text.c_str()));
}

// The reader condenses the blanks of plain text, but keeps the bytes of a CDATA section as they are. A value
// holding "]]>" is cut after its "]]", so that no section ends early; the reader joins the sections again.
void AddValueElement(TiXmlNode* parent, const std::string& name, const std::string& value) {
    TiXmlElement* element = AddElement(parent, name);
    size_t begin = 0;
    while (begin < value.size()) {
        const size_t end = value.find("]]>", begin);
        const size_t cut = end == std::string::npos ? value.size() : end + 2;
        TiXmlText* section = new TiXmlText(value.substr(begin, cut - begin).c_str());
        section->SetCDATA(true);
        element->LinkEndChild(section);
        begin = cut;
    }
}

// The CDATA sections joined in order; in a file written before them, the plain text. False when there is none.
bool ReadValueText(const TiXmlElement* element, std::string& value) {
    value.clear();
    bool found = false;
    for (const bool cdata : {true, false}) {
        for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
            const TiXmlText* text = child->ToText();
            if (text && text->CDATA() == cdata) {
                value += text->Value();
                found = true;
            }
        }
        if (found)
            return true;
    }
    return false;
}

std::string HostPath(const std::string& path) { return VFileHelper::ResolvePath(path); }

} // namespace

ProfileStore::ProfileStore() {
    const std::string& baseFolder = SaveGameManager::GetInstance()->GetBaseFolder();
    QL_REPORT_CHECK(REPORT_PROGRAMMER_WARNING, !baseFolder.empty(),
                    "The profile store was created before the base folder was set.");
    m_filePath = baseFolder + "\\" + kFileName;
}

int32_t ProfileStore::CreateUserId(const char* nick, bool makeActive) {
    const int32_t id = static_cast<int32_t>(StringHash(UserIdText(nick)));
    AddKnownUser(id);
    if (makeActive)
        m_activeUser = id;
    return id;
}

bool ProfileStore::DeleteUser(int32_t id) {
    if (!IsKnownUser(id))
        return false;
    auto user = m_users.find(id);
    if (user != m_users.end())
        user->second.clear();
    if (id == m_activeUser) {
        auto other = std::find_if(m_userIds.begin(), m_userIds.end(), [id](int32_t known) { return known != id; });
        m_activeUser = other != m_userIds.end() ? *other : 0;
    }
    m_userIds.erase(std::remove(m_userIds.begin(), m_userIds.end(), id), m_userIds.end());
    m_userDeleted = true;
    return true;
}

bool ProfileStore::SetActiveUser(int32_t id) {
    if (!IsKnownUser(id))
        return false;
    m_activeUser = id;
    return true;
}

void ProfileStore::SetValue(const std::string& key, const std::string& value) {
    if (key.empty())
        return;
    m_users[m_activeUser][m_currentSection][key] = value;
}

std::string ProfileStore::GetValue(const std::string& key) { return m_users[m_activeUser][m_currentSection][key]; }

std::string ProfileStore::GetUserValue(int32_t id, const std::string& section, const std::string& key) {
    return m_users[id][section][key];
}

bool ProfileStore::Save() {
    if (m_activeUser == 0 && !m_userDeleted)
        return false;

    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "iso-8859-15", "yes"));
    doc.LinkEndChild(new TiXmlComment("Quillon games profile. Do not edit."));
    TiXmlElement* profiles = AddElement(&doc, "profiles");
    profiles->SetAttribute("version", "1.1");
    AddTextElement(profiles, "active", std::to_string(m_activeUser));

    std::vector<int32_t> writtenIds;
    for (const auto& [id, sections] : m_users) {
        if (id == 0 || sections.empty())
            continue;
        TiXmlElement* user = AddElement(profiles, "user");
        user->SetAttribute("id", std::to_string(id).c_str());
        for (const auto& [sectionName, keys] : sections) {
            if (sectionName.empty())
                continue;
            if (!QL_REPORT_CHECK(REPORT_PROGRAMMER_WARNING, IsValidElementName(sectionName),
                                 "The profile section '%s' is no valid XML name and is not saved.",
                                 sectionName.c_str()))
                continue;
            TiXmlElement* section = AddElement(user, sectionName);
            for (const auto& [key, value] : keys) {
                if (key.empty() || value.empty())
                    continue;
                if (!QL_REPORT_CHECK(REPORT_PROGRAMMER_WARNING, IsValidElementName(key),
                                     "The profile key '%s' of section '%s' is no valid XML name and is not saved.",
                                     key.c_str(), sectionName.c_str()))
                    continue;
                AddValueElement(section, key, value);
            }
        }
        writtenIds.push_back(id);
    }

    if (!WriteDocument(doc))
        return false;
    m_userIds = std::move(writtenIds);
    m_userDeleted = false;
    m_unreadableFile = false;
    return true;
}

IVFileOutStream* ProfileStore::CreateOutStream(std::vector<uint8_t>& bytes) {
    return new VMemoryOutStream(bytes, m_filePath.c_str());
}

// The profile is replaced only when the whole document was written: a failed or interrupted save leaves the
// old file as it was. A failure is reported, with the profile's path as the system knows it.
bool ProfileStore::WriteDocument(const TiXmlDocument& doc) {
    const std::string target = HostPath(m_filePath);
    std::vector<uint8_t> bytes;
    std::string reason;
    if (IVFileOutStream* file = CreateOutStream(bytes)) {
        ScrambledOutStream* stream = new ScrambledOutStream(file);
        const bool written = XMLHelper::SaveDocument(doc, stream);
        stream->Close();
        if (!written || bytes.empty())
            reason = "not every byte could be written";
    } else {
        reason = "no stream to write it";
    }
    // An unreadable profile may still be recovered by hand: it is kept as the backup, not overwritten.
    const std::string backup = HostPath(m_filePath + kBackupSuffix);
    if (reason.empty() && m_unreadableFile && VFileHelper::Exists(target.c_str()) &&
        !VFileHelper::KeepAsBackup(target, backup))
        reason = "the unreadable profile could not be kept as " + backup + ": " + std::strerror(errno);
    if (reason.empty() && !VFileHelper::ReplaceFileAtomically(target, bytes.data(), bytes.size()))
        reason = std::strerror(errno);
    const std::string message = "The profile could not be saved to " + target + " (" + reason + ").";
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, reason.empty(), "%s", message.c_str())) {
        AnnounceSaveFailure(message);
        return false;
    }
    return true;
}

bool ProfileStore::Load() {
    const bool loaded = LoadPlainOrScrambled();
    if (loaded) {
        m_userDeleted = false;
        m_unreadableFile = false;
        return true;
    }
    const bool fileExists = VFileHelper::Exists(m_filePath.c_str());
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, !fileExists,
                         "The profile file '%s' could not be read. It is kept as '%s%s' at the next save.",
                         m_filePath.c_str(), kFileName, kBackupSuffix))
        m_unreadableFile = true;
    return false;
}

bool ProfileStore::LoadPlainOrScrambled() {
    TiXmlDocument doc;
    if (!XMLHelper::LoadDocument(doc, m_filePath.c_str(), VisFile_cl::GetManager()))
        return LoadScrambled();
    m_userIds.clear();
    m_users.clear();
    TiXmlElement* profiles = doc.FirstChildElement("profiles");
    if (!profiles)
        return false;
    const char* version = profiles->Attribute("version");
    if (!version)
        return false;
    if (std::strcmp(version, "1.1") == 0)
        return ReadVersion11(profiles);
    if (std::strcmp(version, "1.0") == 0)
        return ReadVersion10(profiles);
    return false;
}

bool ProfileStore::LoadScrambled() {
    IVFileInStream* file = VisFile_cl::GetManager()->Open(m_filePath.c_str());
    if (!file)
        return false;
    ScrambledInStream stream(file);
    if (!stream.HasHeader())
        return false;
    TiXmlDocument doc;
    if (!XMLHelper::LoadWholeDocument(doc, &stream))
        return false;
    TiXmlElement* profiles = doc.FirstChildElement("profiles");
    if (!profiles)
        return false;
    const char* version = profiles->Attribute("version");
    if (version && std::strcmp(version, "1.1") == 0)
        return ReadVersion11(profiles);
    return ReadVersion10(profiles);
}

bool ProfileStore::ReadVersion11(TiXmlElement* profiles) {
    TiXmlElement* active = profiles->FirstChildElement("active");
    if (!active || !active->GetText())
        return false;
    const int32_t activeId = ParseDecimal(active->GetText());
    for (TiXmlElement* user = active->NextSiblingElement(); user; user = user->NextSiblingElement()) {
        const TiXmlAttribute* first = user->FirstAttribute();
        if (!first)
            continue;
        const int32_t id = ParseDecimal(first->Value());
        AddKnownUser(id);
        m_activeUser = id;
        ReadSections(user);
    }
    SetActiveUser(activeId);
    return true;
}

// Legacy users were keyed by nick; each gets a new id, so the stored active nick matches none of them
// and the last user read stays active.
bool ProfileStore::ReadVersion10(TiXmlElement* profiles) {
    TiXmlElement* active = profiles->FirstChildElement("active");
    if (!active || !active->GetText())
        return false;
    const int32_t activeId = static_cast<int32_t>(StringHash(active->GetText()));
    for (TiXmlElement* user = active->NextSiblingElement(); user; user = user->NextSiblingElement()) {
        const TiXmlAttribute* first = user->FirstAttribute();
        if (!first)
            continue;
        const char* nick = first->Value();
        const int32_t id = static_cast<int32_t>(StringHash(UserIdText(nick)));
        AddKnownUser(id);
        m_activeUser = id;
        SetSection("data");
        SetValue("nick", nick);
        ReadSections(user);
    }
    SetActiveUser(activeId);
    return true;
}

void ProfileStore::ReadSections(TiXmlElement* user) {
    for (TiXmlElement* section = user->FirstChildElement(); section; section = section->NextSiblingElement()) {
        SetSection(section->Value());
        std::string value;
        for (TiXmlElement* key = section->FirstChildElement(); key; key = key->NextSiblingElement())
            if (ReadValueText(key, value))
                SetValue(key->Value(), value);
    }
}

void ProfileStore::AddKnownUser(int32_t id) {
    if (!IsKnownUser(id))
        m_userIds.push_back(id);
}

bool ProfileStore::IsKnownUser(int32_t id) const {
    return std::find(m_userIds.begin(), m_userIds.end(), id) != m_userIds.end();
}

} // namespace QL
