/*
 * Builds the cluster list from the scene and answers lookups by cluster index. LoadSceneClusters
 * gives each entity's record an index and mesh, registers its child points, and then stores a copy
 * of the record beside a pointer to the entity. Lookups and visits use the copies, while saving
 * walks the entity pointers. Loading an archive fills neither list; it only reads past the
 * references.
 */
#include "Game/AI/Navigation/EventClusterFactory.h"

#include "Game/AI/Navigation/EventClusterEntity.h"
#include "Game/AI/Navigation/EventPoint.h"
#include "Game/AI/Navigation/EventPointEntity.h"
#include "Game/AI/Navigation/EventPointManager.h"

#include "game/support/ProblemReporter.h"

#include <platform/base/VArchive.h>
#include <platform/core/scene/VisGame_cl.h>

#include <algorithm>
#include <cstdint>

namespace QL {

namespace {
constexpr int32_t kFactoryVersion = 1;
} // namespace

void EventClusterFactory::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        ar << kFactoryVersion << static_cast<int32_t>(m_entities.size());
        for (EventClusterEntity* entity : m_entities)
            ar.WriteObject(entity);
        ar << VArchive::kEndMarker;
        return;
    }
    int32_t version = 0;
    ar >> version;
    if (version > 0) {
        uint32_t count = 0;
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, ar.ReadCount(count, 4),
                             "Event cluster factory in '%s': the cluster count is damaged; the load fails.",
                             ar.GetName()))
            return;
        for (uint32_t i = 0; i < count && !ar.IsError(); ++i) {
            EventClusterEntity* entity = nullptr;
            ar >> entity;
        }
    }
    int32_t marker = 0;
    ar >> marker;
}

void EventClusterFactory::LoadSceneClusters() {
    std::vector<VisBaseEntity_cl*> found;
    Vision::Game.SearchEntity("EVENTCLUSTER", found);
    for (size_t i = 0; i < found.size(); ++i) {
        EventClusterEntity* entity = dynamic_cast<EventClusterEntity*>(found[i]);
        if (!entity)
            continue;
        // The index is the position in the search result, so an object of another class leaves a
        // gap: with three found and the second skipped, the indexes are 0 and 2. FindCluster
        // therefore compares indexes instead of using them as vector positions.
        const int index = static_cast<int>(i);
        entity->TakeParentMesh();
        EventCluster& cluster = entity->GetCluster();
        cluster.m_iClusterIndex = index;
        cluster.m_mesh = entity->GetMeshHandle();
        for (int c = 0; c < entity->GetChildCount(); ++c) {
            // A child of another class cannot be used as a point.
            EventPointEntity* child = dynamic_cast<EventPointEntity*>(entity->GetChild(c));
            if (!child)
                continue;
            child->GetPoint().m_iClusterIndex = index;
            EventPointManager::GetInstance()->AddPoint(child);
            // Taken after AddPoint, so the list holds the id the point has once registered.
            cluster.m_pointIds.push_back(child->GetPoint().m_iId);
        }
        // Copied last, since ids added to the entity's record afterwards would not reach the copy.
        m_clusters.push_back(cluster);
        m_entities.push_back(entity);
    }
}

const EventCluster* EventClusterFactory::FindCluster(int clusterIndex) const {
    for (const EventCluster& cluster : m_clusters) {
        if (cluster.m_iClusterIndex == clusterIndex)
            return &cluster;
    }
    return nullptr;
}

void EventClusterFactory::ForEachPointOf(EventPointVisitor& visitor, const std::vector<int>& clusterIndexes) const {
    for (int index : clusterIndexes) {
        // An unknown index is passed over; an index listed twice has its points visited twice.
        if (const EventCluster* cluster = FindCluster(index))
            cluster->ForEachPoint(visitor);
    }
}

void EventClusterFactory::ClearEntities() { m_entities.clear(); }

void EventClusterFactory::RemoveEntity(const EventClusterEntity* entity) {
    m_entities.erase(std::remove(m_entities.begin(), m_entities.end(), entity), m_entities.end());
}

VArchive& operator<<(VArchive& ar, EventClusterFactory& factory) {
    factory.Serialize(ar);
    return ar;
}

VArchive& operator>>(VArchive& ar, EventClusterFactory& factory) {
    factory.Serialize(ar);
    return ar;
}

VArchive& operator<<(VArchive& ar, EventClusterFactory* factory) {
    // A null factory writes nothing, not even a version, so the reading side must be null as well
    // to keep the archive in step.
    if (factory)
        factory->Serialize(ar);
    return ar;
}

VArchive& operator>>(VArchive& ar, EventClusterFactory* factory) {
    if (factory)
        factory->Serialize(ar);
    return ar;
}

} // namespace QL
