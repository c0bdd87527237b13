#pragma once

#include "Game/AI/Obstacles/FramedShape.h"

#include <vector>

namespace QL {

// A box of width, height and depth along side, up and forward, centred on the position. Its path test runs
// over six rectangle faces built at the first test; boxes do not move.
class BoxShape : public FramedShape {
public:
    BoxShape();
    ~BoxShape() override;

    void FindPathIntersection(const SteeringAgent& agent, AvoidanceHit& hit) override;
    // Front, back, right, left, top, bottom; each faces out of the box.
    virtual void BuildFaces();

    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }
    float GetDepth() const { return m_fDepth; }
    void SetSize(float width, float height, float depth) {
        m_fWidth = width;
        m_fHeight = height;
        m_fDepth = depth;
    }
    // Owned; RectShape objects.
    const std::vector<ObstacleShape*>& GetFaces() const { return m_faces; }

private:
    float m_fWidth = 1.0f;
    float m_fHeight = 1.0f;
    float m_fDepth = 1.0f;
    std::vector<ObstacleShape*> m_faces;
};

} // namespace QL
