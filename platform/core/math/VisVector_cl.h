#pragma once

// Engine vector: positions in centimetres, z up. w is 1 unless given; it rides along and takes no part in
// the arithmetic or the comparisons, which use x, y and z. Operations that return a new vector give it w 1;
// the compound assignments and Normalize keep the vector's own w.
class VisVector_cl {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    VisVector_cl() = default;
    VisVector_cl(float fx, float fy, float fz, float fw = 1.0f) : x(fx), y(fy), z(fz), w(fw) {}

    void Set(float fx, float fy, float fz) {
        x = fx;
        y = fy;
        z = fz;
    }
    void SetZero() { Set(0.0f, 0.0f, 0.0f); }

    // Components by index: 0 x, 1 y, 2 z, 3 w.
    float& operator[](int index);
    float operator[](int index) const;

    VisVector_cl operator+(const VisVector_cl& o) const { return VisVector_cl(x + o.x, y + o.y, z + o.z); }
    VisVector_cl operator-(const VisVector_cl& o) const { return VisVector_cl(x - o.x, y - o.y, z - o.z); }
    VisVector_cl operator-() const { return VisVector_cl(-x, -y, -z); }
    VisVector_cl operator*(float f) const { return VisVector_cl(x * f, y * f, z * f); }
    VisVector_cl operator/(float f) const { return VisVector_cl(x / f, y / f, z / f); }
    friend VisVector_cl operator*(float f, const VisVector_cl& v) { return v * f; }

    VisVector_cl& operator+=(const VisVector_cl& o);
    VisVector_cl& operator-=(const VisVector_cl& o);
    VisVector_cl& operator*=(float f);
    VisVector_cl& operator/=(float f);

    // Exact comparison of x, y and z (the engine's "all three components equal").
    bool operator==(const VisVector_cl& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const VisVector_cl& o) const { return !(*this == o); }
    // Each of x, y and z within epsilon of the other's.
    bool IsEqual(const VisVector_cl& o, float epsilon) const;
    // Each of x, y and z within epsilon of 0; with the default, exactly the zero vector.
    bool IsZero(float epsilon = 0.0f) const;

    float Dot(const VisVector_cl& o) const { return x * o.x + y * o.y + z * o.z; }
    VisVector_cl Cross(const VisVector_cl& o) const {
        return VisVector_cl(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }

    float GetLength() const;
    float GetLengthSq() const { return Dot(*this); }
    float GetDistance(const VisVector_cl& o) const { return (*this - o).GetLength(); }

    // Scales to unit length and returns the length it had. A zero vector stays zero and gives 0.
    float Normalize();
    VisVector_cl GetNormalized() const;
};
