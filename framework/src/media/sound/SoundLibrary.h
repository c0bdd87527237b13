#pragma once

#include "media/sound/SoundSet.h"

#include <map>
#include <memory>
#include <string>

namespace QL {

// Every sound of the game by set and group, read from sounds.xml below the XML data folder. A file that is
// missing, ill-formed or has no "sounds" root gives an empty library, and every pick answers none.
class SoundLibrary {
public:
    explicit SoundLibrary(const std::string& fileName);
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    void Load(const std::string& fileName);

    SoundSet* FindSet(const std::string& set) const;
    SoundGroup* FindGroup(const std::string& set, const std::string& group) const;
    SoundRecord* PickSound(const std::string& set, const std::string& group) const;
    // The record at that position of the group's list, or none.
    SoundRecord* GetSound(const std::string& set, const std::string& group, int position) const;
    // The index of the picked record; -1 when nothing is picked.
    int PickSoundIndex(const std::string& set, const std::string& group) const;

    int GetSetCount() const { return static_cast<int>(m_sets.size()); }

private:
    std::map<std::string, std::unique_ptr<SoundSet>> m_sets;
};

} // namespace QL
