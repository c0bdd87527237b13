#pragma once

#include "game/support/SingletonGuard.h"

#include <vector>

namespace QL {

class EventPoint;
class EventPointEntity;
class EventPointVisitor;

// Numbers the event points of the scene: a point's id is its position in the list. An entity that leaves the
// scene leaves an empty place, so the other ids stay.
class EventPointManager : public Singleton<EventPointManager> {
    friend class Singleton<EventPointManager>;

public:
    EventPointManager(const EventPointManager&) = delete;
    EventPointManager& operator=(const EventPointManager&) = delete;

    // The next id, the entity's direction, its position for a point at the origin, and scattered slots when none
    // is occupied.
    void AddPoint(EventPointEntity* entity);
    // None for an unknown id and for a point whose entity has gone.
    EventPoint* FindPoint(int id) const;
    EventPointEntity* FindPointEntity(int id) const;
    // Every entity keyed "EVENTPOINT", without ids or slots.
    void CollectScenePoints();
    // Shows each registered entity not being removed and draws its point.
    void DebugDraw() const;
    // A white cube twice the radius wide at each point, and its id above it.
    void DrawMarkers() const;
    void HideAll() const;
    void Clear();
    // In id order.
    void ForEachPoint(EventPointVisitor& visitor) const;
    // The entity's place becomes empty.
    void RemoveEntity(const EventPointEntity* entity);

    int GetPointCount() const { return static_cast<int>(m_points.size()); }

private:
    EventPointManager() = default;
    ~EventPointManager() = default;

    // Parallel lists, not owned.
    std::vector<EventPoint*> m_points;
    std::vector<EventPointEntity*> m_entities;
};

} // namespace QL
