#include "game/components/QuaternionToMatrix.h"

namespace QL {

VisMatrix3x3_cl QuaternionToMatrix(const VisQuaternion_cl& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    return VisMatrix3x3_cl(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w),
                           2.0f * (x * y - z * w), 1.0f - 2.0f * (z * z + x * x), 2.0f * (y * z + x * w),
                           2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (y * y + x * x));
}

} // namespace QL
