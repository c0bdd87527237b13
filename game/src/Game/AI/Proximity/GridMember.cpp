/*
 * Passes an object's moves on to its grid and unlinks it at deletion; both searches find nothing
 * here, and a derived member overrides the one for its kind.
 */
#include "Game/AI/Proximity/GridMember.h"

#include "Game/AI/Proximity/BinGrid.h"
#include "Game/AI/Proximity/NeighbourGrid.h"

namespace QL {

GridMember::GridMember(BinGrid* grid, void* object) : m_grid(grid) { m_entry.m_pObject = object; }

// Needs no grid, so a member may be deleted after its grid.
GridMember::~GridMember() { m_entry.Unlink(); }

void GridMember::SetPosition(const SteerVector& position) {
    if (BinGrid* grid = GetGrid()) {
        const float point[3] = {position.x, position.y, position.z};
        grid->Move(m_entry, point);
    }
}

void GridMember::FindNeighbours(const SteerVector&, float, std::vector<SteeringAgent*>&) {}

void GridMember::FindNeighbours(const SteerVector&, float, std::vector<ObstacleShape*>&) {}

} // namespace QL
