#include "media/sound/SoundSystem.h"

namespace QL {

SoundSystem::SoundSystem() = default;

SoundSystem::~SoundSystem() = default;

int SoundSystem::PlaySound(const std::string& set, const std::string& group, SoundFinishedListener* listener,
                           bool loop) {
    PlayRequest request;
    request.m_set = set;
    request.m_group = group;
    request.m_listener = listener;
    request.m_loop = loop;
    m_playRequests.push_back(std::move(request));
    return -1;
}

} // namespace QL
