#pragma once

#include "game/support/SingletonGuard.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class IVFileOutStream;
class TiXmlDocument;
class TiXmlElement;

namespace QL {

// Everything the game keeps about its local players: per user, named sections of text keys and
// values. Ordinary reads and writes go to the active user's current section; with no active user they
// go to user 0, which lives in memory only. One file holds all users, its XML text scrambled.
class ProfileStore : public Singleton<ProfileStore> {
    friend class Singleton<ProfileStore>;

public:
    static constexpr const char* kFileName = "throwline.profile.cfg";
    static constexpr const char* kBackupSuffix = ".bak";

    // A new id from the nick (null = empty), the calendar time and the process clock.
    int32_t CreateUserId(const char* nick, bool makeActive);
    // False for an id that is not known. Deleting the active user activates the first other one.
    bool DeleteUser(int32_t id);
    // True, and the id becomes active, when the id is known.
    bool SetActiveUser(int32_t id);
    int32_t GetActiveUserId() const { return m_activeUser; }

    void SetSection(const std::string& section) { m_currentSection = section; }
    // Ignored for an empty key. Never saves.
    void SetValue(const std::string& key, const std::string& value);
    // A missing user, section or key is created with an empty value.
    std::string GetValue(const std::string& key);
    std::string GetUserValue(int32_t id, const std::string& section, const std::string& key);
    std::vector<int32_t> GetUserIds() const { return m_userIds; }

    // Writes every user with at least one section, scrambled. False with no active user, unless a user
    // was deleted since the last Load or Save: the remaining users are then written with "active" 0.
    // The file is replaced only when the whole document was written.
    bool Save();
    // Reads the file, plain or scrambled. A file that exists but cannot be read is reported and moved
    // aside to the backup by the next successful Save.
    bool Load();

    const std::string& GetFilePath() const { return m_filePath; }

protected:
    // The file path is fixed here: the base folder must be set first.
    ProfileStore();
    virtual ~ProfileStore() = default;

    // The stream Save writes the scrambled document through: by default into the bytes that then replace
    // the file.
    virtual IVFileOutStream* CreateOutStream(std::vector<uint8_t>& bytes);

private:
    using Section = std::map<std::string, std::string>;
    using User = std::map<std::string, Section>;

    bool LoadPlainOrScrambled();
    bool LoadScrambled();
    bool ReadVersion11(TiXmlElement* profiles);
    bool ReadVersion10(TiXmlElement* profiles);
    void ReadSections(TiXmlElement* user);
    void AddKnownUser(int32_t id);
    bool IsKnownUser(int32_t id) const;
    bool WriteDocument(const TiXmlDocument& doc);

    std::map<int32_t, User> m_users;
    int32_t m_activeUser = 0;
    std::string m_currentSection;
    std::vector<int32_t> m_userIds;
    std::string m_filePath;
    bool m_userDeleted = false;    // since the last successful Load or Save
    bool m_unreadableFile = false; // the last Load failed on an existing file
};

} // namespace QL
