#pragma once

namespace QL {

// A point or direction in the navigation ground plane: x is navigation x, y is navigation z.
struct NavVector2 {
    float x = 0.0f, y = 0.0f;

    constexpr NavVector2() = default;
    constexpr NavVector2(float fx, float fy) : x(fx), y(fy) {}

    constexpr NavVector2 operator+(const NavVector2& o) const { return NavVector2(x + o.x, y + o.y); }
    constexpr NavVector2 operator-(const NavVector2& o) const { return NavVector2(x - o.x, y - o.y); }
    constexpr NavVector2 operator*(float f) const { return NavVector2(x * f, y * f); }
    constexpr bool operator==(const NavVector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const NavVector2& o) const { return !(*this == o); }
    constexpr float Dot(const NavVector2& o) const { return x * o.x + y * o.y; }

    float GetLength() const;
    // Scaled to length 1; a zero vector stays zero.
    void Normalize();
};

} // namespace QL
