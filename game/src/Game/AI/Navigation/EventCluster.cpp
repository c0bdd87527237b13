/*
 * Picks, measures and visits the event points of one cluster. The cluster holds point ids, not
 * pointers, and looks each one up in the point manager at every use, so ids without a point are
 * skipped. PickPoint and FilterPoints share m_candidates, which each call refills.
 */
#include "Game/AI/Navigation/EventCluster.h"

#include "Game/AI/Navigation/EventPoint.h"
#include "Game/AI/Navigation/EventPointEntity.h"
#include "Game/AI/Navigation/EventPointManager.h"

#include "game/support/MersenneTwister.h"
#include "game/support/ProblemReporter.h"

#include <platform/base/VArchive.h>

#include <cfloat>
#include <cstdint>

namespace QL {

namespace {

EventPoint* FindPoint(int id) {
    return EventPointManager::HasInstance() ? EventPointManager::GetInstance()->FindPoint(id) : nullptr;
}

} // namespace

void EventCluster::FilterPoints(int most, int least) {
    m_candidates.clear();
    for (int id : m_pointIds) {
        const EventPoint* point = FindPoint(id);
        if (!point || point->m_bReserved)
            continue;
        // Both bounds are inclusive: most 2 and least 1 admit points with one or two occupied
        // slots, while 0 for both admits empty points alone.
        const int occupied = point->CountOccupiedSlots();
        if (occupied >= least && occupied <= most)
            m_candidates.push_back(id);
    }
}

EventPoint* EventCluster::PickPoint(int most, int least) {
    FilterPoints(most, least);
    if (m_candidates.empty())
        return nullptr;
    // The empty check above keeps the modulo from dividing by zero; with three candidates a draw
    // of 7 picks index 1.
    const uint32_t pick = GetRandomGenerator().Next() % static_cast<uint32_t>(m_candidates.size());
    return FindPoint(m_candidates[pick]);
}

float EventCluster::DistanceTo(const SteerVector& point) const {
    float best = FLT_MAX;
    for (int id : m_pointIds) {
        const EventPoint* p = FindPoint(id);
        if (!p)
            continue;
        const float distance = (p->m_position - point).Length();
        if (distance < best)
            best = distance;
    }
    return best;
}

void EventCluster::ForEachPoint(EventPointVisitor& visitor) const {
    for (int id : m_pointIds) {
        if (EventPoint* point = FindPoint(id))
            point->Accept(visitor);
    }
}

void EventCluster::Write(VArchive& ar) const {
    ar << static_cast<int32_t>(m_iStoredNumber) << static_cast<int32_t>(m_iClusterIndex)
       << static_cast<int32_t>(m_pointIds.size());
    for (int id : m_pointIds) {
        // A vanished point still takes a reference, because the count written above covers every
        // id.
        EventPointEntity* entity =
            EventPointManager::HasInstance() ? EventPointManager::GetInstance()->FindPointEntity(id) : nullptr;
        ar.WriteObject(entity);
    }
}

void EventCluster::Read(VArchive& ar) {
    m_bFlag = false;
    int32_t stored = 0, index = 0;
    ar >> stored >> index;
    // The number and index stay in locals until the count passes, so a damaged count leaves both
    // members and the id list as they were.
    uint32_t count = 0;
    // Each reference takes at least its four-byte tag.
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, ar.ReadCount(count, 4),
                         "Event cluster in '%s': the point count is damaged; the load fails.", ar.GetName()))
        return;
    m_iStoredNumber = stored;
    m_iClusterIndex = index;
    m_pointIds.clear();
    for (uint32_t i = 0; i < count && !ar.IsError(); ++i) {
        EventPointEntity* entity = nullptr;
        ar >> entity;
    }
}

} // namespace QL
