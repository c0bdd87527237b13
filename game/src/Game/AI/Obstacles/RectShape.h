#pragma once

#include "Game/AI/Obstacles/PlaneShape.h"

namespace QL {

// A rectangle of the plane, width along side and height along up, centred on the position.
class RectShape : public PlaneShape {
public:
    RectShape();

    bool ContainsLocalPoint(const SteerVector& point, float margin) const override;

    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }
    void SetSize(float width, float height) {
        m_fWidth = width;
        m_fHeight = height;
    }

private:
    float m_fWidth = 1.0f;
    float m_fHeight = 1.0f;
};

} // namespace QL
