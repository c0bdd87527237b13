/*
 * Implements a row-stored 3x3 matrix that multiplies column vectors. Element access goes mostly
 * through operator(), and the larger operations are built from rows, columns and the vector's dot
 * and cross products.
 */
#include <platform/core/math/VisMatrix3x3_cl.h>

#include <cmath>

VisMatrix3x3_cl::VisMatrix3x3_cl() { SetIdentity(); }

VisMatrix3x3_cl::VisMatrix3x3_cl(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                                 float m22)
    : m_elements{m00, m01, m02, m10, m11, m12, m20, m21, m22} {}

void VisMatrix3x3_cl::SetIdentity() {
    SetZero();
    // Indices 0, 4 and 8 are the diagonal, since an element sits at row * 3 + column.
    m_elements[0] = m_elements[4] = m_elements[8] = 1.0f;
}

void VisMatrix3x3_cl::SetZero() {
    for (float& e : m_elements)
        e = 0.0f;
}

VisVector_cl VisMatrix3x3_cl::GetRow(int row) const {
    return VisVector_cl((*this)(row, 0), (*this)(row, 1), (*this)(row, 2));
}

VisVector_cl VisMatrix3x3_cl::GetColumn(int column) const {
    return VisVector_cl((*this)(0, column), (*this)(1, column), (*this)(2, column));
}

void VisMatrix3x3_cl::SetRow(int row, const VisVector_cl& v) {
    (*this)(row, 0) = v.x;
    (*this)(row, 1) = v.y;
    (*this)(row, 2) = v.z;
}

void VisMatrix3x3_cl::SetColumn(int column, const VisVector_cl& v) {
    (*this)(0, column) = v.x;
    (*this)(1, column) = v.y;
    (*this)(2, column) = v.z;
}

// Applied to a vector, the product turns by o first and then by this matrix. The separate result
// keeps both operands intact, which also lets operator*= assign over its own left side.
VisMatrix3x3_cl VisMatrix3x3_cl::operator*(const VisMatrix3x3_cl& o) const {
    VisMatrix3x3_cl result;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            result(r, c) = (*this)(r, 0) * o(0, c) + (*this)(r, 1) * o(1, c) + (*this)(r, 2) * o(2, c);
    return result;
}

VisVector_cl VisMatrix3x3_cl::operator*(const VisVector_cl& v) const {
    return VisVector_cl(GetRow(0).Dot(v), GetRow(1).Dot(v), GetRow(2).Dot(v));
}

VisMatrix3x3_cl& VisMatrix3x3_cl::operator*=(const VisMatrix3x3_cl& o) {
    *this = *this * o;
    return *this;
}

// GetTransposed builds a full copy first, so no element is overwritten before it is read.
void VisMatrix3x3_cl::Transpose() { *this = GetTransposed(); }

VisMatrix3x3_cl VisMatrix3x3_cl::GetTransposed() const {
    const VisMatrix3x3_cl& m = *this;
    return VisMatrix3x3_cl(m(0, 0), m(1, 0), m(2, 0), m(0, 1), m(1, 1), m(2, 1), m(0, 2), m(1, 2), m(2, 2));
}

float VisMatrix3x3_cl::GetDeterminant() const { return GetRow(0).Dot(GetRow(1).Cross(GetRow(2))); }

bool VisMatrix3x3_cl::Invert() {
    const float det = GetDeterminant();
    // Tested before anything is written, so a refused matrix keeps its values.
    if (det == 0.0f || !std::isfinite(det))
        return false;
    // The inverse's columns are the cross products of the rows, divided by the determinant.
    const VisVector_cl r0 = GetRow(0), r1 = GetRow(1), r2 = GetRow(2);
    // The rows were copied because each SetColumn changes one element in every row. For a diagonal
    // of 2, 4, 5 the determinant is 40 and r1 x r2 is (20, 0, 0), giving 0.5 as the first element.
    SetColumn(0, r1.Cross(r2) / det);
    SetColumn(1, r2.Cross(r0) / det);
    SetColumn(2, r0.Cross(r1) / det);
    return true;
}

// The tolerance applies to each element separately, and a difference equal to epsilon still
// passes.
bool VisMatrix3x3_cl::IsEqual(const VisMatrix3x3_cl& o, float epsilon) const {
    for (int i = 0; i < 9; ++i)
        if (std::fabs(m_elements[i] - o.m_elements[i]) > epsilon)
            return false;
    return true;
}
