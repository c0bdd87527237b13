/*
 * Ties a rectangle to a member of the NeighbourGrid's obstacle index, created with the rectangle
 * and moved whenever SetFrame runs.
 */
#include "Game/AI/Obstacles/TrackedRectShape.h"

#include "Game/AI/Proximity/GridMember.h"
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Proximity/ObstacleGridIndex.h"

namespace QL {

TrackedRectShape::TrackedRectShape()
    : m_pGridMember(NeighbourGrid::GetInstance()->GetObstacleIndex()->CreateMember(static_cast<ObstacleShape*>(this))) {
}

// Defaulted here because deleting through the unique_ptr needs the full GridMember type, which the
// header only forward-declares.
TrackedRectShape::~TrackedRectShape() = default;

void TrackedRectShape::UpdateGridPosition() { m_pGridMember->SetPosition(GetPosition()); }

void TrackedRectShape::SetFrame(const SteerVector& side, const SteerVector& forward, const SteerVector& up,
                                const SteerVector& position) {
    RectShape::SetFrame(side, forward, up, position);
    UpdateGridPosition();
}

} // namespace QL
