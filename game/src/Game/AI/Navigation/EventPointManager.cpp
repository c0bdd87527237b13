/*
 * Keeps a numbered list of event points beside a list of the entities that carry them. Both lists
 * grow together and RemoveEntity blanks the same index in both, so one id reaches the same pair in
 * either. The pointers are borrowed: a departing entity has to be blanked here before its memory
 * goes, and the loops that draw, hide or visit skip the null places. After Clear, AddPoint numbers
 * from 0 again.
 */
#include "Game/AI/Navigation/EventPointManager.h"

#include "Game/AI/Navigation/EventPoint.h"
#include "Game/AI/Navigation/EventPointEntity.h"

#include <platform/core/scene/VisGame_cl.h>

#include <string>

namespace QL {

void EventPointManager::AddPoint(EventPointEntity* entity) {
    if (!entity)
        return;
    EventPoint& point = entity->GetPoint();
    // The id is the index the entry is about to take, so it is read before the push: with four
    // entries the new point gets 4.
    point.m_iId = static_cast<int>(m_points.size());
    point.m_direction = ToSteer(entity->GetDirection());
    if (point.m_position == kSteerZero)
        point.m_position = ToSteer(entity->GetPosition());
    // ScatterSlots frees the slots, so a point that has an occupant keeps its layout and its
    // agents.
    if (point.CountOccupiedSlots() == 0)
        point.ScatterSlots();
    m_points.push_back(&point);
    m_entities.push_back(entity);
}

EventPoint* EventPointManager::FindPoint(int id) const {
    if (id < 0 || id >= static_cast<int>(m_points.size()))
        return nullptr;
    return m_points[static_cast<size_t>(id)];
}

EventPointEntity* EventPointManager::FindPointEntity(int id) const {
    if (id < 0 || id >= static_cast<int>(m_entities.size()))
        return nullptr;
    return m_entities[static_cast<size_t>(id)];
}

void EventPointManager::CollectScenePoints() {
    std::vector<VisBaseEntity_cl*> entities;
    Vision::Game.SearchEntity("EVENTPOINT", entities);
    for (VisBaseEntity_cl* found : entities) {
        if (EventPointEntity* entity = dynamic_cast<EventPointEntity*>(found)) {
            m_points.push_back(&entity->GetPoint());
            m_entities.push_back(entity);
        }
    }
}

void EventPointManager::DebugDraw() const {
    for (EventPointEntity* entity : m_entities) {
        if (!entity || entity->IsRemoved())
            continue;
        entity->SetVisibleBitmask(0xFFFFFFFFu);
        // Looking the point up by id leaves one still at -1 undrawn, though its entity has just
        // been made visible.
        if (const EventPoint* point = FindPoint(entity->GetPoint().m_iId))
            point->Draw();
    }
}

void EventPointManager::DrawMarkers() const {
    for (const EventPoint* point : m_points) {
        if (!point)
            continue;
        const VisVector_cl position = ToEngine(point->m_position);
        Vision::Game.DrawCube(position, 2.0f * point->m_fRadius, VColorRef(255, 255, 255, 255));
        const std::string id = "ID:" + std::to_string(point->m_iId);
        Vision::Game.DrawMessage3D(id.c_str(), position + VisVector_cl(0.0f, 0.0f, 10.0f));
    }
}

void EventPointManager::HideAll() const {
    for (EventPointEntity* entity : m_entities) {
        if (entity)
            entity->SetVisibleBitmask(0);
    }
}

void EventPointManager::Clear() {
    m_points.clear();
    m_entities.clear();
}

void EventPointManager::ForEachPoint(EventPointVisitor& visitor) const {
    for (EventPoint* point : m_points) {
        if (point)
            point->Accept(visitor);
    }
}

void EventPointManager::RemoveEntity(const EventPointEntity* entity) {
    for (size_t i = 0; i < m_entities.size(); ++i) {
        // The search goes on after a match, so an entity listed twice loses both places.
        if (m_entities[i] == entity) {
            m_entities[i] = nullptr;
            m_points[i] = nullptr;
        }
    }
}

} // namespace QL
