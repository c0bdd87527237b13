#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>

// Angles at this interface are degrees. An Euler vector is (heading, pitch, roll): heading about z, pitch
// about y, roll about x, each turning counter-clockwise seen from the tip of its axis, applied as
// R = Rz(heading) * Ry(pitch) * Rx(roll). At (0, 0, 0) an object's direction (first column) is +x and a
// character faces -y; a heading of 90 turns the direction to +y and the facing to +x.
class VisMath_cl {
public:
    static constexpr float kPi = 3.14159265358979f;

    static float DegToRad(float degrees) { return degrees * (kPi / 180.0f); }
    static float RadToDeg(float radians) { return radians * (180.0f / kPi); }

    static VisMatrix3x3_cl EulerToMatrix(const VisVector_cl& euler);
    // Heading and roll in (-180, 180], pitch in [-90, 90]. At a pitch of +-90 heading and roll turn about
    // the same axis; the roll is then 0 and the heading carries the whole turn.
    static VisVector_cl MatrixToEuler(const VisMatrix3x3_cl& rotation);

    // Turns the rotation so that its direction (first column) points from the position to the target, with
    // no roll. Looking straight up or down, the second column is +y. When position and target coincide the
    // rotation is left as it was.
    static void MatrixLookAt(const VisVector_cl& position, const VisVector_cl& target, VisMatrix3x3_cl& rotation);

    // The angle between two directions in degrees, 0 .. 180; 90 when either has no length.
    static float AngleBetweenVectors(const VisVector_cl& a, const VisVector_cl& b);
};

namespace Vision {
// All members are static; the object lets callers write Vision::Math.EulerToMatrix(...).
extern VisMath_cl Math;
} // namespace Vision
