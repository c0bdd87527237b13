#pragma once

class VisVector_cl;

namespace QL {

// The steering layer's vector: x, y up, z. Engine vectors (z up) cross into this space through ToSteer and
// back through ToEngine.
struct SteerVector {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr SteerVector() = default;
    constexpr SteerVector(float fx, float fy, float fz) : x(fx), y(fy), z(fz) {}

    constexpr SteerVector operator+(const SteerVector& o) const { return SteerVector(x + o.x, y + o.y, z + o.z); }
    constexpr SteerVector operator-(const SteerVector& o) const { return SteerVector(x - o.x, y - o.y, z - o.z); }
    constexpr SteerVector operator-() const { return SteerVector(-x, -y, -z); }
    constexpr SteerVector operator*(float f) const { return SteerVector(x * f, y * f, z * f); }
    constexpr SteerVector operator/(float f) const { return SteerVector(x / f, y / f, z / f); }
    SteerVector& operator+=(const SteerVector& o) { return *this = *this + o; }
    SteerVector& operator-=(const SteerVector& o) { return *this = *this - o; }
    SteerVector& operator*=(float f) { return *this = *this * f; }
    SteerVector& operator/=(float f) { return *this = *this / f; }

    // Exact, component by component.
    constexpr bool operator==(const SteerVector& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const SteerVector& o) const { return !(*this == o); }

    constexpr float Dot(const SteerVector& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr SteerVector Cross(const SteerVector& o) const {
        return SteerVector(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const;
    // Divided by its length when that is greater than 0; a zero vector stays zero.
    SteerVector Normalised() const;
    // The vector itself when its length is at most the limit, else scaled down to it.
    SteerVector LimitedTo(float maxLength) const;
};

inline constexpr SteerVector kSteerZero(0.0f, 0.0f, 0.0f);
inline constexpr SteerVector kSteerForward(0.0f, 0.0f, 1.0f);

// Engine (x, y, z) is steering (x, z, y).
SteerVector ToSteer(const VisVector_cl& v);
VisVector_cl ToEngine(const SteerVector& v);

} // namespace QL
