/*
 * Gives a 2D segment an inner and an outer side and finds where two segments meet. The setters
 * only mark the normal as stale; GetNormal rebuilds it on demand, which is why the distance and
 * classification calls are not const. Intersect works from the end points alone and needs no
 * normal.
 */
#include "Game/AI/Navigation/NavLine2D.h"

namespace QL {

void NavLine2D::SetStart(const NavVector2& start) {
    m_start = start;
    m_bNormalComputed = false;
}

void NavLine2D::SetEnd(const NavVector2& end) {
    m_end = end;
    m_bNormalComputed = false;
}

void NavLine2D::SetPoints(const NavVector2& start, const NavVector2& end) {
    m_start = start;
    m_end = end;
    m_bNormalComputed = false;
}

void NavLine2D::ComputeNormal() {
    NavVector2 direction = m_end - m_start;
    direction.Normalize();
    // A line from (0, 0) to (2, 0) gets the normal (0, -1), so its inside is where y is negative.
    m_normal = NavVector2(direction.y, -direction.x);
    m_bNormalComputed = true;
}

const NavVector2& NavLine2D::GetNormal() {
    if (!m_bNormalComputed)
        ComputeNormal();
    return m_normal;
}

float NavLine2D::SignedDistance(const NavVector2& point) { return GetNormal().Dot(point - m_start); }

NavPointClass NavLine2D::ClassifyPoint(const NavVector2& point) {
    const float distance = SignedDistance(point);
    if (distance > 0.0f)
        return kNavInside;
    if (distance < 0.0f)
        return kNavOutside;
    return kNavOnLine;
}

NavSegmentClass NavLine2D::Intersect(const NavLine2D& other, NavVector2* crossing) const {
    const NavVector2& a = m_start;
    const NavVector2& b = m_end;
    const NavVector2& c = other.m_start;
    const NavVector2& e = other.m_end;
    const float den = (e.y - c.y) * (b.x - a.x) - (e.x - c.x) * (b.y - a.y);
    const float uaNumerator = (e.x - c.x) * (a.y - c.y) - (e.y - c.y) * (a.x - c.x);
    const float ubNumerator = (b.x - a.x) * (a.y - c.y) - (b.y - a.y) * (a.x - c.x);
    if (den == 0.0f)
        return uaNumerator != 0.0f ? kNavParallel : kNavCollinear;
    // ua and ub run from 0 to 1 along this segment and the other. For (0, 0)-(4, 0) against (1,
    // -1)-(1, 1), den is 8, ua 0.25 and ub 0.5, so they cross at (1, 0).
    const float ua = uaNumerator / den;
    const float ub = ubNumerator / den;
    // Written even when the point lies beyond either segment; the returned class tells the caller
    // whether it is usable.
    if (crossing)
        *crossing = a + (b - a) * ua;
    const bool onThis = ua >= 0.0f && ua <= 1.0f;
    const bool onOther = ub >= 0.0f && ub <= 1.0f;
    if (onThis && onOther)
        return kNavSegmentsCross;
    if (onOther)
        return kNavCrossesOther;
    if (onThis)
        return kNavOtherCrossesThis;
    return kNavLinesCross;
}

} // namespace QL
