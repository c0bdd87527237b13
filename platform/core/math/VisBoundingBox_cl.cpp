#include <platform/core/math/VisBoundingBox_cl.h>

#include <algorithm>

void VisBoundingBox_cl::AddPoint(const VisVector_cl& p) {
    if (!m_bValid) {
        m_min = VisVector_cl(p.x, p.y, p.z);
        m_max = m_min;
        m_bValid = true;
        return;
    }
    m_min.Set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
    m_max.Set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
}
