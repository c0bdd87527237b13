#pragma once

#include <platform/core/math/VisVector_cl.h>

// Ballistic throws: from a wish to put the ball at a point to the launch velocity of its physics actor. Positions
// are world coordinates in cm (z up, w not read), velocities cm/s, speeds km/h, times seconds; inside, distances are
// metres and g is -9.81 m/s². Pure functions: no state, no signals.
namespace QL {

// Elevation from the horizontal distance D in metres: D/2 degrees, at least 5 and at most 25. Writes x, y and z of
// the velocity (w stays) and the flight time. When the target lies on or above the line from the start at that
// elevation the flight time is 0 or not a number and the velocity is not finite: test "flight time > 0" first.
void ComputeThrowVelocity(const VisVector_cl& start, const VisVector_cl& target, VisVector_cl& velocity,
                          double& flightTime);

// Elevation from the ball speed. True when the throw reaches the target at an elevation of at most 45 degrees.
// Without a flight time it returns false and writes nothing; too steep (or degenerate) it returns false and still
// writes a 30-degree velocity. Writes x, y and z of the velocity.
bool ComputeThrowVelocityForSpeed(const VisVector_cl& start, const VisVector_cl& target, double speedKmh,
                                  VisVector_cl& velocity, double& flightTime);

// Where a running receiver (velocity in cm/s) catches a pass from the passer within 3 s, aimed the lead distance
// (cm) in front of the receiver towards the passer, at a catch height of 160 cm: of 200 candidate catch times, the
// one whose own flight time matches best (the earlier on a tie). Writes all four components of velocity and target
// (w = 1) and the flight time, only when it returns true.
bool FindPassInterception(const VisVector_cl& passer, const VisVector_cl& receiverPosition,
                          const VisVector_cl& receiverVelocity, double leadDistance, VisVector_cl& velocity,
                          VisVector_cl& target, double& flightTime);

} // namespace QL
