#pragma once

#include "Game/AI/Obstacles/SphereShape.h"

#include <memory>

namespace QL {

class GridMember;

// A sphere in the obstacle index of the NeighbourGrid, where agents find it.
class TrackedSphereShape : public SphereShape {
public:
    // Creates its grid member, in no list until the first UpdateGridPosition.
    TrackedSphereShape();
    ~TrackedSphereShape() override;

    // The member goes to the frame's position.
    virtual void UpdateGridPosition();
    // Stores the frame, then UpdateGridPosition.
    void SetFrame(const SteerVector& side, const SteerVector& forward, const SteerVector& up,
                  const SteerVector& position) override;
    // The centre and the frame position become the point, then the grid member follows.
    void MoveTo(const SteerVector& position);

    const GridMember* GetGridMember() const { return m_pGridMember.get(); }

private:
    std::unique_ptr<GridMember> m_pGridMember;
};

} // namespace QL
