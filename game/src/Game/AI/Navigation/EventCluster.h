#pragma once

#include "Game/AI/Navigation/NavMeshManager.h"
#include "Game/AI/Obstacles/CheckedHandle.h"
#include "Game/AI/Steering/SteerVector.h"

#include <vector>

class VArchive;

namespace QL {

class EventPoint;
class EventPointVisitor;
class NavMesh;

// A group of event points under one navigation mesh, numbered by the cluster factory.
class EventCluster {
public:
    // A point of the cluster with between least and most occupied slots, not reserved, at random; none without.
    EventPoint* PickPoint(int most, int least);
    // The candidates of PickPoint.
    void FilterPoints(int most, int least);
    // The smallest distance to the cluster's points; the largest float without any.
    float DistanceTo(const SteerVector& point) const;
    void ForEachPoint(EventPointVisitor& visitor) const;

    // The stored number, the index and a reference to each point's entity (none for one that is gone).
    void Write(VArchive& ar) const;
    // The point references are read and dropped: the list is rebuilt when the clusters load.
    void Read(VArchive& ar);

    // An identity only; nothing reads through it.
    CheckedHandle<NavMesh, NavMeshManager> m_mesh;
    int m_iClusterIndex = -1;
    std::vector<int> m_pointIds;
    std::vector<int> m_candidates;
    int m_iStoredNumber = 0;
    bool m_bFlag = false;
};

} // namespace QL
