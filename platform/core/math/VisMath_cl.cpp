#include <platform/core/math/VisMath_cl.h>

#include <algorithm>
#include <cmath>

namespace {
// Below this cosine of the pitch the heading and roll axes are taken as one.
const float kGimbalCosine = 1e-6f;

// atan2 gives -180 for a negative zero; the documented range ends at +180.
float ToHalfOpenRange(float degrees) { return degrees <= -180.0f ? degrees + 360.0f : degrees; }
} // namespace

VisMatrix3x3_cl VisMath_cl::EulerToMatrix(const VisVector_cl& euler) {
    const float h = DegToRad(euler.x), p = DegToRad(euler.y), r = DegToRad(euler.z);
    const float ch = std::cos(h), sh = std::sin(h);
    const float cp = std::cos(p), sp = std::sin(p);
    const float cr = std::cos(r), sr = std::sin(r);
    return VisMatrix3x3_cl(ch * cp, ch * sp * sr - sh * cr, ch * sp * cr + sh * sr, //
                           sh * cp, sh * sp * sr + ch * cr, sh * sp * cr - ch * sr, //
                           -sp, cp * sr, cp * cr);
}

VisVector_cl VisMath_cl::MatrixToEuler(const VisMatrix3x3_cl& m) {
    const float cp = std::hypot(m(0, 0), m(1, 0));
    const float pitch = std::atan2(-m(2, 0), cp);
    float heading, roll;
    if (cp > kGimbalCosine) {
        heading = std::atan2(m(1, 0), m(0, 0));
        roll = std::atan2(m(2, 1), m(2, 2));
    } else {
        // With the roll taken as 0 the second column is (-sin h, cos h, 0) whatever the pitch.
        heading = std::atan2(-m(0, 1), m(1, 1));
        roll = 0.0f;
    }
    return VisVector_cl(ToHalfOpenRange(RadToDeg(heading)), RadToDeg(pitch), ToHalfOpenRange(RadToDeg(roll)));
}

void VisMath_cl::MatrixLookAt(const VisVector_cl& position, const VisVector_cl& target, VisMatrix3x3_cl& rotation) {
    VisVector_cl direction = target - position;
    if (direction.Normalize() == 0.0f)
        return;
    VisVector_cl side = VisVector_cl(0.0f, 0.0f, 1.0f).Cross(direction);
    if (side.Normalize() < kGimbalCosine)
        side.Set(0.0f, 1.0f, 0.0f);
    rotation.SetColumn(0, direction);
    rotation.SetColumn(1, side);
    rotation.SetColumn(2, direction.Cross(side));
}

float VisMath_cl::AngleBetweenVectors(const VisVector_cl& a, const VisVector_cl& b) {
    const float lengths = a.GetLength() * b.GetLength();
    // A direction that is not there is taken as square to every other, so a caller turning toward it still turns.
    if (lengths == 0.0f)
        return 90.0f;
    const float cosine = std::max(-1.0f, std::min(1.0f, a.Dot(b) / lengths));
    return RadToDeg(std::acos(cosine));
}

VisMath_cl Vision::Math;
