#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisQuaternion_cl.h>

namespace QL {

// The rotation matrix of an engine bone quaternion (x, y, z, w), its nine elements in storage order:
// 1 - 2(y² + z²), 2(xy + zw), 2(xz - yw), 2(xy - zw), 1 - 2(z² + x²), 2(yz + xw), 2(xz + yw), 2(yz - xw),
// 1 - 2(y² + x²).
VisMatrix3x3_cl QuaternionToMatrix(const VisQuaternion_cl& q);

} // namespace QL
