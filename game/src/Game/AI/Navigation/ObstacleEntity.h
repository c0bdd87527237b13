#pragma once

#include "Game/AI/Obstacles/CheckedHandle.h"
#include "Game/AI/Obstacles/ObstacleManager.h"

#include "game/entities/BaseEntity.h"
#include "game/signals/SignalPortTable.h"

class VArchive;
class VisVector_cl;

namespace QL {

class TrackedSphereShape;

// A marker that a level designer attaches to a scene object: the object becomes an obstacle sphere that follows it.
class ObstacleEntity : public BaseEntity {
    V_DECLARE_DYNCREATE(ObstacleEntity)
    V_DECLARE_VARTABLE(ObstacleEntity)

public:
    static constexpr int kArchiveVersion = 1;

    ObstacleEntity();
    ~ObstacleEntity() override;

    // The engine entity, then version 1 and the end marker; a loaded one takes its key.
    void Serialize(VArchive& ar) override;
    // The engine's, the ports, the key "OBSTACLE", then the sphere.
    void InitFunction() override;
    // The engine's and the ports; the sphere stays with the obstacle manager.
    void DeInitFunction() override;
    // FollowPosition alone: the entity keeps thinking.
    void ThinkFunction() override;

    // None with a model of its own, a sphere already, or another key; otherwise a sphere at the parent (or the
    // entity) sized from the parent's model box.
    void CreateSphere();
    // Moves the sphere and its grid member to the parent (or the entity) when they differ; a sphere whose manager
    // is gone is forgotten.
    void FollowPosition();
    // A green outline of the sphere, in the editor only.
    void DrawInEditor();

    TrackedSphereShape* GetSphere() const { return m_sphere.Get(); }
    int GetDrawObstacle() const { return m_iDrawObstacle; }

private:
    void OnUpdateSceneBegin();
    // The parent's world position, or the entity's own without a parent.
    VisVector_cl GetFollowedPosition() const;
    // The bounding-box tie goes to y for the sphere and to x for the editor outline.
    float ComputeRadius(bool tieTakesY) const;

    SignalPortTable m_ports;
    CheckedHandle<TrackedSphereShape, ObstacleManager> m_sphere;
    int m_iDrawObstacle = 1;
};

// An object reference of class ObstacleEntity or derived; another class reads as none (and fails the archive).
VArchive& operator>>(VArchive& ar, ObstacleEntity*& entity);

} // namespace QL
