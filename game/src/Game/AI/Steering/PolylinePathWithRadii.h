#pragma once

#include "Game/AI/Steering/PolylinePath.h"

namespace QL {

// A pathway whose width changes: one radius per point. Segment i (ending at point i) has radius i.
class PolylinePathWithRadii : public PolylinePath {
public:
    // The outside distance is measured against the nearest segment's radius.
    SteerVector PointToPath(const SteerVector& point, SteerVector& tangent, float& outside) override;

    // The radii of a path rebuilt with one radius are dropped: every segment then has the path's radius.
    using PolylinePath::SetPoints;
    // SetPoints with the first radius as the path's own, then SetRadii.
    void SetPoints(const std::vector<VisVector_cl>& points, const std::vector<float>& radii, bool cyclic);
    // One radius per point; missing ones (a cyclic path's repeated first point among them) copy the first, and
    // without any the path's own radius is taken.
    void SetRadii(const std::vector<float>& radii);

    const std::vector<float>& GetRadii() const { return m_radii; }

private:
    std::vector<float> m_radii;
    unsigned int m_uiRadiiRevision = 0;
};

} // namespace QL
