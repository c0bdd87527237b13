#pragma once

#include "Game/AI/Obstacles/RectShape.h"

#include <memory>

namespace QL {

class GridMember;

// A rectangle in the obstacle index of the NeighbourGrid, where agents find it.
class TrackedRectShape : public RectShape {
public:
    // Creates its grid member, in no list until the first UpdateGridPosition.
    TrackedRectShape();
    ~TrackedRectShape() override;

    // The member goes to the frame's position.
    virtual void UpdateGridPosition();
    // Stores the frame, then UpdateGridPosition.
    void SetFrame(const SteerVector& side, const SteerVector& forward, const SteerVector& up,
                  const SteerVector& position) override;

    const GridMember* GetGridMember() const { return m_pGridMember.get(); }

private:
    std::unique_ptr<GridMember> m_pGridMember;
};

} // namespace QL
