#pragma once

#include "Game/AI/Navigation/NavVector2.h"

namespace QL {

// Where a point lies against a side.
enum NavPointClass {
    kNavInside = 0,
    kNavOnLine = 1,
    kNavOutside = 2,
};

// How two segments meet (NavLine2D::Intersect).
enum NavSegmentClass {
    kNavCollinear = 0,
    kNavLinesCross = 1,
    kNavSegmentsCross = 2,
    kNavCrossesOther = 3,
    kNavOtherCrossesThis = 4,
    kNavParallel = 5,
};

// A segment in the navigation ground plane with its unit normal, computed on first use. Points on the normal's
// side are inside.
class NavLine2D {
public:
    NavLine2D() = default;
    NavLine2D(const NavVector2& start, const NavVector2& end) : m_start(start), m_end(end) {}

    const NavVector2& GetStart() const { return m_start; }
    const NavVector2& GetEnd() const { return m_end; }
    // Changing an end point drops the normal.
    void SetStart(const NavVector2& start);
    void SetEnd(const NavVector2& end);
    void SetPoints(const NavVector2& start, const NavVector2& end);

    // normalise(end - start) turned to (y, -x).
    void ComputeNormal();
    const NavVector2& GetNormal();
    bool HasNormal() const { return m_bNormalComputed; }
    float SignedDistance(const NavVector2& point);
    // Exactly: no tolerance.
    NavPointClass ClassifyPoint(const NavVector2& point);
    // The crossing point is written unless the lines are parallel or collinear.
    NavSegmentClass Intersect(const NavLine2D& other, NavVector2* crossing) const;

private:
    NavVector2 m_start;
    NavVector2 m_end;
    NavVector2 m_normal;
    bool m_bNormalComputed = false;
};

} // namespace QL
