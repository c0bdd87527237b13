/*
 * Measures, normalises and limits steering vectors, and swaps y and z to cross to and from engine
 * space.
 */
#include "Game/AI/Steering/SteerVector.h"

#include <platform/core/math/VisVector_cl.h>

#include <cmath>

namespace QL {

float SteerVector::Length() const { return std::sqrt(LengthSquared()); }

SteerVector SteerVector::Normalised() const {
    const float length = Length();
    return length > 0.0f ? *this / length : *this;
}

SteerVector SteerVector::LimitedTo(float maxLength) const {
    const float lengthSquared = LengthSquared();
    if (maxLength * maxLength >= lengthSquared)
        return *this;
    // A limit of 2.5 on (3, 0, 4) scales by 0.5. A zero vector has already returned, so nothing
    // divides by 0.
    return *this * (maxLength / std::sqrt(lengthSquared));
}

SteerVector ToSteer(const VisVector_cl& v) { return SteerVector(v.x, v.z, v.y); }

VisVector_cl ToEngine(const SteerVector& v) { return VisVector_cl(v.x, v.z, v.y); }

} // namespace QL
