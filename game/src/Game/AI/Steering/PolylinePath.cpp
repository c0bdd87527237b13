/*
 * Keeps a polyline with precomputed segment lengths and directions, and converts between points in
 * space and distances along it. The nearest-point queries try each segment through
 * SegmentDistance, which leaves its projection and nearest point in members, so a caller copies
 * them before the next segment overwrites them. Because of these shared members, such queries on
 * one path must not run at the same time.
 */
#include "Game/AI/Steering/PolylinePath.h"

#include <platform/core/math/VisVector_cl.h>

#include <cfloat>
#include <cmath>

namespace QL {

PolylinePath::PolylinePath() = default;

PolylinePath::~PolylinePath() = default;

void PolylinePath::SetPoints(const std::vector<VisVector_cl>& points, float radius, bool cyclic) {
    ++m_uiRevision;
    m_fRadius = radius;
    m_bCyclic = cyclic;
    const unsigned int given = static_cast<unsigned int>(points.size());
    // The extra point lets the closing segment be handled like the others: 4 given points make 5
    // stored points and 4 segments.
    m_uiPointCount = given + (cyclic && given > 0 ? 1 : 0);
    m_fTotalLength = 0.0f;
    m_points.assign(m_uiPointCount, kSteerZero);
    m_lengths.assign(m_uiPointCount, 0.0f);
    m_directions.assign(m_uiPointCount, kSteerZero);
    for (unsigned int i = 0; i < m_uiPointCount; ++i) {
        const VisVector_cl& p = points[i < given ? i : 0];
        m_points[i] = SteerVector(p.x, p.y, p.z);
        if (i == 0)
            continue;
        const SteerVector step = m_points[i] - m_points[i - 1];
        m_lengths[i] = step.Length();
        // A repeated point makes a segment of length 0 without a direction.
        m_directions[i] = m_lengths[i] > 0.0f ? step * (1.0f / m_lengths[i]) : kSteerZero;
        m_fTotalLength += m_lengths[i];
    }
}

float PolylinePath::SegmentDistance(const SteerVector& point, unsigned int segment) {
    const SteerVector& start = m_points[segment - 1];
    m_fSegmentLength = m_lengths[segment];
    // The offset along the unit direction, clamped to the segment below. On a segment from (0, 0,
    // 0) to (10, 0, 0), point (4, 0, 3) projects to 4 and is 3 away; a point at x = -2 is held at
    // the start.
    m_fSegmentProjection = m_directions[segment].Dot(point - start);
    if (m_fSegmentProjection < 0.0f) {
        m_segmentNearest = start;
        m_fSegmentProjection = 0.0f;
    } else if (m_fSegmentProjection > m_fSegmentLength) {
        m_segmentNearest = m_points[segment];
        m_fSegmentProjection = m_fSegmentLength;
    } else {
        m_segmentNearest = start + m_directions[segment] * m_fSegmentProjection;
    }
    return (point - m_segmentNearest).Length();
}

SteerVector PolylinePath::PointToPath(const SteerVector& point, SteerVector& tangent, float& outside) {
    tangent = kSteerZero;
    outside = 0.0f;
    if (m_uiPointCount < 2)
        return kSteerZero;
    float best = FLT_MAX;
    SteerVector onPath;
    for (unsigned int i = 1; i < m_uiPointCount; ++i) {
        const float distance = SegmentDistance(point, i);
        // Strictly less, so on a tie, as at a shared corner, the earlier segment gives the
        // tangent.
        if (distance < best) {
            best = distance;
            onPath = m_segmentNearest;
            tangent = m_directions[i];
        }
    }
    outside = (onPath - point).Length() - m_fRadius;
    return onPath;
}

float PolylinePath::PointToDistance(const SteerVector& point) {
    if (m_uiPointCount < 2)
        return 0.0f;
    float best = FLT_MAX;
    float result = 0.0f;
    float before = 0.0f;
    for (unsigned int i = 1; i < m_uiPointCount; ++i) {
        const float distance = SegmentDistance(point, i);
        if (distance < best) {
            best = distance;
            // With lengths 10 and 5, a projection of 2 on the second segment gives 12.
            result = before + m_fSegmentProjection;
        }
        before += m_lengths[i];
    }
    return result;
}

SteerVector PolylinePath::DistanceToPoint(float distance) {
    if (m_uiPointCount < 2)
        return kSteerZero;
    // All points coincide here; fmod by a zero length would give NaN.
    if (m_fTotalLength <= 0.0f)
        return m_points[0];
    float d = distance;
    if (m_bCyclic) {
        d = std::fmod(d, m_fTotalLength);
        // fmod keeps the sign of its first argument: -3 on a length of 20 stays -3 and becomes 17
        // here.
        if (d < 0.0f)
            d += m_fTotalLength;
    } else {
        if (d < 0.0f)
            return m_points[0];
        if (d > m_fTotalLength)
            return m_points[m_uiPointCount - 1];
    }
    for (unsigned int i = 1; i < m_uiPointCount; ++i) {
        if (d <= m_lengths[i]) {
            // A repeated point reached with d = 0 would otherwise divide 0 by 0.
            if (m_lengths[i] <= 0.0f)
                return m_points[i];
            return m_points[i - 1] + (m_points[i] - m_points[i - 1]) * (d / m_lengths[i]);
        }
        d -= m_lengths[i];
    }
    // Rounding left a little over at the end of the walk.
    return m_points[m_uiPointCount - 1];
}

int PolylinePath::NearestSegment(const SteerVector& point) {
    if (m_uiPointCount < 2)
        return 0;
    float best = FLT_MAX;
    int nearest = 0;
    for (unsigned int i = 1; i < m_uiPointCount; ++i) {
        const float distance = SegmentDistance(point, i);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

// Judged by the nearest segment, not by closeness to the end point. A path of fewer than two
// points counts as ended in both directions.
bool PolylinePath::IsAtEnd(const SteerVector& point, int direction) {
    const int segment = NearestSegment(point);
    if (direction < 0)
        return segment < 2;
    if (direction > 0)
        return segment >= static_cast<int>(m_uiPointCount) - 1;
    return false;
}

} // namespace QL
