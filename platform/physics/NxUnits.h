#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

#include <cmath>

// The one place where the layer's world units meet Bullet's. The API speaks centimetres, cm/s, cm/s² and
// world forces (mass · cm/s²); Bullet runs in metres, because its margins, contact thresholds and sleeping
// defaults assume metre-sized bodies. Masses and angular velocities are the same on both sides.
namespace NxUnits {

constexpr float kWorldPerBullet = 100.0f;

// Lengths, velocities and accelerations.
inline float ToBullet(float world) { return world / kWorldPerBullet; }
inline float ToWorld(float bullet) { return bullet * kWorldPerBullet; }
inline btVector3 ToBullet(const VisVector_cl& world) {
    return btVector3(ToBullet(world.x), ToBullet(world.y), ToBullet(world.z));
}
inline VisVector_cl ToWorld(const btVector3& bullet) {
    return VisVector_cl(ToWorld(bullet.x()), ToWorld(bullet.y()), ToWorld(bullet.z()));
}

// Forces: with the mass unchanged, a force scales as an acceleration does.
inline btVector3 ForceToBullet(const VisVector_cl& world) { return ToBullet(world); }
inline VisVector_cl ForceToWorld(const btVector3& bullet) { return ToWorld(bullet); }

// Angular velocities (rad/s) are unit-free.
inline btVector3 AngularToBullet(const VisVector_cl& world) { return btVector3(world.x, world.y, world.z); }
inline VisVector_cl AngularToWorld(const btVector3& bullet) { return VisVector_cl(bullet.x(), bullet.y(), bullet.z()); }

// Both matrices store rows and turn a vector by R · v.
inline btMatrix3x3 ToBullet(const VisMatrix3x3_cl& m) {
    return btMatrix3x3(m(0, 0), m(0, 1), m(0, 2), m(1, 0), m(1, 1), m(1, 2), m(2, 0), m(2, 1), m(2, 2));
}
inline VisMatrix3x3_cl ToWorld(const btMatrix3x3& m) {
    return VisMatrix3x3_cl(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
}

inline bool IsFinite(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const VisMatrix3x3_cl& m) {
    for (int i = 0; i < 9; ++i)
        if (!std::isfinite(m.GetFloatArray()[i]))
            return false;
    return true;
}

} // namespace NxUnits
