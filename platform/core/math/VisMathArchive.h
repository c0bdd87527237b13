#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>

class VArchive;

// The engine's archive operators of the math types. A vector is x, y, z (three floats; w is not stored and
// reads back as 1), a matrix its nine floats in storage order (row by row).
VArchive& operator<<(VArchive& ar, const VisVector_cl& v);
VArchive& operator>>(VArchive& ar, VisVector_cl& v);
VArchive& operator<<(VArchive& ar, const VisMatrix3x3_cl& m);
VArchive& operator>>(VArchive& ar, VisMatrix3x3_cl& m);
