#pragma once

// Engine vector: positions in centimetres, z up. w is 1 unless given.
class VisVector_cl {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    VisVector_cl() = default;
    VisVector_cl(float fx, float fy, float fz, float fw = 1.0f) : x(fx), y(fy), z(fz), w(fw) {}

    bool operator==(const VisVector_cl& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const VisVector_cl& o) const { return !(*this == o); }
};
