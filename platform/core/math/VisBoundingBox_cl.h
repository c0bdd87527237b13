#pragma once

#include <platform/core/math/VisVector_cl.h>

<<<<<<< HEAD
// An axis-aligned box given by its minimum and maximum corners. A default box is invalid (empty).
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
    // Invalid until it has a minimum corner at or below its maximum corner on every axis.
    bool IsValid() const { return m_vMin.x <= m_vMax.x && m_vMin.y <= m_vMax.y && m_vMin.z <= m_vMax.z; }
    VisVector_cl GetCenter() const { return (m_vMin + m_vMax) * 0.5f; }
=======
// Axis-aligned box in centimetres. A new box is empty (invalid) until a point is added.
class VisBoundingBox_cl {
public:
    VisBoundingBox_cl() = default;
    VisBoundingBox_cl(const VisVector_cl& min, const VisVector_cl& max) : m_min(min), m_max(max), m_bValid(true) {}

    void Reset() { *this = VisBoundingBox_cl(); }
    void AddPoint(const VisVector_cl& p);
    bool IsValid() const { return m_bValid; }

    const VisVector_cl& GetMin() const { return m_min; }
    const VisVector_cl& GetMax() const { return m_max; }

private:
    VisVector_cl m_min;
    VisVector_cl m_max;
    bool m_bValid = false;
>>>>>>> animation
};
