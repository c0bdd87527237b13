/*
 * Hands the conversion to the engine's quaternion class and adds no normalisation.
 */
#include "game/components/QuaternionToMatrix.h"

namespace QL {

VisMatrix3x3_cl QuaternionToMatrix(const VisQuaternion_cl& q) { return q.GetMatrix(); }

} // namespace QL
