/*
 * Ties a sphere to a member of the NeighbourGrid's obstacle index, which follows the frame
 * position through SetFrame and MoveTo.
 */
#include "Game/AI/Obstacles/TrackedSphereShape.h"

#include "Game/AI/Proximity/GridMember.h"
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Proximity/ObstacleGridIndex.h"

namespace QL {

TrackedSphereShape::TrackedSphereShape()
    : m_pGridMember(NeighbourGrid::GetInstance()->GetObstacleIndex()->CreateMember(static_cast<ObstacleShape*>(this))) {
}

TrackedSphereShape::~TrackedSphereShape() = default;

void TrackedSphereShape::UpdateGridPosition() { m_pGridMember->SetPosition(GetPosition()); }

void TrackedSphereShape::SetFrame(const SteerVector& side, const SteerVector& forward, const SteerVector& up,
                                  const SteerVector& position) {
    // The sphere's centre is not touched here; AddSphere sets it separately.
    SphereShape::SetFrame(side, forward, up, position);
    UpdateGridPosition();
}

void TrackedSphereShape::MoveTo(const SteerVector& position) {
    // The path test reads the centre and the grid update reads the frame position, so both change
    // before the member moves.
    SetCentre(position);
    SetPosition(position);
    UpdateGridPosition();
}

} // namespace QL
