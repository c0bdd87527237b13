#pragma once

#include "Game/AI/Navigation/EventCluster.h"

#include "game/entities/BaseEntity.h"

class VArchive;

namespace QL {

class NavMesh;

// A group of event points under a navigation-mesh entity; it carries its cluster record.
class EventClusterEntity : public BaseEntity {
    V_DECLARE_DYNCREATE(EventClusterEntity)

public:
    static constexpr int kArchiveVersion = 1;

    EventClusterEntity();
    ~EventClusterEntity() override;

    // The engine entity, version 1, the cluster record and the end marker; a loaded one takes its key.
    void Serialize(VArchive& ar) override;
    // The key "EVENTCLUSTER".
    void InitFunction() override;
    // The cluster factory forgets the entity.
    void DeInitFunction() override;

    // The mesh of the parent navigation-mesh entity; none under a parent of another class.
    void TakeParentMesh();

    EventCluster& GetCluster() { return m_cluster; }
    const CheckedHandle<NavMesh, NavMeshManager>& GetMeshHandle() const { return m_mesh; }

private:
    EventCluster m_cluster;
    // An identity only.
    CheckedHandle<NavMesh, NavMeshManager> m_mesh;
};

VArchive& operator>>(VArchive& ar, EventClusterEntity*& entity);

} // namespace QL
