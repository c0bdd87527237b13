#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>

// Rotation quaternion (x, y, z, w) in the engine's convention: GetMatrix gives the nine elements, in storage
// order, 1 - 2(y² + z²), 2(xy + zw), 2(xz - yw), 2(xy - zw), 1 - 2(z² + x²), 2(yz + xw), 2(xz + yw), 2(yz - xw),
// 1 - 2(y² + x²). For column vectors this is the conjugate of the textbook quaternion of the rotation, so a turn of
// +90 degrees about z is (0, 0, -0.7071, 0.7071).
class VisQuaternion_cl {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    VisQuaternion_cl() = default;
    VisQuaternion_cl(float fx, float fy, float fz, float fw) : x(fx), y(fy), z(fz), w(fw) {}

    // A counter-clockwise turn about the axis, seen from its tip; a zero axis gives the identity.
    static VisQuaternion_cl FromAxisAngle(const VisVector_cl& axis, float degrees);
    // The rotation part of an orthonormal matrix.
    static VisQuaternion_cl FromMatrix(const VisMatrix3x3_cl& rotation);

    VisMatrix3x3_cl GetMatrix() const;
    // The rotation applied to a vector: GetMatrix() * v.
    VisVector_cl Rotate(const VisVector_cl& v) const;

    // The rotation GetMatrix() * o.GetMatrix(): o applies first.
    VisQuaternion_cl operator*(const VisQuaternion_cl& o) const;
    VisQuaternion_cl GetInverse() const { return VisQuaternion_cl(-x, -y, -z, w); }

    float Dot(const VisQuaternion_cl& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    // Scales to unit length; a zero quaternion becomes the identity.
    void Normalize();
    // Shortest-arc spherical interpolation; t 0 gives a, t 1 gives b (or -b, the same rotation).
    static VisQuaternion_cl Slerp(const VisQuaternion_cl& a, const VisQuaternion_cl& b, float t);

    // Component-wise within epsilon; q and -q are told apart.
    bool IsEqual(const VisQuaternion_cl& o, float epsilon) const;
    // Both describe the same rotation within epsilon (q or -q).
    bool IsSameRotation(const VisQuaternion_cl& o, float epsilon) const;
};
