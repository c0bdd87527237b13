#pragma once

#include <platform/core/math/VisVector_cl.h>

// 3x3 matrix stored as rows: element (row, column) sits at index row * 3 + column of the nine floats.
// A rotation matrix holds the object's local axes as its columns. The first column (elements 0, 3, 6) is
// the object's direction; elements 1, 4 and 7 (the second column, local +y) are its back direction, so a
// character faces along minus the second column; the third column is its up axis.
class VisMatrix3x3_cl {
public:
    // The identity.
    VisMatrix3x3_cl();
    // Nine values in row order.
    VisMatrix3x3_cl(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22);

    void SetIdentity();
    void SetZero();

    float& operator()(int row, int column) { return m_elements[row * 3 + column]; }
    float operator()(int row, int column) const { return m_elements[row * 3 + column]; }
    // The nine floats in storage order.
    const float* GetFloatArray() const { return m_elements; }
    float* GetFloatArray() { return m_elements; }

    VisVector_cl GetRow(int row) const;
    VisVector_cl GetColumn(int column) const;
    void SetRow(int row, const VisVector_cl& v);
    void SetColumn(int column, const VisVector_cl& v);

    VisMatrix3x3_cl operator*(const VisMatrix3x3_cl& o) const;
    VisVector_cl operator*(const VisVector_cl& v) const;
    VisMatrix3x3_cl& operator*=(const VisMatrix3x3_cl& o);

    void Transpose();
    VisMatrix3x3_cl GetTransposed() const;
    float GetDeterminant() const;
    // Inverts in place and returns true; a singular matrix is left unchanged and gives false. For a rotation
    // the inverse is its transpose.
    bool Invert();

    bool IsEqual(const VisMatrix3x3_cl& o, float epsilon) const;
    bool IsIdentity(float epsilon = 0.0f) const { return IsEqual(VisMatrix3x3_cl(), epsilon); }

private:
    float m_elements[9];
};
