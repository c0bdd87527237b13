#pragma once

#include <platform/core/scene/VisTypedEngineObject_cl.h>

#include <string>

namespace QL {

class GameEntity;

// What AnimationEventData and AnimationEndData carry to the game-logic entity. Senders build it on their stack
// and broadcast it; receivers copy what they need. It has no type record of its own.
class AnimationEventInfo : public VisTypedEngineObject_cl {
public:
    AnimationEventInfo() = default;
    AnimationEventInfo(GameEntity* entity, std::string eventName, std::string animationName);

    // The character whose animation produced the event (not owned).
    GameEntity* GetEntity() const { return m_entity; }
    void SetEntity(GameEntity* entity) { m_entity = entity; }
    // The key event's name; empty for an ended animation.
    const std::string& GetEventName() const { return m_eventName; }
    void SetEventName(const std::string& name) { m_eventName = name; }
    // The ended animation's name; empty for a key event.
    const std::string& GetAnimationName() const { return m_animationName; }
    void SetAnimationName(const std::string& name) { m_animationName = name; }

private:
    GameEntity* m_entity = nullptr;
    std::string m_eventName;
    std::string m_animationName;
};

} // namespace QL
