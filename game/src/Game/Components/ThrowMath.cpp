/*
 * Solves ballistic flights in metres and seconds and writes launch velocities in cm/s. Measure
 * reduces start and target to a horizontal direction, a distance and a height; the two throw
 * solvers find an elevation, a speed and a flight time from these, and WriteVelocity turns them
 * back into a world vector. FindPassInterception runs ComputeThrowVelocity on a row of candidate
 * catch points and keeps the best match. Nothing is stored between calls; results leave through
 * the reference parameters.
 */
#include "Game/Components/ThrowMath.h"

#include <cmath>

namespace QL {

namespace {

constexpr double kGravity = -9.81;
constexpr float kKmhToMs = 0.2777778f;
constexpr double kRadToDeg = 57.29577951289617;
constexpr double kDegToRad = 0.01745329252;
// The elevations here are in radians: 5 and 25 degrees as limits, 30 degrees as the fallback.
constexpr double kMinPassElevation = 0.0872664626;
constexpr double kMaxPassElevation = 0.436332313;
constexpr double kFallbackElevation = 0.5235987756;
constexpr double kMaxElevationDeg = 45.0;

constexpr int kCandidates = 200;
constexpr double kSearchTime = 3.0;
constexpr double kNoMismatch = 9999.0;
constexpr double kCatchHeight = 160.0;

// The horizontal direction from start to target (a zero vector stays zero), the horizontal distance and the height
// difference in metres.
struct Flight {
    double dirX = 0.0;
    double dirY = 0.0;
    double distance = 0.0;
    double height = 0.0;
};

// From (0, 0, 100) to (300, 400, 200) the length is 500, so the direction is (0.6, 0.8), the
// distance 5 m and the height 1 m.
Flight Measure(const VisVector_cl& start, const VisVector_cl& target) {
    Flight flight;
    const double x = static_cast<double>(target.x) - start.x;
    const double y = static_cast<double>(target.y) - start.y;
    const double length = std::sqrt(x * x + y * y);
    if (length > 0.0) {
        flight.dirX = x / length;
        flight.dirY = y / length;
    }
    flight.distance = length / 100.0;
    flight.height = (static_cast<double>(target.z) - start.z) / 100.0;
    return flight;
}

// dir × cos(elevation) with sin(elevation) as z, times the speed and 100; elevation and speed rounded to floats.
void WriteVelocity(const Flight& flight, double elevation, double speed, VisVector_cl& velocity) {
    const double roundedElevation = static_cast<float>(elevation);
    const double cosine = std::cos(roundedElevation);
    const double sine = std::sin(roundedElevation);
    const double roundedSpeed = static_cast<float>(speed);
    velocity.x = static_cast<float>(flight.dirX * cosine * roundedSpeed * 100.0);
    velocity.y = static_cast<float>(flight.dirY * cosine * roundedSpeed * 100.0);
    velocity.z = static_cast<float>(sine * roundedSpeed * 100.0);
}

// The court's clamp for candidate points: at most one coordinate, x tested first.
void ClampToField(double& x, double& y) {
    // A point outside jumps well inside the limit: x = 2000 becomes 1600, while 1950 itself stays.
    // When x is corrected, y is left alone, so (2000, 1000) gives (1600, 1000).
    if (x > 1950.0)
        x = 1600.0;
    else if (x < -1950.0)
        x = -1600.0;
    else if (y > 950.0)
        y = 600.0;
    else if (y < -950.0)
        y = -600.0;
}

} // namespace

void ComputeThrowVelocity(const VisVector_cl& start, const VisVector_cl& target, VisVector_cl& velocity,
                          double& flightTime) {
    const Flight flight = Measure(start, target);
    // Half a degree per metre: 20 m gives 10 degrees, under 10 m the lower limit applies, over 50
    // m the upper one.
    double elevation = flight.distance * 0.5 * kDegToRad;
    const double degrees = elevation * kRadToDeg;
    if (degrees < 5.0)
        elevation = kMinPassElevation;
    else if (degrees > 25.0)
        elevation = kMaxPassElevation;
    // Solves height = distance × tan(elevation) + g × t² / 2 for t. With 20 m, equal heights and
    // 10 degrees, t is about 0.85 s and the speed on the next line about 23.95 m/s.
    const double time = std::sqrt((flight.height - flight.distance * std::tan(elevation)) * 2.0 / kGravity);
    const double speed = flight.distance / (std::cos(elevation) * time);
    WriteVelocity(flight, elevation, speed, velocity);
    flightTime = time;
}

bool ComputeThrowVelocityForSpeed(const VisVector_cl& start, const VisVector_cl& target, double speedKmh,
                                  VisVector_cl& velocity, double& flightTime) {
    const Flight flight = Measure(start, target);
    const double h = flight.height;
    const double d = flight.distance;
    const double v = speedKmh * static_cast<double>(kKmhToMs);
    const double b = ((v * v + h * kGravity) * 2.0 / kGravity) * kGravity;
    const double q = (h * h + d * d) * 4.0;
    const double r1 = -b + std::sqrt(b * b + q);
    const double r2 = -b - std::sqrt(b * b + q);
    // T solves T² + 2BT - Q = 0: the leading coefficient 1 keeps short flights exact and long slow ones short,
    // which the aiming is tuned against.
    double t = r2 <= r1 ? r2 : r1;
    // The smaller root fails this test, and the larger one is taken. At 72 km/h (20 m/s) over 10 m
    // at equal height, b is 800 and q 400, which gives t of about 0.25, a time of 0.5 s and an
    // elevation of about 7 degrees.
    if (!(t > 0.0))
        t = r2 >= r1 ? r2 : r1;
    const double time = std::sqrt(t);
    if (std::isnan(time))
        return false;
    double elevation = std::asin((h - 0.5 * kGravity * time * time) / (v * time));
    bool reachable = true;
    // NaN needs its own test, because its comparison with 45 is false. It arises when the sine
    // would exceed 1, and as 0 / 0 when start and target coincide.
    if (elevation * kRadToDeg > kMaxElevationDeg || std::isnan(elevation)) {
        elevation = kFallbackElevation;
        reachable = false;
    }
    flightTime = time;
    WriteVelocity(flight, elevation, v, velocity);
    return reachable;
}

bool FindPassInterception(const VisVector_cl& passer, const VisVector_cl& receiverPosition,
                          const VisVector_cl& receiverVelocity, double leadDistance, VisVector_cl& velocity,
                          VisVector_cl& target, double& flightTime) {
    const double step = kSearchTime / kCandidates;
    const double lead = static_cast<float>(leadDistance);
    double bestMismatch = kNoMismatch;
    bool found = false;
    VisVector_cl bestVelocity, bestTarget;
    double bestTime = 0.0;
    for (int i = 0; i < kCandidates; ++i) {
        // Candidates run from 0.015 s to 3 s; i + 1 leaves out time zero.
        const double catchTime = (i + 1) * step;
        const double roundedTime = static_cast<float>(catchTime);
        double x = receiverPosition.x + receiverVelocity.x * roundedTime;
        double y = receiverPosition.y + receiverVelocity.y * roundedTime;
        ClampToField(x, y);
        const double z = kCatchHeight;

        double leadX = passer.x - x;
        double leadY = passer.y - y;
        const double leadLength = std::sqrt(leadX * leadX + leadY * leadY);
        // A receiver standing exactly on the passer's spot has no direction to lead in; the guard
        // avoids a division by zero.
        if (leadLength > 0.0) {
            leadX = leadX / leadLength * lead;
            leadY = leadY / leadLength * lead;
        } else {
            leadX = leadY = 0.0;
        }
        x += leadX;
        y += leadY;

        const VisVector_cl aim(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        VisVector_cl candidateVelocity(0.0f, 0.0f, 0.0f, 1.0f);
        double time = 0.0;
        ComputeThrowVelocity(passer, aim, candidateVelocity, time);
        // A time of 0 or NaN fails the first test and drops the candidate with its unusable
        // velocity. The strict comparison keeps the earlier of two equal matches.
        if (time > 0.0 && std::fabs(time - catchTime) < bestMismatch) {
            bestMismatch = std::fabs(time - catchTime);
            bestVelocity = candidateVelocity;
            bestTime = time;
            ClampToField(x, y);
            bestTarget = VisVector_cl(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1.0f);
            found = true;
        }
    }
    // The outputs are touched only here, so a failed search leaves the caller's values as they
    // were.
    if (found) {
        velocity = bestVelocity;
        velocity.w = 1.0f;
        target = bestTarget;
        flightTime = bestTime;
    }
    return found;
}

} // namespace QL
