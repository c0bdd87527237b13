#pragma once

#include "media/sound/SoundRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace QL {

// "SOUND" 1, "MUSIC" 2, "VOICE" 3, compared exactly; anything else, or none, 0.
int SoundTypeFromName(const char* name);

// Alternative files of one sound. Picks deal the records out in shuffled cycles (the playlist), so that they take
// turns in random order and no record plays twice in a row.
class SoundGroup {
public:
    SoundGroup(std::string idName, int type);
    ~SoundGroup();
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    const std::string& GetIdName() const { return m_idName; }
    int GetType() const { return m_type; }

    void AddSound(std::unique_ptr<SoundRecord> record);
    // Removes and destroys the record at that position; nothing for a position outside the list.
    void RemoveSound(int position);
    int GetSoundCount() const { return static_cast<int>(m_sounds.size()); }
    // The record at that position of the list, or none.
    SoundRecord* GetSound(int position) const;

    // The next record of the current cycle; none for a group without records.
    SoundRecord* PickSound();
    // Deals a new cycle; with keepLast, the record being played now does not come first.
    void RefillPlaylist(bool keepLast);

    // The rest of the current cycle, consumed from its end.
    const std::vector<SoundRecord*>& GetPlaylist() const { return m_playlist; }

private:
    std::string m_idName;
    int m_type;
    std::vector<std::unique_ptr<SoundRecord>> m_sounds;
    std::vector<SoundRecord*> m_playlist;
};

} // namespace QL
