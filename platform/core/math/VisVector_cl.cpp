/*
 * Carries out indexed access, in-place arithmetic, tolerance tests and normalising for the vector.
 */
#include <platform/core/math/VisVector_cl.h>

#include <cassert>
#include <cmath>

// With asserts compiled out, an index outside 0 to 3 reaches the default case and gives w.
float& VisVector_cl::operator[](int index) {
    assert(index >= 0 && index < 4);
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        return w;
    }
}

// Casting const away is harmless here: the other overload only picks a member, and the value is
// returned as a copy.
float VisVector_cl::operator[](int index) const { return const_cast<VisVector_cl&>(*this)[index]; }

VisVector_cl& VisVector_cl::operator+=(const VisVector_cl& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
}

VisVector_cl& VisVector_cl::operator-=(const VisVector_cl& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
}

VisVector_cl& VisVector_cl::operator*=(float f) {
    x *= f;
    y *= f;
    z *= f;
    return *this;
}

VisVector_cl& VisVector_cl::operator/=(float f) {
    x /= f;
    y /= f;
    z /= f;
    return *this;
}

// The bounds are inclusive, so epsilon 0 accepts equal components; a NaN component makes the
// result false.
bool VisVector_cl::IsEqual(const VisVector_cl& o, float epsilon) const {
    return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon && std::fabs(z - o.z) <= epsilon;
}

bool VisVector_cl::IsZero(float epsilon) const {
    return std::fabs(x) <= epsilon && std::fabs(y) <= epsilon && std::fabs(z) <= epsilon;
}

float VisVector_cl::GetLength() const { return std::sqrt(GetLengthSq()); }

// For example, (3, 4, 0) becomes (0.6, 0.8, 0) and 5 is returned.
float VisVector_cl::Normalize() {
    const float length = GetLength();
    // Dividing (not multiplying by the reciprocal) keeps a denormal-length vector finite.
    if (length > 0.0f) {
        x /= length;
        y /= length;
        z /= length;
    }
    return length;
}

// The copy is built from x, y and z alone, so it starts with w 1 and this vector stays unchanged.
VisVector_cl VisVector_cl::GetNormalized() const {
    VisVector_cl result(x, y, z);
    result.Normalize();
    return result;
}
