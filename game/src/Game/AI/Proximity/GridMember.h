#pragma once

#include "Game/AI/Obstacles/CheckedHandle.h"
#include "Game/AI/Proximity/BinEntry.h"
#include "Game/AI/Proximity/BinGrid.h"
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Steering/SteerVector.h"

#include <vector>

namespace QL {

class ObstacleShape;
class SteeringAgent;

// An object's place in one index of the NeighbourGrid. It enters a bin at its first SetPosition and leaves the
// grid when deleted. It holds its grid through the grid's serial number: once that grid is gone, the member
// ignores SetPosition and finds nothing.
class GridMember {
public:
    GridMember(BinGrid* grid, void* object);
    GridMember(const GridMember&) = delete;
    GridMember& operator=(const GridMember&) = delete;
    // Unlinks the entry.
    virtual ~GridMember();

    virtual void SetPosition(const SteerVector& position);
    // Appends every object of the member's kind within the radius, its own object included; the list is not
    // cleared. A member of the agent index fills an agent list, one of the obstacle index an obstacle list; the
    // other kind of list is left as it is.
    virtual void FindNeighbours(const SteerVector& centre, float radius, std::vector<SteeringAgent*>& agents);
    virtual void FindNeighbours(const SteerVector& centre, float radius, std::vector<ObstacleShape*>& obstacles);

    void* GetObject() const { return m_entry.m_pObject; }
    const BinEntry& GetEntry() const { return m_entry; }

protected:
    // The grid while it exists.
    BinGrid* GetGrid() const { return m_grid.Get(); }
    // Appends every object of the grid within the radius, as the index's kind.
    template <class T> void CollectNear(const SteerVector& centre, float radius, std::vector<T*>& objects) const {
        const BinGrid* grid = GetGrid();
        if (!grid)
            return;
        const float point[3] = {centre.x, centre.y, centre.z};
        grid->ForEachNear(
            point, radius,
            [](void* object, float, void* list) {
                static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(object));
            },
            &objects);
    }

private:
    BinEntry m_entry;
    CheckedHandle<BinGrid, NeighbourGrid> m_grid;
};

} // namespace QL
