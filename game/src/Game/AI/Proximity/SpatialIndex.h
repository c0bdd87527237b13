#pragma once

#include "Game/AI/Proximity/BinGrid.h"
#include "Game/AI/Steering/SteerVector.h"

namespace QL {

class GridMember;

// One grid of the NeighbourGrid; its kinds differ only in the member they create.
class SpatialIndex {
public:
    // Origin = centre - size / 2; the divisions are rounded half away from zero.
    SpatialIndex(const SteerVector& centre, const SteerVector& size, float divisionsX, float divisionsY,
                 float divisionsZ);
    SpatialIndex(const SpatialIndex&) = delete;
    SpatialIndex& operator=(const SpatialIndex&) = delete;

    // A new member holding the object, in no list until its first SetPosition; the caller owns it.
    virtual GridMember* CreateMember(void* object) = 0;
    // Every entry of every bin and of the outside list.
    virtual int CountAll() const;
    virtual ~SpatialIndex();

    BinGrid& GetGrid() { return m_grid; }
    const BinGrid& GetGrid() const { return m_grid; }

private:
    BinGrid m_grid;
};

} // namespace QL
