/*
 * Manages the slots and visitors of one event point. ScatterSlots frees the slots and spreads them
 * around the position; the side queries resolve the occupant numbers to agents through the current
 * AI manager. Visitors are a separate, bounded list to which AddVisitor admits one agent per side.
 * Write and Read must keep the same field order, and Read replaces the point only after everything
 * has loaded.
 */
#include "Game/AI/Navigation/EventPoint.h"

#include "Game/AI/Players/AIManager.h"
#include "Game/AI/Steering/AIAgent.h"

#include "game/support/MersenneTwister.h"
#include "game/support/ProblemReporter.h"

#include <platform/base/VArchive.h>
#include <platform/core/math/VisMathArchive.h>
#include <platform/core/scene/VisGame_cl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace QL {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

AIAgent* FindAgent(int number) {
    AIManager* manager = AIManager::GetCurrent();
    return manager ? manager->GetAgent(number) : nullptr;
}

SteerVector RotateAboutVertical(const SteerVector& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The height y is kept. A quarter turn takes (1, 0, 0) to (0, 0, -1).
    return SteerVector(v.x * c + v.z * s, v.y, v.z * c - v.x * s);
}

VisVector_cl Raised(const SteerVector& point, float height) {
    // Height is added after the conversion because the engine's vertical axis is z, while the
    // steering vectors use y.
    return ToEngine(point) + VisVector_cl(0.0f, 0.0f, height);
}

SteerVector ReadVector(VArchive& ar) {
    VisVector_cl v;
    ar >> v;
    return ToSteer(v);
}

// A count of at most `limit` entries of `elementSize` bytes each, all of them left in the archive; otherwise the
// archive fails with a report.
bool ReadBoundedCount(VArchive& ar, const char* what, int limit, int elementSize, int& count) {
    int32_t stored = 0;
    ar >> stored;
    if (ar.IsError())
        return false;
    // The 64-bit product cannot overflow, whatever count was stored; three slots of 12 bytes need
    // 36 bytes left in the archive.
    const bool fits =
        stored >= 0 && stored <= limit && static_cast<int64_t>(stored) * elementSize <= ar.GetRemainingBytes();
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, fits,
                         "Event point in '%s': %s count %d is damaged (at most %d); the load fails.", ar.GetName(),
                         what, stored, limit)) {
        ar.SetError("damaged event point count");
        return false;
    }
    count = stored;
    return true;
}

} // namespace

EventPoint::EventPoint() = default;

void EventPoint::ScatterSlots() {
    for (int& occupant : m_occupants)
        occupant = kFree;
    m_bReserved = false;
    const float base = RandomFloat(0.0f, 360.0f);
    const float length = m_position.Length();
    // A point at the origin has no direction; the zero vector avoids a division by zero and puts
    // the slots on the point itself.
    const SteerVector unit = length > 0.0f ? m_position / length : kSteerZero;
    for (int j = 0; j < kSlotCount; ++j) {
        // Neighbouring slots are 120 degrees apart from a random start: a base of 300 gives 300
        // for slot 0 and 180 for slot 1.
        const float angle = (base - 120.0f * static_cast<float>(j)) * kRadiansPerDegree;
        const SteerVector direction = RotateAboutVertical(unit, angle);
        // Drawn anew for each slot; a radius of 2 gives distances between 1 and 1.84.
        const float reach = RandomFloat(m_fRadius * 0.5f, m_fRadius * 0.92f);
        m_slots[j] = m_position + direction * reach;
    }
}

void EventPoint::Draw() const {
    if (CountOccupiedSlots() == 0)
        return;
    const std::string id = "EP:" + std::to_string(m_iId);
    Vision::Game.DrawMessage3D(id.c_str(), Raised(m_position, 5.0f));
    for (int j = 0; j < kSlotCount; ++j) {
        const VisVector_cl top = Raised(m_slots[j], 10.0f);
        Vision::Game.DrawSingleLine(Raised(m_position, 6.0f), top, 255, 255, 255, 1.0f);
        if (m_occupants[j] != kFree) {
            const std::string occupant = "AI:" + std::to_string(m_occupants[j]);
            Vision::Game.DrawMessage3D(occupant.c_str(), top);
        }
    }
}

int EventPoint::CountOccupiedSlots() const {
    // Counts the numbers alone, so a slot whose agent cannot be found is still occupied here,
    // though the side queries ignore it.
    return static_cast<int>(
        std::count_if(std::begin(m_occupants), std::end(m_occupants), [](int occupant) { return occupant != kFree; }));
}

bool EventPoint::HasFreeSlot() const { return CountOccupiedSlots() < kSlotCount; }

bool EventPoint::HasOccupantOfSide1() const { return FirstOccupantOfSide1() != nullptr; }

int EventPoint::CountOccupantsOfSide0() const {
    int count = 0;
    for (int occupant : m_occupants) {
        const AIAgent* agent = occupant != kFree ? FindAgent(occupant) : nullptr;
        if (agent && agent->GetData().m_iSide == 0)
            ++count;
    }
    return count;
}

AIAgent* EventPoint::FirstOccupantOfSide1() const {
    for (int occupant : m_occupants) {
        AIAgent* agent = occupant != kFree ? FindAgent(occupant) : nullptr;
        if (agent && agent->GetData().m_iSide == 1)
            return agent;
    }
    return nullptr;
}

bool EventPoint::HasVisitorOfSide(int side) const {
    for (int visitor : m_visitors) {
        const AIAgent* agent = FindAgent(visitor);
        if (agent && agent->GetData().m_iSide == side)
            return true;
    }
    return false;
}

bool EventPoint::AddVisitor(int agentNumber) {
    const AIAgent* agent = FindAgent(agentNumber);
    // With a side 0 visitor listed, another side 0 agent is refused, while one of side 1 gets in
    // if there is room.
    if (!agent || static_cast<int>(m_visitors.size()) >= kMaxVisitors || HasVisitorOfSide(agent->GetData().m_iSide))
        return false;
    m_visitors.push_back(static_cast<int>(agent->GetData().m_uiAgentId));
    return true;
}

bool EventPoint::RemoveVisitor(int agentNumber) {
    const auto it = std::find(m_visitors.begin(), m_visitors.end(), agentNumber);
    if (it == m_visitors.end())
        return false;
    m_visitors.erase(it);
    return true;
}

void EventPoint::Accept(EventPointVisitor& visitor) { visitor.Visit(*this); }

void EventPoint::Write(VArchive& ar) const {
    ar << static_cast<int32_t>(m_iId) << static_cast<int32_t>(m_iClusterIndex) << m_fRadius << m_bReserved;
    ar << ToEngine(m_position) << ToEngine(m_direction);
    // The stored counts let Read check the data against its own limits before it fills the arrays.
    ar << static_cast<int32_t>(kSlotCount);
    for (const SteerVector& slot : m_slots)
        ar << ToEngine(slot);
    ar << static_cast<int32_t>(kSlotCount);
    for (int occupant : m_occupants)
        ar << static_cast<int32_t>(occupant);
    ar << static_cast<int32_t>(m_visitors.size());
    for (int visitor : m_visitors)
        ar << static_cast<int32_t>(visitor);
}

void EventPoint::Read(VArchive& ar) {
    // All fields go into a copy, so an early return or an archive error leaves this point
    // unchanged.
    EventPoint point = *this;
    int32_t id = 0, cluster = 0;
    ar >> id >> cluster >> point.m_fRadius >> point.m_bReserved;
    point.m_iId = id;
    point.m_iClusterIndex = cluster;
    point.m_position = ReadVector(ar);
    point.m_direction = ReadVector(ar);
    int count = 0;
    if (!ReadBoundedCount(ar, "slot", kSlotCount, 12, count))
        return;
    // A smaller stored count is accepted; with two stored, later slots keep the values they had
    // before loading.
    for (int j = 0; j < count; ++j)
        point.m_slots[j] = ReadVector(ar);
    if (!ReadBoundedCount(ar, "occupant", kSlotCount, 4, count))
        return;
    for (int j = 0; j < count; ++j) {
        int32_t occupant = kFree;
        ar >> occupant;
        point.m_occupants[j] = occupant;
    }
    if (!ReadBoundedCount(ar, "visitor", kMaxVisitors, 4, count))
        return;
    point.m_visitors.clear();
    for (int j = 0; j < count; ++j) {
        int32_t visitor = 0;
        ar >> visitor;
        point.m_visitors.push_back(visitor);
    }
    // Catches errors in the entries themselves, which the count checks cannot see, before the copy
    // is taken over.
    if (ar.IsError())
        return;
    *this = point;
}

} // namespace QL
