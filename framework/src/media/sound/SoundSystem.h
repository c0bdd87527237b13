#pragma once

#include "game/support/SingletonGuard.h"
#include "media/sound/SoundFinishedListener.h"

#include <platform/base/VRefCounter.h>

#include <string>
#include <vector>

namespace QL {

// The sound front end: callers ask for a group of a sound set and never name files. This form has no audio
// back-end and no sound library yet; it plays nothing and keeps every request in order, so the callers'
// behaviour can be observed.
class SoundSystem : public Singleton<SoundSystem> {
public:
    struct PlayRequest {
        std::string m_set;
        std::string m_group;
        VSmartPtr<SoundFinishedListener> m_listener;
        bool m_loop = false;
    };

    // Plays a sound of the group of the set at the listener position; the instance id, or -1 when nothing plays.
    // Without a sound library nothing can be found, so the answer is always -1.
    int PlaySound(const std::string& set, const std::string& group, SoundFinishedListener* listener, bool loop);

    const std::vector<PlayRequest>& GetPlayRequests() const { return m_playRequests; }
    void ClearPlayRequests() { m_playRequests.clear(); }

private:
    friend class Singleton<SoundSystem>;

    SoundSystem();
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    std::vector<PlayRequest> m_playRequests;
};

} // namespace QL
