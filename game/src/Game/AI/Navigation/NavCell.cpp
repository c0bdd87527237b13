/*
 * Answers ground-plane questions about one triangle: whether a point is inside, where a segment
 * leaves, and how to bring a point or a motion back in. ClassifySegment is the core; the clamp
 * runs it from the centre, and the slide combines that clamp with a push off the wall. These tests
 * ignore height and rely on side normals that face inward, so the winding of the vertices matters.
 * Linking has two halves: AcceptLink sets this cell's link and the requester must set its own.
 */
#include "Game/AI/Navigation/NavCell.h"

#include <cmath>
#include <cstdio>

namespace QL {

namespace {

// Large enough for one full line of the text.
char g_linkErrorText[256] = "";

// Navigation z becomes the 2D y, which is why results are copied back with point.z = ground.y.
NavVector2 Ground(const SteerVector& v) { return NavVector2(v.x, v.z); }

} // namespace

const char* GetNavLinkErrorText() { return g_linkErrorText; }

void ClearNavLinkErrorText() { g_linkErrorText[0] = '\0'; }

NavCell::NavCell(const SteerVector& a, const SteerVector& b, const SteerVector& c, int index) : m_iIndex(index) {
    m_vertices[0] = a;
    m_vertices[1] = b;
    m_vertices[2] = c;
    ComputeDerivedData();
}

void NavCell::ComputeDerivedData() {
    for (int k = 0; k < 3; ++k)
        m_sides[k].SetPoints(Ground(m_vertices[k]), Ground(m_vertices[(k + 1) % 3]));
    m_plane = NavPlane::FromTriangle(m_vertices[0], m_vertices[1], m_vertices[2]);
    m_centre = (m_vertices[0] + m_vertices[1] + m_vertices[2]) / 3.0f;
}

// Vertices are compared exactly and in either direction: vertices 2 and 0, in whichever order,
// give side 2.
bool NavCell::AcceptLink(const SteerVector& a, const SteerVector& b, NavCell* requester) {
    int side = -1;
    if (a == m_vertices[0]) {
        if (b == m_vertices[1])
            side = 0;
        else if (b == m_vertices[2])
            side = 2;
    } else if (a == m_vertices[1]) {
        if (b == m_vertices[0])
            side = 0;
        else if (b == m_vertices[2])
            side = 1;
    } else if (a == m_vertices[2]) {
        if (b == m_vertices[0])
            side = 2;
        else if (b == m_vertices[1])
            side = 1;
    }
    if (side < 0)
        return false;
    if (m_links[side]) {
        m_pLinkError = requester;
        const SteerVector& v = m_vertices[side];
        std::snprintf(g_linkErrorText, sizeof(g_linkErrorText),
                      "LinkError: %d -> %d Already Linked with %d at Vertex: %6.2f , %6.2f , %6.2f\n",
                      requester ? requester->GetIndex() : -1, m_iIndex, m_links[side]->GetIndex(),
                      static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
    }
    m_links[side] = requester;
    return true;
}

bool NavCell::ContainsPointXZ(const NavVector2& point) {
    for (NavLine2D& side : m_sides) {
        if (side.ClassifyPoint(point) == kNavOutside)
            return false;
    }
    return true;
}

NavCellSegmentClass NavCell::ClassifySegment(const NavLine2D& segment, NavCell** neighbour, int* side,
                                             NavVector2* crossing) {
    int insideCount = 0;
    for (int k = 0; k < 3; ++k) {
        // An end exactly on a side is not counted as inside; it goes on to the crossing test and
        // can be reported as leaving there.
        if (m_sides[k].ClassifyPoint(segment.GetEnd()) == kNavInside) {
            ++insideCount;
            continue;
        }
        // A segment that starts strictly outside this side cannot leave the cell through it.
        if (m_sides[k].ClassifyPoint(segment.GetStart()) == kNavOutside)
            continue;
        const NavSegmentClass meeting = segment.Intersect(m_sides[k], crossing);
        if (meeting == kNavSegmentsCross || meeting == kNavCrossesOther) {
            if (neighbour)
                *neighbour = m_links[k];
            if (side)
                *side = k;
            return kNavLeaves;
        }
    }
    return insideCount == 3 ? kNavEndsInside : kNavNoRelation;
}

bool NavCell::ClampIntoCell(NavVector2& point) {
    const NavVector2 centre = GetCentreXZ();
    NavVector2 crossing;
    switch (ClassifySegment(NavLine2D(centre, point), nullptr, nullptr, &crossing)) {
    case kNavLeaves:
        // With the centre at (0, 0) and the crossing at (10, 0) the point lands at (9, 0). A point
        // lying on a side can be moved too, since it classifies as leaving.
        point = centre + (crossing - centre) * 0.9f;
        return true;
    case kNavEndsInside:
        return false;
    // Neither an exit nor an end inside was found, so the centre is the fallback.
    default:
        point = centre;
        return true;
    }
}

bool NavCell::ClampIntoCell(SteerVector& point) {
    NavVector2 ground(point.x, point.z);
    const bool moved = ClampIntoCell(ground);
    point.x = ground.x;
    point.z = ground.y;
    return moved;
}

bool NavCell::PushInsideSide(int side, NavVector2& point) {
    const float distance = m_sides[side].SignedDistance(point);
    if (distance > 0.001f)
        return false;
    // A distance of -2 gives a push of 2.001 and ends 0.001 inside; 0.0004 has its push raised to
    // 0.001 and ends at 0.0014.
    float push = distance <= 0.0f ? std::fabs(distance - 0.001f) : distance;
    if (push < 0.001f)
        push = 0.001f;
    point = point + m_sides[side].GetNormal() * push;
    return true;
}

bool NavCell::PushInsideSide(int side, SteerVector& point) {
    NavVector2 ground(point.x, point.z);
    const bool moved = PushInsideSide(side, ground);
    point.x = ground.x;
    point.z = ground.y;
    return moved;
}

void NavCell::SlideAlongSide(int side, NavLine2D& motion) {
    NavVector2 along = m_sides[side].GetEnd() - m_sides[side].GetStart();
    along.Normalize();
    NavVector2 start = motion.GetStart();
    const NavVector2 move = motion.GetEnd() - start;
    // Only the part of the move parallel to the side survives: along (1, 0), a move of (3, 4)
    // becomes (3, 0). The end is worked out before the start is clamped, so the slide is measured
    // from the original start.
    NavVector2 end = start + along * along.Dot(move);
    ClampIntoCell(start);
    PushInsideSide(side, end);
    motion.SetPoints(start, end);
}

} // namespace QL
