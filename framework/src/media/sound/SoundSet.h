#pragma once

#include "media/sound/SoundGroup.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QL {

// A named folder of sound groups; the groups' files lie below its path and begin with its prefix.
class SoundSet {
public:
    SoundSet(std::string idName, std::string path, std::string prefix);
    ~SoundSet();
    SoundSet(const SoundSet&) = delete;
    SoundSet& operator=(const SoundSet&) = delete;

    const std::string& GetIdName() const { return m_idName; }
    const std::string& GetPath() const { return m_path; }
    const std::string& GetPrefix() const { return m_prefix; }

    // Stores the group under its id_name; an earlier group of that name is destroyed.
    void AddGroup(std::unique_ptr<SoundGroup> group);
    void RemoveGroup(const std::string& idName);
    SoundGroup* FindGroup(const std::string& idName) const;
    // In name order.
    std::vector<SoundGroup*> GetGroups() const;

    // path + prefix + filename, the file played for a record of this set.
    std::string GetFileName(const SoundRecord& record) const;

private:
    std::string m_idName;
    std::string m_path;
    std::string m_prefix;
    std::map<std::string, std::unique_ptr<SoundGroup>> m_groups;
};

} // namespace QL
