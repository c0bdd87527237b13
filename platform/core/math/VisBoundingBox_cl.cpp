/*
 * Grows an axis-aligned box to cover each added point.
 */
#include <platform/core/math/VisBoundingBox_cl.h>

#include <algorithm>

void VisBoundingBox_cl::AddPoint(const VisVector_cl& p) {
    // The first point becomes both corners, so the placeholder corners of an empty box never
    // count.
    if (!IsValid()) {
        m_vMin = VisVector_cl(p.x, p.y, p.z);
        m_vMax = m_vMin;
        return;
    }
    m_vMin.Set(std::min(m_vMin.x, p.x), std::min(m_vMin.y, p.y), std::min(m_vMin.z, p.z));
    m_vMax.Set(std::max(m_vMax.x, p.x), std::max(m_vMax.y, p.y), std::max(m_vMax.z, p.z));
}
