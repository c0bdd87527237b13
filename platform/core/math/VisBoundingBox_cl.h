#pragma once

#include <platform/core/math/VisVector_cl.h>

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
};
