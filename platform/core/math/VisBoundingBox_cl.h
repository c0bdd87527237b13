#pragma once

#include <platform/core/math/VisVector_cl.h>

// An axis-aligned box in centimetres given by its minimum and maximum corners. A default box is invalid
// (empty) until a point is added or corners are set with the minimum at or below the maximum on every axis.
class VisBoundingBox_cl {
public:
    VisVector_cl m_vMin{1.0f, 1.0f, 1.0f};
    VisVector_cl m_vMax{-1.0f, -1.0f, -1.0f};

    VisBoundingBox_cl() = default;
    VisBoundingBox_cl(const VisVector_cl& vMin, const VisVector_cl& vMax) : m_vMin(vMin), m_vMax(vMax) {}

    void Set(const VisVector_cl& vMin, const VisVector_cl& vMax) {
        m_vMin = vMin;
        m_vMax = vMax;
    }
    void Reset() { *this = VisBoundingBox_cl(); }
    void AddPoint(const VisVector_cl& p);

    bool IsValid() const { return m_vMin.x <= m_vMax.x && m_vMin.y <= m_vMax.y && m_vMin.z <= m_vMax.z; }
    VisVector_cl GetCenter() const { return (m_vMin + m_vMax) * 0.5f; }
    const VisVector_cl& GetMin() const { return m_vMin; }
    const VisVector_cl& GetMax() const { return m_vMax; }
};
