/*
 * Deals the records of a group out in random order. m_sounds owns the records and m_playlist holds
 * bare pointers to them; PickSound consumes the playlist from its end, and RefillPlaylist shuffles
 * a new cycle.
 */
#include "media/sound/SoundGroup.h"

#include "game/support/MersenneTwister.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace QL {

int SoundTypeFromName(const char* name) {
    if (!name)
        return 0;
    if (std::strcmp(name, "SOUND") == 0)
        return 1;
    if (std::strcmp(name, "MUSIC") == 0)
        return 2;
    if (std::strcmp(name, "VOICE") == 0)
        return 3;
    return 0;
}

SoundGroup::SoundGroup(std::string idName, int type) : m_idName(std::move(idName)), m_type(type) {}

SoundGroup::~SoundGroup() = default;

void SoundGroup::AddSound(std::unique_ptr<SoundRecord> record) {
    if (record)
        m_sounds.push_back(std::move(record));
}

void SoundGroup::RemoveSound(int position) {
    if (position < 0 || position >= GetSoundCount())
        return;
    SoundRecord* record = m_sounds[position].get();
    // The playlist must not keep a record that no longer exists.
    m_playlist.erase(std::remove(m_playlist.begin(), m_playlist.end(), record), m_playlist.end());
    m_sounds.erase(m_sounds.begin() + position);
}

SoundRecord* SoundGroup::GetSound(int position) const {
    if (position < 0 || position >= GetSoundCount())
        return nullptr;
    return m_sounds[position].get();
}

SoundRecord* SoundGroup::PickSound() {
    if (m_sounds.empty())
        return nullptr;
    // A single record bypasses the playlist, which RefillPlaylist does not fill for fewer than
    // two.
    if (m_sounds.size() == 1)
        return m_sounds.front().get();
    if (m_playlist.empty()) {
        RefillPlaylist(false);
        if (m_playlist.empty())
            return nullptr;
    }
    // The last record stays listed during the refill, because RefillPlaylist reads it there to
    // keep it from being dealt first again.
    if (m_playlist.size() == 1) {
        SoundRecord* record = m_playlist.back();
        RefillPlaylist(true);
        return record;
    }
    SoundRecord* record = m_playlist.back();
    m_playlist.pop_back();
    return record;
}

void SoundGroup::RefillPlaylist(bool keepLast) {
    const uint32_t n = static_cast<uint32_t>(m_sounds.size());
    if (n < 2)
        return;
    SoundRecord* playing = keepLast && !m_playlist.empty() ? m_playlist.back() : nullptr;
    m_playlist.clear();
    MersenneTwister& random = GetRandomGenerator();
    auto listed = [this](SoundRecord* record) {
        return std::find(m_playlist.begin(), m_playlist.end(), record) != m_playlist.end();
    };
    // At each position at least one record is still unlisted, so the redraw loop can end. With
    // three records the first draw gives 0 or 1, a redraw 0 to 2.
    for (uint32_t i = 0; i < n; ++i) {
        // The first draw of a position never takes the last record; the redraws may.
        uint32_t candidate = random.Next() % (n - 1);
        while (listed(m_sounds[candidate].get()))
            candidate = random.Next() % n;
        m_playlist.push_back(m_sounds[candidate].get());
    }
    // Picks come from the end: if B was just picked, a new list A, C, B becomes A, B, C, and C
    // follows.
    if (keepLast && m_playlist.back() == playing)
        std::swap(m_playlist[n - 1], m_playlist[n - 2]);
}

} // namespace QL
