/*
 * Stores vectors and matrices as plain runs of floats, each reader taking them in its writer's
 * order.
 */
#include <platform/core/math/VisMathArchive.h>

#include <platform/base/VArchive.h>

VArchive& operator<<(VArchive& ar, const VisVector_cl& v) { return ar << v.x << v.y << v.z; }

VArchive& operator>>(VArchive& ar, VisVector_cl& v) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    ar >> x >> y >> z;
    // Building a new vector resets w instead of keeping the target's old value.
    v = VisVector_cl(x, y, z);
    return ar;
}

VArchive& operator<<(VArchive& ar, const VisMatrix3x3_cl& m) {
    for (int i = 0; i < 9; ++i)
        ar << m.GetFloatArray()[i];
    return ar;
}

VArchive& operator>>(VArchive& ar, VisMatrix3x3_cl& m) {
    for (int i = 0; i < 9; ++i)
        ar >> m.GetFloatArray()[i];
    return ar;
}
