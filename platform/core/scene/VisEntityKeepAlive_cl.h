#pragma once

#include <platform/core/scene/VisBaseEntity_cl.h>

// Keeps an entity's memory for the lifetime of the guard: an entity freed meanwhile is released at
// the first safe point after the guard is gone. Holds no reference, so it never frees the entity.
// The frame passes and Vision::Game.SendMsg hold the entities they call; code that fires signals of an
// entity holds it the same way.
class VisEntityKeepAlive_cl {
public:
    explicit VisEntityKeepAlive_cl(VisBaseEntity_cl* pEntity) : m_pEntity(pEntity) {
        if (m_pEntity)
            m_pEntity->AddMemoryHold();
    }
    ~VisEntityKeepAlive_cl() {
        if (m_pEntity)
            m_pEntity->RemoveMemoryHold();
    }
    VisEntityKeepAlive_cl(const VisEntityKeepAlive_cl&) = delete;
    VisEntityKeepAlive_cl& operator=(const VisEntityKeepAlive_cl&) = delete;

private:
    VisBaseEntity_cl* m_pEntity;
};
