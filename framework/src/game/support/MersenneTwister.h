#pragma once

#include <cstdint>

namespace QL {

// MT19937, the program's pseudo-random generator. An instance that was never seeded seeds itself with
// 5489 at its first draw, as the reference implementation does.
class MersenneTwister {
public:
    static constexpr int kStateSize = 624;
    static constexpr uint32_t kDefaultSeed = 5489u;

    MersenneTwister() = default;

    void Seed(uint32_t seed);
    uint32_t Next();

    uint32_t GetSeed() const { return m_seed; }
    int GetDrawCount() const { return m_drawCount; }
    bool IsSeeded() const { return m_index != kNeverSeeded; }

    // The seed the program derives from a calendar time: its 8 bytes, least significant first, folded
    // as s = s * 257 + byte.
    static uint32_t SeedFromCalendarTime(int64_t calendarTime);

private:
    static constexpr int kNeverSeeded = kStateSize + 1;

    void Twist();

    uint32_t m_state[kStateSize] = {};
    int m_index = kNeverSeeded;
    uint32_t m_seed = 0;
    int m_drawCount = 0;
};

// The program-wide generator, seeded from the calendar time before main (srand gets the same seed).
MersenneTwister& GetRandomGenerator();

// A value in [min, max): min + (30 random bits / 2^30) * (max - min), never max itself. min == max gives min.
float RandomFloat(MersenneTwister& generator, float min, float max);
float RandomFloat(float min, float max);

} // namespace QL
