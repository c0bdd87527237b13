#pragma once

#include "Game/AI/Navigation/NavLine2D.h"
#include "Game/AI/Navigation/NavPlane.h"
#include "Game/AI/Steering/SteerVector.h"

namespace QL {

// How a motion segment relates to a cell (NavCell::ClassifySegment).
enum NavCellSegmentClass {
    kNavNoRelation = 0,
    kNavEndsInside = 1,
    kNavLeaves = 2,
};

// A triangle of a navigation mesh, in navigation space (x, height, z). Side k runs from vertex k to vertex k+1 in
// the ground plane, with the cell on its inner side; a side without a link is a wall.
class NavCell {
public:
    NavCell(const SteerVector& a, const SteerVector& b, const SteerVector& c, int index);

    // The sides (normals dropped), the plane and the centre from the vertices.
    void ComputeDerivedData();

    // Links this cell to the requester across the edge (a, b) when it has that edge; an edge already linked is a
    // link error, and the requester wins.
    bool AcceptLink(const SteerVector& a, const SteerVector& b, NavCell* requester);

    // Points on a side count as inside.
    bool ContainsPointXZ(const NavVector2& point);
    NavCellSegmentClass ClassifySegment(const NavLine2D& segment, NavCell** neighbour, int* side, NavVector2* crossing);
    // Moves a point outside the cell to 0.9 of the way from the centre to the border; true when moved.
    bool ClampIntoCell(NavVector2& point);
    bool ClampIntoCell(SteerVector& point);
    // Pushes a point at or beyond the side at least 0.001 inside it; true when moved.
    bool PushInsideSide(int side, NavVector2& point);
    bool PushInsideSide(int side, SteerVector& point);
    // The motion's end slides along the side and its start is clamped into the cell.
    void SlideAlongSide(int side, NavLine2D& motion);

    const SteerVector& GetVertex(int k) const { return m_vertices[k]; }
    const SteerVector& GetCentre() const { return m_centre; }
    const NavPlane& GetPlane() const { return m_plane; }
    NavLine2D& GetSide(int k) { return m_sides[k]; }
    NavCell* GetLink(int k) const { return m_links[k]; }
    void SetLink(int k, NavCell* cell) { m_links[k] = cell; }
    NavCell* GetLinkErrorCell() const { return m_pLinkError; }
    void SetLinkErrorCell(NavCell* cell) { m_pLinkError = cell; }
    int GetIndex() const { return m_iIndex; }
    void SetIndex(int index) { m_iIndex = index; }
    bool HasEmptyLink() const { return !m_links[0] || !m_links[1] || !m_links[2]; }
    NavVector2 GetCentreXZ() const { return NavVector2(m_centre.x, m_centre.z); }

private:
    SteerVector m_vertices[3];
    SteerVector m_centre;
    NavPlane m_plane;
    NavLine2D m_sides[3];
    NavCell* m_links[3] = {nullptr, nullptr, nullptr};
    NavCell* m_pLinkError = nullptr;
    int m_iIndex;
};

// The latest link conflict of any mesh, "" when none happened.
const char* GetNavLinkErrorText();
void ClearNavLinkErrorText();

} // namespace QL
