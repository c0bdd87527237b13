#pragma once

#include "Game/AI/Obstacles/ObstacleShape.h"

namespace QL {

// A shape with its own local frame: side, up, forward and position.
class FramedShape : public ObstacleShape {
public:
    FramedShape();

    SteerVector SteerToAvoid(const SteeringAgent& agent, float time) override;
    int GetSeenFrom() const override;
    void SetSeenFrom(int seenFrom) override;

    // Stores the four vectors as given.
    virtual void SetFrame(const SteerVector& side, const SteerVector& forward, const SteerVector& up,
                          const SteerVector& position);
    void SetPosition(const SteerVector& position) { m_position = position; }

    const SteerVector& GetSide() const { return m_side; }
    const SteerVector& GetUp() const { return m_up; }
    const SteerVector& GetForward() const { return m_forward; }
    const SteerVector& GetPosition() const { return m_position; }

    // Components along side, up and forward, and back.
    SteerVector ToLocalDirection(const SteerVector& direction) const;
    SteerVector ToWorldDirection(const SteerVector& direction) const;
    SteerVector ToLocalPoint(const SteerVector& point) const;
    SteerVector ToWorldPoint(const SteerVector& point) const;

private:
    int m_seenFrom = kSeenFromOutside;
    SteerVector m_side;
    SteerVector m_up;
    SteerVector m_forward;
    SteerVector m_position;
};

} // namespace QL
