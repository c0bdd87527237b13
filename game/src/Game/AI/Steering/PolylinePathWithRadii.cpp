/*
 * Gives a polyline path one radius per point and measures the outside distance with that of the
 * nearest segment. The radii carry the revision of the points they were set for, so a rebuild
 * through the base class makes them stale and the path's single radius takes over.
 */
#include "Game/AI/Steering/PolylinePathWithRadii.h"

#include <platform/core/math/VisVector_cl.h>

#include <cfloat>
#include <cstddef>

namespace QL {

void PolylinePathWithRadii::SetPoints(const std::vector<VisVector_cl>& points, const std::vector<float>& radii,
                                      bool cyclic) {
    // The points go first: SetRadii sizes its list by their count and stamps it with their new
    // revision.
    PolylinePath::SetPoints(points, radii.empty() ? 0.0f : radii[0], cyclic);
    SetRadii(radii);
}

void PolylinePathWithRadii::SetRadii(const std::vector<float>& radii) {
    const float first = radii.empty() ? GetRadius() : radii[0];
    m_radii.assign(GetPointCount(), first);
    m_uiRadiiRevision = GetRevision();
    // Radii 2 and 3 on four stored points become 2, 3, 2, 2; surplus radii are ignored.
    for (std::size_t i = 0; i < m_radii.size() && i < radii.size(); ++i)
        m_radii[i] = radii[i];
}

SteerVector PolylinePathWithRadii::PointToPath(const SteerVector& point, SteerVector& tangent, float& outside) {
    tangent = kSteerZero;
    outside = 0.0f;
    const unsigned int count = GetPointCount();
    if (count < 2)
        return kSteerZero;
    float best = FLT_MAX;
    SteerVector onPath;
    const bool ownRadii = m_uiRadiiRevision == GetRevision() && m_radii.size() == count;
    float radius = 0.0f;
    for (unsigned int i = 1; i < count; ++i) {
        const float distance = SegmentDistance(point, i);
        if (distance < best) {
            best = distance;
            onPath = GetSegmentNearest();
            tangent = GetDirections()[i];
            radius = ownRadii ? m_radii[i] : GetRadius();
        }
    }
    outside = (onPath - point).Length() - radius;
    return onPath;
}

} // namespace QL
