#pragma once

#include "Game/AI/Navigation/NavCell.h"

#include <memory>
#include <vector>

namespace QL {

// The triangular cells built from one model, in navigation space, with their links across shared edges and the
// queries over them. There is no path search: motion is straight along the mesh.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // A cell without links, numbered by its position, appended.
    NavCell* AddCell(const SteerVector& a, const SteerVector& b, const SteerVector& c);
    // Links every pair of cells that share an edge exactly, at most one side per pair. Quadratic in the cells.
    void LinkCells();
    // Copies of the other mesh's cells with their links, then links this mesh's open sides to the copies.
    void AppendMesh(const NavMesh& other);
    // Each cell's index becomes its position.
    void RenumberCells();
    // Deletes the cells; every link and link-error cell that named one of them is cleared, so those sides become
    // walls. Indexes are not renumbered.
    void RemoveCells(const std::vector<NavCell*>& cells);

    // The cell whose plane lies within 50 in height of a point inside it, the closest such; without one, the
    // cell whose border the point's direction from its centre leaves nearest the point; none for an empty mesh.
    NavCell* FindNearestCell(const SteerVector& point);
    // The point moved onto the nearest cell, at its height; unchanged with no cell for an empty mesh.
    SteerVector PlacePointOnMesh(const SteerVector& point, NavCell** cell);
    // The first cell holding the point within 500 of its centre's height, else the nearest exit, else none.
    NavCell* FindCellAt(const SteerVector& point);
    // The first cell holding the point within 500 of its centre's height, else none.
    NavCell* FindCellUnder(const SteerVector& point);
    // Moves from the start along the mesh towards the goal, sliding along walls; the goal becomes the end point
    // and the end cell is handed out. Degenerate geometry ends after 4 x cells + 4 steps.
    void MoveAlongMesh(const SteerVector& start, NavCell* startCell, SteerVector& goal, NavCell** endCell);
    // True when the straight line from start to goal crosses linked sides only.
    bool HasClearPath(NavCell* startCell, const SteerVector& start, NavCell* goalCell, const SteerVector& goal);

    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    NavCell* GetCell(int index) const;
    const std::vector<NavCell*>& GetCells() const { return m_cells; }

private:
    // The 3D distance from the point to where its direction from the cell's centre leaves the cell, raised to
    // the cell's plane; false when it does not leave.
    static bool ExitDistance(NavCell& cell, const SteerVector& point, float& distance);

    // Owned.
    std::vector<NavCell*> m_cells;
};

} // namespace QL
