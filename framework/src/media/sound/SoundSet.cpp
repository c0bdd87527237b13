/*
 * Owns the groups of one set in a map sorted by id_name and builds the file names of their
 * records. A pointer from FindGroup or GetGroups stays valid until its group is removed or
 * replaced.
 */
#include "media/sound/SoundSet.h"

#include <utility>

namespace QL {

SoundSet::SoundSet(std::string idName, std::string path, std::string prefix)
    : m_idName(std::move(idName)), m_path(std::move(path)), m_prefix(std::move(prefix)) {}

SoundSet::~SoundSet() = default;

void SoundSet::AddGroup(std::unique_ptr<SoundGroup> group) {
    if (!group)
        return;
    const std::string name = group->GetIdName();
    m_groups[name] = std::move(group);
}

void SoundSet::RemoveGroup(const std::string& idName) { m_groups.erase(idName); }

SoundGroup* SoundSet::FindGroup(const std::string& idName) const {
    auto it = m_groups.find(idName);
    return it == m_groups.end() ? nullptr : it->second.get();
}

std::vector<SoundGroup*> SoundSet::GetGroups() const {
    std::vector<SoundGroup*> groups;
    groups.reserve(m_groups.size());
    for (const auto& entry : m_groups)
        groups.push_back(entry.second.get());
    return groups;
}

// The path must bring its own separator: "a/", "b_" and "c.ogg" give "a/b_c.ogg".
std::string SoundSet::GetFileName(const SoundRecord& record) const { return m_path + m_prefix + record.m_filename; }

} // namespace QL
