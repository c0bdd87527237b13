/*
 * Supplies the member kind whose obstacle search really runs; the index hands its own grid to each
 * one it creates.
 */
#include "Game/AI/Proximity/ObstacleGridIndex.h"

#include "Game/AI/Proximity/GridMember.h"

namespace QL {

namespace {

class ObstacleMember : public GridMember {
public:
    using GridMember::GridMember;

    // Hides the agent overload, which the using declaration below restores.
    void FindNeighbours(const SteerVector& centre, float radius, std::vector<ObstacleShape*>& obstacles) override {
        CollectNear(centre, radius, obstacles);
    }
    using GridMember::FindNeighbours;
};

} // namespace

GridMember* ObstacleGridIndex::CreateMember(void* object) { return new ObstacleMember(&GetGrid(), object); }

} // namespace QL
