/*
 * Fixes the arithmetic of VisVector_cl and the special role of its w component. Comparisons,
 * lengths and products work on x, y and z, while w is merely carried along: it defaults to 1, and
 * compound operations leave it alone.
 */
#include <platform/core/math/VisVector_cl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(VisVector_clTest, WIsOneUnlessGivenAndIgnoredByComparison) {
    EXPECT_EQ(VisVector_cl().w, 1.0f);
    EXPECT_EQ(VisVector_cl(1, 2, 3).w, 1.0f);
    EXPECT_EQ(VisVector_cl(1, 2, 3, 0).w, 0.0f);
    EXPECT_EQ(VisVector_cl(1, 2, 3, 0), VisVector_cl(1, 2, 3, 1));
    // operator== has no tolerance, so even a difference of 0.0001 counts.
    EXPECT_NE(VisVector_cl(1, 2, 3), VisVector_cl(1, 2, 3.0001f));

    // New vectors get w 1; compound assignments keep the vector's own.
    VisVector_cl v(1, 2, 3, 5);
    EXPECT_EQ((v + v).w, 1.0f);
    EXPECT_EQ((-v).w, 1.0f);
    v += VisVector_cl(1, 1, 1, 7);
    v *= 2.0f;
    // x, y and z go from (1, 2, 3) to (2, 3, 4) and then (4, 6, 8), while w is neither raised by 7
    // nor doubled.
    EXPECT_EQ(v.w, 5.0f);
    EXPECT_EQ(v, VisVector_cl(4, 6, 8));
}

TEST(VisVector_clTest, Arithmetic) {
    const VisVector_cl a(1, 2, 3), b(-4, 0.5f, 2);
    EXPECT_EQ(a + b, VisVector_cl(-3, 2.5f, 5));
    EXPECT_EQ(a - b, VisVector_cl(5, 1.5f, 1));
    EXPECT_EQ(-a, VisVector_cl(-1, -2, -3));
    EXPECT_EQ(a * 2.0f, VisVector_cl(2, 4, 6));
    EXPECT_EQ(2.0f * a, VisVector_cl(2, 4, 6));
    EXPECT_EQ(a / 2.0f, VisVector_cl(0.5f, 1, 1.5f));

    VisVector_cl c = a;
    c -= b;
    EXPECT_EQ(c, a - b);
    c /= 0.5f;
    EXPECT_EQ(c, VisVector_cl(10, 3, 2));

    EXPECT_FLOAT_EQ(a.Dot(b), -4 + 1 + 6);
    // Right-handed: x cross y is z.
    EXPECT_EQ(VisVector_cl(1, 0, 0).Cross(VisVector_cl(0, 1, 0)), VisVector_cl(0, 0, 1));
    const VisVector_cl axb = a.Cross(b);
    // This comes to (2.5, -14, 8.5). Its dot product with a is 2.5 - 28 + 25.5 = 0, since a cross
    // product is perpendicular to both inputs.
    EXPECT_EQ(axb, VisVector_cl(2 * 2 - 3 * 0.5f, 3 * -4 - 1 * 2, 1 * 0.5f - 2 * -4));
    EXPECT_FLOAT_EQ(axb.Dot(a), 0.0f);
    EXPECT_FLOAT_EQ(axb.Dot(b), 0.0f);
}

TEST(VisVector_clTest, ComponentsByIndex) {
    VisVector_cl v(1, 2, 3, 4);
    // Reading through a const reference uses the const index operator; the writes below use the
    // other one. Index 3 reaches w.
    const VisVector_cl& cv = v;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cv[i], static_cast<float>(i + 1));
    v[1] = 20;
    v[3] = 0;
    EXPECT_EQ(v.y, 20.0f);
    EXPECT_EQ(v.w, 0.0f);
}

TEST(VisVector_clTest, LengthDistanceAndNormalize) {
    const VisVector_cl v(300, 0, 400);
    EXPECT_FLOAT_EQ(v.GetLength(), 500.0f);
    EXPECT_FLOAT_EQ(v.GetLengthSq(), 250000.0f);
    EXPECT_FLOAT_EQ(VisVector_cl(1, 1, 1).GetDistance(VisVector_cl(4, 5, 1)), 5.0f);

    VisVector_cl n = v;
    // A w other than 1 shows that Normalize scales x, y and z only. Its return value is the length
    // before scaling, here 500.
    n.w = 3;
    EXPECT_FLOAT_EQ(n.Normalize(), 500.0f);
    EXPECT_TRUE(n.IsEqual(VisVector_cl(0.6f, 0, 0.8f), 1e-6f));
    EXPECT_EQ(n.w, 3.0f);
    EXPECT_TRUE(v.GetNormalized().IsEqual(n, 0.0f));
    EXPECT_EQ(v, VisVector_cl(300, 0, 400)); // GetNormalized leaves the source alone
}

TEST(VisVector_clTest, NormalizeIsSafeOnZeroAndTinyVectors) {
    VisVector_cl zero;
    zero.SetZero();
    EXPECT_EQ(zero.Normalize(), 0.0f);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_TRUE(VisVector_cl().GetNormalized().IsZero());

    // The square of the smallest denormal underflows to 0, so dividing by a length computed from
    // squares could give infinity. Only finite components are required here, not unit length.
    const float tiny = std::numeric_limits<float>::denorm_min();
    VisVector_cl t(tiny, 0, 0);
    t.Normalize();
    EXPECT_TRUE(std::isfinite(t.x));
    EXPECT_TRUE(std::isfinite(t.y));
}

TEST(VisVector_clTest, EpsilonComparisons) {
    struct Case {
        VisVector_cl a, b;
        float epsilon;
        bool equal;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 0.0f, true},        {{1, 2, 3}, {1.0005f, 2, 3}, 0.001f, true},
        {{1, 2, 3}, {1, 2, 3.01f}, 0.001f, false}, {{0, 0, 0}, {0, -0.0f, 0}, 0.0f, true},
        {{1, 2, 3, 0}, {1, 2, 3, 1}, 0.0f, true},
    };
    for (const Case& c : cases) {
        // Both orders are tried because the comparison has to be symmetric.
        EXPECT_EQ(c.a.IsEqual(c.b, c.epsilon), c.equal);
        EXPECT_EQ(c.b.IsEqual(c.a, c.epsilon), c.equal);
    }
    EXPECT_TRUE(VisVector_cl(0, 0, 0).IsZero());
    // Without an argument IsZero is exact, so 1e-7 is not zero until a larger tolerance is passed.
    EXPECT_FALSE(VisVector_cl(0, 1e-7f, 0).IsZero());
    EXPECT_TRUE(VisVector_cl(0, 1e-7f, 0).IsZero(1e-6f));
    EXPECT_TRUE(VisVector_cl(0, 0, 0, 5).IsZero());
}
