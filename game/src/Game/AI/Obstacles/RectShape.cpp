/*
 * Limits the plane test to a rectangle widened on each side by the margin, edges included.
 */
#include "Game/AI/Obstacles/RectShape.h"

#include <cmath>

namespace QL {

RectShape::RectShape() { SetKind(kObstacleRect); }

bool RectShape::ContainsLocalPoint(const SteerVector& p, float margin) const {
    return std::fabs(p.x) <= m_fWidth / 2.0f + margin && std::fabs(p.y) <= m_fHeight / 2.0f + margin;
}

} // namespace QL
