/*
 * Tests an agent's path against a box by testing its six rectangular faces and keeping the nearest
 * hit. The faces are built on the first test from the box's frame and size, which must therefore
 * be set before it.
 */
#include "Game/AI/Obstacles/BoxShape.h"

#include "Game/AI/Obstacles/AvoidanceHit.h"
#include "Game/AI/Obstacles/RectShape.h"

namespace QL {

BoxShape::BoxShape() { SetKind(kObstacleBox); }

BoxShape::~BoxShape() {
    for (ObstacleShape* face : m_faces)
        delete face;
}

// Appends to m_faces without clearing it, so it must run on an empty list, as FindPathIntersection
// ensures.
void BoxShape::BuildFaces() {
    const SteerVector side = GetSide(), up = GetUp(), forward = GetForward(), position = GetPosition();
    const SteerVector w = side * (m_fWidth / 2.0f);
    const SteerVector h = up * (m_fHeight / 2.0f);
    const SteerVector d = forward * (m_fDepth / 2.0f);
    struct Face {
        SteerVector side, up, forward, position;
        float width, height;
    };
    // Each face sits half a dimension from the centre: with width 4 the right face is at position
    // + side * 2. Its own side runs along the box's depth, so its width is m_fDepth.
    const Face faces[] = {
        {side, up, forward, position + d, m_fWidth, m_fHeight},
        {-side, up, -forward, position - d, m_fWidth, m_fHeight},
        {-forward, up, side, position + w, m_fDepth, m_fHeight},
        {forward, up, -side, position - w, m_fDepth, m_fHeight},
        {side, -forward, up, position + h, m_fWidth, m_fDepth},
        {side, forward, -up, position - h, m_fWidth, m_fDepth},
    };
    for (const Face& f : faces) {
        RectShape* rect = new RectShape();
        rect->SetFrame(f.side, f.forward, f.up, f.position);
        rect->SetSize(f.width, f.height);
        rect->SetSeenFrom(GetSeenFrom());
        m_faces.push_back(rect);
    }
}

void BoxShape::FindPathIntersection(const SteeringAgent& agent, AvoidanceHit& hit) {
    // FindFirstHit would otherwise keep an old hit that is nearer than the new ones.
    hit.m_bHit = false;
    if (m_faces.empty())
        BuildFaces();
    else
        for (ObstacleShape* face : m_faces)
            face->SetSeenFrom(GetSeenFrom());
    AvoidanceHit scratch;
    scratch.Clear();
    FindFirstHit(agent, m_faces, hit, scratch);
    if (!hit.m_bHit)
        return;
    // The hit is reported for the box and not for one of its internal faces.
    hit.m_pShape = this;
    // The hint points from the centre through the hit point for an agent outside, and back towards
    // the centre for one inside.
    hit.m_steerHint = (hit.m_surfacePoint - GetPosition()).Normalised() * (hit.m_bAgentOutside ? 1.0f : -1.0f);
}

} // namespace QL
