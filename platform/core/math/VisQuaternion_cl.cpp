/*
 * Implements rotations as quaternions whose vector part has the opposite sign to the textbook
 * form. Conversions, rotation and products each account for that sign, so their results agree with
 * the column-vector matrices. A change to the convention has to be made in all of them together.
 */
#include <platform/core/math/VisQuaternion_cl.h>

#include <platform/core/math/VisMath_cl.h>

#include <cmath>

namespace {

// The textbook Hamilton product.
VisQuaternion_cl Hamilton(const VisQuaternion_cl& p, const VisQuaternion_cl& q) {
    return VisQuaternion_cl(
        p.w * q.x + q.w * p.x + (p.y * q.z - p.z * q.y), p.w * q.y + q.w * p.y + (p.z * q.x - p.x * q.z),
        p.w * q.z + q.w * p.z + (p.x * q.y - p.y * q.x), p.w * q.w - (p.x * q.x + p.y * q.y + p.z * q.z));
}

} // namespace

// An axis without length gives the default quaternion. 90 degrees about +z gives (0, 0, -0.707,
// 0.707), which GetMatrix turns into a matrix taking +x to +y.
VisQuaternion_cl VisQuaternion_cl::FromAxisAngle(const VisVector_cl& axis, float degrees) {
    VisVector_cl a = axis;
    if (a.Normalize() == 0.0f)
        return VisQuaternion_cl();
    const float half = VisMath_cl::DegToRad(degrees) * 0.5f;
    const float s = std::sin(half);
    // The engine quaternion is the conjugate of the textbook one.
    return VisQuaternion_cl(-a.x * s, -a.y * s, -a.z * s, std::cos(half));
}

VisQuaternion_cl VisQuaternion_cl::FromMatrix(const VisMatrix3x3_cl& m) {
    // Textbook extraction for column vectors, then conjugated.
    const float trace = m(0, 0) + m(1, 1) + m(2, 2);
    VisQuaternion_cl q;
    // Each branch divides by s, four times one component. For a rotation matrix the chosen
    // component is at least 0.5, so s never gets near 0. A half turn about x has trace -1 and
    // takes the next branch with s = 4 and x = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = VisQuaternion_cl((m(2, 1) - m(1, 2)) / s, (m(0, 2) - m(2, 0)) / s, (m(1, 0) - m(0, 1)) / s, 0.25f * s);
    } else if (m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2)) {
        const float s = std::sqrt(1.0f + m(0, 0) - m(1, 1) - m(2, 2)) * 2.0f;
        q = VisQuaternion_cl(0.25f * s, (m(0, 1) + m(1, 0)) / s, (m(0, 2) + m(2, 0)) / s, (m(2, 1) - m(1, 2)) / s);
    } else if (m(1, 1) > m(2, 2)) {
        const float s = std::sqrt(1.0f + m(1, 1) - m(0, 0) - m(2, 2)) * 2.0f;
        q = VisQuaternion_cl((m(0, 1) + m(1, 0)) / s, 0.25f * s, (m(1, 2) + m(2, 1)) / s, (m(0, 2) - m(2, 0)) / s);
    } else {
        const float s = std::sqrt(1.0f + m(2, 2) - m(0, 0) - m(1, 1)) * 2.0f;
        q = VisQuaternion_cl((m(0, 2) + m(2, 0)) / s, (m(1, 2) + m(2, 1)) / s, 0.25f * s, (m(1, 0) - m(0, 1)) / s);
    }
    q.Normalize();
    // For a unit quaternion the inverse is the conjugate, so normalising has to come first.
    return q.GetInverse();
}

// Holds for unit length only; nothing is normalised here.
VisMatrix3x3_cl VisQuaternion_cl::GetMatrix() const {
    return VisMatrix3x3_cl(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w),
                           2.0f * (x * y - z * w), 1.0f - 2.0f * (z * z + x * x), 2.0f * (y * z + x * w),
                           2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (y * y + x * x));
}

VisVector_cl VisQuaternion_cl::Rotate(const VisVector_cl& v) const {
    // v' = v + 2w(u x v) + 2u x (u x v) with u the textbook vector part.
    const VisVector_cl u(-x, -y, -z);
    // With 90 degrees about +z and v = +x, t is (0, 1.414, 0); t * w adds (0, 1, 0) and u x t adds
    // (-1, 0, 0), giving +y.
    const VisVector_cl t = u.Cross(v) * 2.0f;
    return v + t * w + u.Cross(t);
}

// a * b turns by b first and then by a, as with matrices.
VisQuaternion_cl VisQuaternion_cl::operator*(const VisQuaternion_cl& o) const {
    // conj(conj(a) conj(b)) = b a.
    return Hamilton(o, *this);
}

void VisQuaternion_cl::Normalize() {
    const float length = std::sqrt(Dot(*this));
    // Avoids dividing by zero.
    if (length == 0.0f) {
        *this = VisQuaternion_cl();
        return;
    }
    x /= length;
    y /= length;
    z /= length;
    w /= length;
}

VisQuaternion_cl VisQuaternion_cl::Slerp(const VisQuaternion_cl& a, const VisQuaternion_cl& b, float t) {
    VisQuaternion_cl end = b;
    float cosine = a.Dot(b);
    // q and -q are the same rotation, so flipping the end takes the shorter way round. At t = 1
    // the result may therefore be -b.
    if (cosine < 0.0f) {
        end = VisQuaternion_cl(-b.x, -b.y, -b.z, -b.w);
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Close to 1 the sine nears 0 and rounding could push the cosine past what acos accepts, so
    // the plain linear weights are kept. The final Normalize restores the length they lose.
    if (cosine < 0.9995f) {
        const float angle = std::acos(cosine);
        const float s = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    VisQuaternion_cl result(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb);
    result.Normalize();
    return result;
}

bool VisQuaternion_cl::IsEqual(const VisQuaternion_cl& o, float epsilon) const {
    return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon && std::fabs(z - o.z) <= epsilon &&
           std::fabs(w - o.w) <= epsilon;
}

// Also accepts the negated quaternion, which IsEqual alone would call different.
bool VisQuaternion_cl::IsSameRotation(const VisQuaternion_cl& o, float epsilon) const {
    return IsEqual(o, epsilon) || IsEqual(VisQuaternion_cl(-o.x, -o.y, -o.z, -o.w), epsilon);
}
