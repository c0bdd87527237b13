/*
 * Owns a list of triangles, joins them across shared edges and answers where a point belongs and
 * how a straight motion runs over them. Cells are added first and then linked; until that is done
 * each side acts as a wall to the motion queries. Those queries walk from cell to cell through the
 * links, while the point lookups scan the whole list. Callers hold plain cell pointers, which die
 * with RemoveCells or the mesh. AppendMesh also depends on the other mesh's indexes matching its
 * list positions.
 */
#include "Game/AI/Navigation/NavMesh.h"

#include <algorithm>
#include <cmath>

namespace QL {

namespace {

// Starting value for the nearest-cell searches, just below the largest float, so that ordinary
// distances beat it.
constexpr float kFarAway = 3.4e38f;

// Tries A's empty sides 0, 1, 2 against B; the first accepted one is linked.
bool TryLink(NavCell& a, NavCell& b) {
    // Only A's linked sides are skipped. If B's matching side is already taken, AcceptLink records
    // the conflict and still accepts, so A is linked all the same.
    for (int k = 0; k < 3; ++k) {
        if (a.GetLink(k))
            continue;
        if (b.AcceptLink(a.GetVertex(k), a.GetVertex((k + 1) % 3), &a)) {
            a.SetLink(k, &b);
            return true;
        }
    }
    return false;
}

} // namespace

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
    for (NavCell* cell : m_cells)
        delete cell;
}

NavCell* NavMesh::AddCell(const SteerVector& a, const SteerVector& b, const SteerVector& c) {
    NavCell* cell = new NavCell(a, b, c, static_cast<int>(m_cells.size()));
    m_cells.push_back(cell);
    return cell;
}

NavCell* NavMesh::GetCell(int index) const {
    if (index < 0 || index >= static_cast<int>(m_cells.size()))
        return nullptr;
    return m_cells[static_cast<size_t>(index)];
}

void NavMesh::LinkCells() {
    for (NavCell* a : m_cells) {
        for (NavCell* b : m_cells) {
            // A cell with three links has nothing left to match, which cuts the inner scan short.
            if (!a->HasEmptyLink())
                break;
            if (b == a)
                continue;
            TryLink(*a, *b);
        }
    }
}

void NavMesh::AppendMesh(const NavMesh& other) {
    const int n = static_cast<int>(m_cells.size());
    for (const NavCell* source : other.m_cells) {
        // The copied links still point into the other mesh until the second loop replaces them.
        // That takes a separate pass because a link may name a cell that has not been copied yet.
        NavCell* copy = new NavCell(*source);
        copy->SetIndex(n + source->GetIndex());
        copy->SetLinkErrorCell(nullptr);
        m_cells.push_back(copy);
    }
    std::vector<NavCell*> open;
    for (size_t i = 0; i < other.m_cells.size(); ++i) {
        NavCell* copy = m_cells[static_cast<size_t>(n) + i];
        for (int k = 0; k < 3; ++k) {
            const NavCell* link = other.m_cells[i]->GetLink(k);
            // With 10 cells here beforehand, a link to source index 3 becomes the cell at position
            // 13. This holds only while the other mesh's indexes equal its positions, so after
            // RemoveCells it needs RenumberCells first.
            copy->SetLink(k, link ? GetCell(n + link->GetIndex()) : nullptr);
        }
        if (copy->HasEmptyLink())
            open.push_back(copy);
    }
    // Only the cells that were here before look for partners; links among the copies came over
    // with them.
    for (int i = 0; i < n; ++i) {
        NavCell* cell = m_cells[static_cast<size_t>(i)];
        if (!cell->HasEmptyLink())
            continue;
        for (NavCell* copy : open) {
            if (copy == cell)
                continue;
            TryLink(*cell, *copy);
        }
    }
}

void NavMesh::RenumberCells() {
    for (size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i]->SetIndex(static_cast<int>(i));
}

void NavMesh::RemoveCells(const std::vector<NavCell*>& cells) {
    const auto removed = [&cells](const NavCell* cell) {
        return std::find(cells.begin(), cells.end(), cell) != cells.end();
    };
    // References are cleared while all cells are still allocated; deleting first would leave
    // survivors with dangling links.
    for (NavCell* cell : m_cells) {
        for (int k = 0; k < 3; ++k) {
            if (removed(cell->GetLink(k)))
                cell->SetLink(k, nullptr);
        }
        if (removed(cell->GetLinkErrorCell()))
            cell->SetLinkErrorCell(nullptr);
    }
    std::vector<NavCell*> kept;
    kept.reserve(m_cells.size());
    for (NavCell* cell : m_cells) {
        if (removed(cell))
            delete cell;
        else
            kept.push_back(cell);
    }
    // The survivors close up but keep their old indexes: removing the middle one of 0, 1, 2 leaves
    // index 2 at position 1, where GetCell(2) finds nothing until RenumberCells runs.
    m_cells.swap(kept);
}

bool NavMesh::ExitDistance(NavCell& cell, const SteerVector& point, float& distance) {
    NavVector2 crossing;
    const NavLine2D segment(cell.GetCentreXZ(), NavVector2(point.x, point.z));
    // The crossing can be used only for a segment that leaves; a point strictly inside the cell
    // therefore has no exit distance.
    if (cell.ClassifySegment(segment, nullptr, nullptr, &crossing) != kNavLeaves)
        return false;
    const SteerVector exit(crossing.x, cell.GetPlane().HeightAt(crossing.x, crossing.y), crossing.y);
    distance = (exit - point).Length();
    return true;
}

NavCell* NavMesh::FindNearestCell(const SteerVector& point) {
    NavCell* result = nullptr;
    bool foundHome = false;
    float bestHome = kFarAway;
    float bestExit = kFarAway;
    const NavVector2 ground(point.x, point.z);
    for (NavCell* cell : m_cells) {
        if (cell->ContainsPointXZ(ground)) {
            const float difference = std::fabs(cell->GetPlane().HeightAt(point.x, point.z) - point.y);
            // A cell that holds the point beats any exit found so far, however near. Among cells
            // 10 and 40 away in height the first wins. One that is 50 or more away does not
            // qualify, and with the point strictly inside it has no exit distance either, so the
            // result can be null for a mesh that has cells.
            if (difference < 50.0f && (!foundHome || difference < bestHome)) {
                foundHome = true;
                result = cell;
                bestHome = difference;
            }
        }
        float distance = 0.0f;
        if (!foundHome && ExitDistance(*cell, point, distance) && distance < bestExit) {
            result = cell;
            bestExit = distance;
        }
    }
    return result;
}

SteerVector NavMesh::PlacePointOnMesh(const SteerVector& point, NavCell** cell) {
    NavCell* nearest = FindNearestCell(point);
    if (cell)
        *cell = nearest;
    if (!nearest)
        return point;
    SteerVector placed = point;
    if (!nearest->ContainsPointXZ(NavVector2(placed.x, placed.z)))
        nearest->ClampIntoCell(placed);
    // The height is read after the clamp, since on a sloping plane it depends on the final x and
    // z.
    placed.y = nearest->GetPlane().HeightAt(placed.x, placed.z);
    return placed;
}

NavCell* NavMesh::FindCellAt(const SteerVector& point) {
    NavCell* nearest = nullptr;
    float bestExit = kFarAway;
    const NavVector2 ground(point.x, point.z);
    for (NavCell* cell : m_cells) {
        // Height is compared with the cell's centre, not its plane, and the first match in list
        // order wins even if a later cell is closer.
        if (cell->ContainsPointXZ(ground) && std::fabs(cell->GetCentre().y - point.y) < 500.0f)
            return cell;
        float distance = 0.0f;
        if (ExitDistance(*cell, point, distance) && distance < bestExit) {
            nearest = cell;
            bestExit = distance;
        }
    }
    return nearest;
}

// Unlike FindCellAt it has no nearest-exit fallback, so a null result tells the caller that no
// cell lies under the point.
NavCell* NavMesh::FindCellUnder(const SteerVector& point) {
    const NavVector2 ground(point.x, point.z);
    for (NavCell* cell : m_cells) {
        if (cell->ContainsPointXZ(ground) && std::fabs(cell->GetCentre().y - point.y) < 500.0f)
            return cell;
    }
    return nullptr;
}

// Walks the motion cell by cell: its start advances to each crossing, and its end changes only
// when a wall is hit. The goal is both input and output. Without a start cell it is left untouched
// and the end cell becomes null.
void NavMesh::MoveAlongMesh(const SteerVector& start, NavCell* startCell, SteerVector& goal, NavCell** endCell) {
    NavCell* cell = startCell;
    if (!cell) {
        if (endCell)
            *endCell = nullptr;
        return;
    }
    NavLine2D motion(NavVector2(start.x, start.z), NavVector2(goal.x, goal.z));
    NavCellSegmentClass last = kNavNoRelation;
    bool classified = false;
    // Degenerate geometry may never reach a cell the motion ends in.
    const int maxSteps = 4 * GetCellCount() + 4;
    for (int step = 0; step < maxSteps; ++step) {
        if ((classified && last == kNavEndsInside) || motion.GetStart() == motion.GetEnd())
            break;
        NavCell* neighbour = nullptr;
        int side = -1;
        NavVector2 crossing;
        last = cell->ClassifySegment(motion, &neighbour, &side, &crossing);
        classified = true;
        if (last == kNavLeaves) {
            // The start moves up to the border before the link is looked at, so a slide along a
            // wall applies only to the part of the motion not yet travelled.
            motion.SetStart(crossing);
            if (neighbour) {
                cell = neighbour;
                continue;
            }
            cell->SlideAlongSide(side, motion);
            // A slide from (0, 0) to (10, 0) is cut to end at (9, 0), short of where the
            // projection put it. The next step then classifies the shortened motion in the same
            // cell.
            motion.SetEnd(motion.GetStart() + (motion.GetEnd() - motion.GetStart()) * 0.9f);
        } else if (last == kNavNoRelation) {
            // No exit and no end inside can mean that the start lies outside this cell. Pulling it
            // in gives the next step a start from which the segment can be followed.
            NavVector2 clamped = motion.GetStart();
            cell->ClampIntoCell(clamped);
            motion.SetStart(clamped);
        }
    }
    // The motion's end is taken even when the step limit stopped the walk. Its height comes from
    // the last cell reached, so a motion of zero length still gets set onto the start cell's
    // plane.
    goal.x = motion.GetEnd().x;
    goal.z = motion.GetEnd().y;
    goal.y = cell->GetPlane().HeightAt(goal.x, goal.z);
    if (endCell)
        *endCell = cell;
}

bool NavMesh::HasClearPath(NavCell* startCell, const SteerVector& start, NavCell* goalCell, const SteerVector& goal) {
    const NavLine2D segment(NavVector2(start.x, start.z), NavVector2(goal.x, goal.z));
    NavCell* cell = startCell;
    NavCellSegmentClass last = kNavNoRelation;
    // Each crossing enters another cell; more crossings than cells would walk in a circle.
    int steps = 0;
    while (cell && cell != goalCell && steps++ <= GetCellCount()) {
        NavCell* neighbour = nullptr;
        // The whole segment is tested again in each cell instead of being cut at the crossings.
        // Going straight, the goal lies on the inner side of the edge just crossed, so that edge
        // is not taken as an exit again. The crossing is not needed, hence the null.
        last = cell->ClassifySegment(segment, &neighbour, nullptr, nullptr);
        if (last != kNavLeaves)
            break;
        if (!neighbour)
            return false;
        cell = neighbour;
    }
    // Ending inside a cell other than the goal cell also counts as clear, because no wall was met
    // on the way. A walk stopped by the step limit still has kNavLeaves as its last result and
    // fails unless it stands in the goal cell.
    return cell == goalCell || last == kNavEndsInside;
}

} // namespace QL
