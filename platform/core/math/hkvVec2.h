#pragma once

// A point or size on the screen, in pixels.
struct hkvVec2 {
    float x = 0.0f;
    float y = 0.0f;

    hkvVec2() = default;
    hkvVec2(float fX, float fY) : x(fX), y(fY) {}
};

// A screen rectangle from its smaller to its larger corner.
struct VRectanglef {
    hkvVec2 m_vMin;
    hkvVec2 m_vMax;

    VRectanglef() = default;
    VRectanglef(float fX1, float fY1, float fX2, float fY2) : m_vMin(fX1, fY1), m_vMax(fX2, fY2) {}
    float GetSizeX() const { return m_vMax.x - m_vMin.x; }
    float GetSizeY() const { return m_vMax.y - m_vMin.y; }
};
