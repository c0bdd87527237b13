/*
 * Keeps a local frame for obstacle shapes and converts points and directions between it and
 * navigation space. Avoidance starts from the subclass's FindPathIntersection, whose hit record
 * then turns itself into a force.
 */
#include "Game/AI/Obstacles/FramedShape.h"

#include "Game/AI/Obstacles/AvoidanceHit.h"

namespace QL {

FramedShape::FramedShape() : m_side(1, 0, 0), m_up(0, 1, 0), m_forward(0, 0, 1) {}

SteerVector FramedShape::SteerToAvoid(const SteeringAgent& agent, float time) {
    AvoidanceHit hit;
    // The plane and sphere tests fill the remaining fields only on a hit, so a miss relies on
    // this.
    hit.Clear();
    FindPathIntersection(agent, hit);
    return hit.ToSteeringForce(agent, time);
}

int FramedShape::GetSeenFrom() const { return m_seenFrom; }

void FramedShape::SetSeenFrom(int seenFrom) { m_seenFrom = seenFrom; }

void FramedShape::SetFrame(const SteerVector& side, const SteerVector& forward, const SteerVector& up,
                           const SteerVector& position) {
    m_side = side;
    m_forward = forward;
    m_up = up;
    m_position = position;
}

SteerVector FramedShape::ToLocalDirection(const SteerVector& d) const {
    // Undoes ToWorldDirection only while the axes are perpendicular and of unit length; SetFrame
    // does not normalise them.
    return SteerVector(d.Dot(m_side), d.Dot(m_up), d.Dot(m_forward));
}

SteerVector FramedShape::ToWorldDirection(const SteerVector& d) const {
    return m_side * d.x + m_up * d.y + m_forward * d.z;
}

SteerVector FramedShape::ToLocalPoint(const SteerVector& p) const { return ToLocalDirection(p - m_position); }

SteerVector FramedShape::ToWorldPoint(const SteerVector& p) const { return m_position + ToWorldDirection(p); }

} // namespace QL
