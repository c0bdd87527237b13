/*
 * Checks VisMatrix3x3_cl with small whole-number matrices whose results can be worked out by hand,
 * mostly with zero tolerance. Elements are stored row by row, vectors are multiplied as columns on
 * the right, and a new matrix is the identity.
 */
#include <platform/core/math/VisMatrix3x3_cl.h>

#include <gtest/gtest.h>

TEST(VisMatrix3x3_clTest, StoresRowsInOrder) {
    const VisMatrix3x3_cl m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const float* e = m.GetFloatArray();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(e[i], static_cast<float>(i + 1));
    // Arguments are row, then column, both from 0: element 1 * 3 + 2 = 5, which holds 6.
    EXPECT_EQ(m(1, 2), 6.0f);
    EXPECT_EQ(m.GetRow(2), VisVector_cl(7, 8, 9));
    // Elements 1, 4 and 7 are the second column.
    EXPECT_EQ(m.GetColumn(1), VisVector_cl(e[1], e[4], e[7]));

    VisMatrix3x3_cl s;
    s.SetRow(0, VisVector_cl(1, 2, 3));
    s.SetColumn(2, VisVector_cl(-1, -2, -3));
    // The column is set last, so it replaces the 3 from row 0 with -1; the other elements come
    // from the initial identity.
    EXPECT_TRUE(s.IsEqual(VisMatrix3x3_cl(1, 2, -1, 0, 1, -2, 0, 0, -3), 0.0f));
}

TEST(VisMatrix3x3_clTest, StartsAsIdentity) {
    VisMatrix3x3_cl m;
    EXPECT_TRUE(m.IsIdentity());
    m.SetZero();
    EXPECT_FALSE(m.IsIdentity());
    m.SetIdentity();
    EXPECT_TRUE(m.IsIdentity());
}

TEST(VisMatrix3x3_clTest, Products) {
    const VisMatrix3x3_cl a(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const VisMatrix3x3_cl b(0, 1, 0, -1, 0, 0, 0, 0, 2);
    // First row: 2 * -1 = -2, 1 * 1 = 1 and 3 * 2 = 6. The swapped product below differs, so
    // operand order matters.
    EXPECT_TRUE((a * b).IsEqual(VisMatrix3x3_cl(-2, 1, 6, -5, 4, 12, -8, 7, 18), 0.0f));
    EXPECT_TRUE((b * a).IsEqual(VisMatrix3x3_cl(4, 5, 6, -1, -2, -3, 14, 16, 18), 0.0f));
    EXPECT_TRUE((a * VisMatrix3x3_cl()).IsEqual(a, 0.0f));
    EXPECT_EQ(a * VisVector_cl(1, 0, -1), VisVector_cl(-2, -2, -2));

    VisMatrix3x3_cl c = a;
    c *= b;
    EXPECT_TRUE(c.IsEqual(a * b, 0.0f));
}

TEST(VisMatrix3x3_clTest, TransposeAndInverse) {
    const VisMatrix3x3_cl a(2, 0, 1, 1, 3, 0, 0, 1, 4);
    EXPECT_TRUE(a.GetTransposed().IsEqual(VisMatrix3x3_cl(2, 1, 0, 0, 3, 1, 1, 0, 4), 0.0f));
    VisMatrix3x3_cl t = a;
    t.Transpose();
    t.Transpose();
    EXPECT_TRUE(t.IsEqual(a, 0.0f));

    // Expanding the first row gives 2 * 12 + 1 * 1 = 25.
    EXPECT_FLOAT_EQ(a.GetDeterminant(), 25.0f);
    VisMatrix3x3_cl inv = a;
    ASSERT_TRUE(inv.Invert());
    EXPECT_TRUE((a * inv).IsIdentity(1e-6f));
    EXPECT_TRUE((inv * a).IsIdentity(1e-6f));

    // A rotation's inverse is its transpose.
    const VisMatrix3x3_cl turn(0, -1, 0, 1, 0, 0, 0, 0, 1);
    VisMatrix3x3_cl turnInv = turn;
    ASSERT_TRUE(turnInv.Invert());
    EXPECT_TRUE(turnInv.IsEqual(turn.GetTransposed(), 1e-7f));

    // The second row is twice the first, so the determinant is 0. Invert must report failure and
    // leave the matrix untouched.
    VisMatrix3x3_cl singular(1, 2, 3, 2, 4, 6, 0, 0, 1);
    EXPECT_FALSE(singular.Invert());
    EXPECT_TRUE(singular.IsEqual(VisMatrix3x3_cl(1, 2, 3, 2, 4, 6, 0, 0, 1), 0.0f));
}
