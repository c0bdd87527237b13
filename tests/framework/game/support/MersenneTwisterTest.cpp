#include "game/support/MersenneTwister.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace QL;

TEST(MersenneTwisterTest, UnseededGeneratorFollowsTheReferenceSequenceForSeed5489) {
    MersenneTwister generator;
    EXPECT_FALSE(generator.IsSeeded());
    std::mt19937 reference;
    EXPECT_EQ(generator.Next(), 3499211612u);
    reference();
    // Past two regenerations of the state.
    for (int i = 1; i < 1500; ++i)
        ASSERT_EQ(generator.Next(), reference()) << "draw " << i;
    EXPECT_TRUE(generator.IsSeeded());
    EXPECT_EQ(generator.GetSeed(), 5489u);
    EXPECT_EQ(generator.GetDrawCount(), 1500);
}

TEST(MersenneTwisterTest, SeedingRestartsTheSequenceAndTheDrawCount) {
    for (uint32_t seed : {5489u, 0u, 42u, 0xFFFFFFFFu}) {
        MersenneTwister generator;
        for (int i = 0; i < 700; ++i)
            generator.Next();
        generator.Seed(seed);
        EXPECT_EQ(generator.GetDrawCount(), 0);
        EXPECT_EQ(generator.GetSeed(), seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(generator.Next(), reference()) << "seed " << seed << " draw " << i;
        EXPECT_EQ(generator.GetDrawCount(), 1000);
    }
}

TEST(MersenneTwisterTest, CalendarTimeSeedFoldsTheBytesLeastSignificantFirst) {
    EXPECT_EQ(MersenneTwister::SeedFromCalendarTime(0), 0u);
    EXPECT_EQ(MersenneTwister::SeedFromCalendarTime(1), 588580609u);       // 257^7 mod 2^32
    EXPECT_EQ(MersenneTwister::SeedFromCalendarTime(0x0102), 1513690115u); // (2*257 + 1) * 257^6
}

TEST(MersenneTwisterTest, ProgramGeneratorIsSeeded) {
    EXPECT_TRUE(GetRandomGenerator().IsSeeded());
    EXPECT_EQ(&GetRandomGenerator(), &GetRandomGenerator());
}

TEST(RandomFloatTest, UsesThirtyBitsOfOneDrawEach) {
    MersenneTwister generator;
    std::mt19937 reference;
    for (int i = 0; i < 200; ++i) {
        float expected = static_cast<float>(-2.0 + (reference() & 0x3FFFFFFFu) / 1073741824.0 * 6.0);
        ASSERT_EQ(RandomFloat(generator, -2.0f, 4.0f), expected) << "draw " << i;
    }
    EXPECT_EQ(generator.GetDrawCount(), 200);
}

TEST(RandomFloatTest, NeverReturnsTheMaximum) {
    MersenneTwister generator;
    for (int i = 0; i < 2000; ++i) {
        float zeroOne = RandomFloat(generator, 0.0f, 1.0f);
        ASSERT_GE(zeroOne, 0.0f);
        ASSERT_LT(zeroOne, 1.0f);
        // Neighbouring floats: without the clamp, every draw in the upper half would round up to the maximum.
        float narrow = RandomFloat(generator, 16777216.0f, 16777218.0f);
        ASSERT_EQ(narrow, 16777216.0f);
        float reversed = RandomFloat(generator, 1.0f, -1.0f);
        ASSERT_LE(reversed, 1.0f);
        ASSERT_GT(reversed, -1.0f);
    }
}

TEST(RandomFloatTest, TheLargestDrawStaysBelowTheMaximum) {
    // Seed 1315478's 449th draw has all 30 low bits set: 1 - 2^-30 rounds to 1.0f before the clamp.
    MersenneTwister generator;
    generator.Seed(1315478u);
    for (int i = 0; i < 448; ++i)
        generator.Next();
    MersenneTwister probe = generator;
    ASSERT_EQ(probe.Next() & 0x3FFFFFFFu, 0x3FFFFFFFu);
    EXPECT_EQ(RandomFloat(generator, 0.0f, 1.0f), std::nextafter(1.0f, 0.0f));
}

TEST(RandomFloatTest, EmptyRangeGivesItsBound) {
    MersenneTwister generator;
    EXPECT_EQ(RandomFloat(generator, 2.0f, 2.0f), 2.0f);
    EXPECT_EQ(RandomFloat(generator, 2.0f, 2.0f), 2.0f);
    EXPECT_EQ(generator.GetDrawCount(), 2);
}
