/*
 * Holds four byte channels that default to opaque white and compares them exactly, so two colours
 * that differ only in opacity are unequal.
 */
#pragma once

// A colour with opacity, 0 .. 255 per channel.
class VColorRef {
public:
    unsigned char r = 255, g = 255, b = 255, a = 255;

    VColorRef() = default;
    VColorRef(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    bool operator==(const VColorRef& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const VColorRef& o) const { return !(*this == o); }
};
