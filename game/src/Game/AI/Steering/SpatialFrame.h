#pragma once

#include "Game/AI/Steering/SteerVector.h"

namespace QL {

// A local coordinate frame: three axes and an origin, with the conversions between the frame and world
// coordinates. Every frame in the system is left-handed. The conversions and rebuilds go through the object's
// own virtual accessors, so a class that overrides one changes them too. Copied by value; owns nothing.
class SpatialFrame {
public:
    // Zeroes the fields, then ResetFrame.
    SpatialFrame();
    virtual ~SpatialFrame();

    // The setters store the three floats and renormalise nothing.
    virtual SteerVector GetSide() const;
    virtual SteerVector SetSide(float x, float y, float z);
    virtual SteerVector GetUp() const;
    virtual SteerVector SetUp(float x, float y, float z);
    virtual SteerVector GetForward() const;
    virtual SteerVector SetForward(float x, float y, float z);
    virtual SteerVector GetPosition() const;
    virtual SteerVector SetPosition(float x, float y, float z);
    virtual bool IsRightHanded() const;
    // Forward (0, 0, 1), side its LocalSideOf, up (0, 1, 0), at the origin.
    virtual void ResetFrame();
    virtual SteerVector ToLocalDirection(const SteerVector& direction) const;
    virtual SteerVector ToLocalPoint(const SteerVector& point) const;
    virtual SteerVector ToWorldPoint(const SteerVector& point) const;
    virtual SteerVector ToWorldDirection(const SteerVector& direction) const;
    // The normalised cross product of up and forward (of forward and up when right-handed).
    virtual void RebuildSide();
    // The heading becomes the vector, then side and up are rebuilt; up is not normalised on its own.
    virtual void AlignToUnitForward(const SteerVector& forward);
    virtual void AlignToForwardAndUp(const SteerVector& forward, const SteerVector& up);
    // Normalised first (a zero vector collapses the frame).
    virtual void AlignToForward(const SteerVector& forward);
    virtual SteerVector LocalSideOf(const SteerVector& v) const;
    virtual SteerVector WorldSideOf(const SteerVector& v) const;

private:
    SteerVector m_side;
    SteerVector m_up;
    SteerVector m_forward;
    SteerVector m_position;
};

} // namespace QL
