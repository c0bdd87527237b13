#pragma once

#include "Game/AI/Steering/SteerVector.h"

#include <vector>

class VArchive;

namespace QL {

class AIAgent;
class EventPoint;

// Something that visits event points; nothing in the game defines one.
class EventPointVisitor {
public:
    virtual ~EventPointVisitor() = default;
    virtual void Visit(EventPoint& point) = 0;
};

// A spot under a navigation mesh with three slots around it where agents can stand, an occupant per slot and up to
// two visitors. Positions are in navigation order (x, height, z); agents are found by number through the AI manager.
class EventPoint {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kMaxVisitors = 2;
    static constexpr int kFree = -1;

    EventPoint();

    // Frees every slot and places them 120 degrees apart at a random turn, 0.5 to 0.92 radii away.
    void ScatterSlots();
    // With an occupied slot: the id, a line to each slot and the occupants, in world order.
    void Draw() const;

    int CountOccupiedSlots() const;
    bool HasFreeSlot() const;
    bool HasOccupantOfSide1() const;
    int CountOccupantsOfSide0() const;
    AIAgent* FirstOccupantOfSide1() const;
    // A visitor whose number names no agent matches no side.
    bool HasVisitorOfSide(int side) const;
    // Refused for a third visitor, a side already visiting, and a number that names no agent.
    bool AddVisitor(int agentNumber);
    bool RemoveVisitor(int agentNumber);
    void Accept(EventPointVisitor& visitor);

    void Write(VArchive& ar) const;
    // Counts above the slots or visitors, or beyond the bytes left, fail the archive with a report and leave the
    // point as it was.
    void Read(VArchive& ar);

    SteerVector m_slots[kSlotCount];
    int m_occupants[kSlotCount] = {kFree, kFree, kFree};
    std::vector<int> m_visitors;
    int m_iId = -1;
    int m_iClusterIndex = -1;
    SteerVector m_position;
    SteerVector m_direction;
    float m_fRadius = 0.0f;
    bool m_bReserved = false;
};

} // namespace QL
