/*
 * Fills an event record in one step, moving both by-value strings into the members.
 */
#include "Game/Components/AnimationEventInfo.h"

#include <utility>

namespace QL {

AnimationEventInfo::AnimationEventInfo(GameEntity* entity, std::string eventName, std::string animationName)
    : m_entity(entity), m_eventName(std::move(eventName)), m_animationName(std::move(animationName)) {}

} // namespace QL
