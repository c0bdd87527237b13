#pragma once

#include "Game/AI/Navigation/EventCluster.h"

#include "game/support/SingletonGuard.h"

#include <vector>

class VArchive;

namespace QL {

class EventClusterEntity;
class EventPointVisitor;

// Numbers the event clusters of the scene, links them to their meshes and registers their points.
class EventClusterFactory : public Singleton<EventClusterFactory> {
    friend class Singleton<EventClusterFactory>;

public:
    EventClusterFactory(const EventClusterFactory&) = delete;
    EventClusterFactory& operator=(const EventClusterFactory&) = delete;

    // Version 1, the live cluster entities as references, the end marker; the references read are dropped.
    virtual void Serialize(VArchive& ar);

    // Every entity keyed "EVENTCLUSTER" in search order: its index, its mesh, its points registered in child
    // order.
    void LoadSceneClusters();
    // The record copy with that index; none without one.
    const EventCluster* FindCluster(int clusterIndex) const;
    // The points of each listed cluster, in list order.
    void ForEachPointOf(EventPointVisitor& visitor, const std::vector<int>& clusterIndexes) const;
    void ClearEntities();
    // The entity is not written any more.
    void RemoveEntity(const EventClusterEntity* entity);

    const std::vector<EventCluster>& GetClusters() const { return m_clusters; }
    const std::vector<EventClusterEntity*>& GetEntities() const { return m_entities; }

protected:
    EventClusterFactory() = default;
    virtual ~EventClusterFactory() = default;

private:
    std::vector<EventCluster> m_clusters;
    // Not owned.
    std::vector<EventClusterEntity*> m_entities;
};

VArchive& operator<<(VArchive& ar, EventClusterFactory& factory);
VArchive& operator>>(VArchive& ar, EventClusterFactory& factory);
VArchive& operator<<(VArchive& ar, EventClusterFactory* factory);
VArchive& operator>>(VArchive& ar, EventClusterFactory* factory);

} // namespace QL
