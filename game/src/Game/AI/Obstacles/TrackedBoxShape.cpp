/*
 * Ties a box to a member of the NeighbourGrid's obstacle index, created with the box and moved
 * whenever SetFrame runs.
 */
#include "Game/AI/Obstacles/TrackedBoxShape.h"

#include "Game/AI/Proximity/GridMember.h"
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Proximity/ObstacleGridIndex.h"

namespace QL {

TrackedBoxShape::TrackedBoxShape()
    : m_pGridMember(NeighbourGrid::GetInstance()->GetObstacleIndex()->CreateMember(static_cast<ObstacleShape*>(this))) {
}

TrackedBoxShape::~TrackedBoxShape() = default;

// SetPosition does not lead here, so after it the member keeps its old place until this is called.
void TrackedBoxShape::UpdateGridPosition() { m_pGridMember->SetPosition(GetPosition()); }

void TrackedBoxShape::SetFrame(const SteerVector& side, const SteerVector& forward, const SteerVector& up,
                               const SteerVector& position) {
    BoxShape::SetFrame(side, forward, up, position);
    UpdateGridPosition();
}

} // namespace QL
