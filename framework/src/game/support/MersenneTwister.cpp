/*
 * Generates MT19937 numbers from a block of 624 words that Twist renews as a whole when it is used
 * up. Seed fills the block, Next hands out its words after scrambling their bits, and RandomFloat
 * scales such a draw to a range. Draws change the generator without any locking.
 */
#include "game/support/MersenneTwister.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace QL {

namespace {
constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;
} // namespace

void MersenneTwister::Seed(uint32_t seed) {
    m_seed = seed;
    m_drawCount = 0;
    m_state[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
        m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    // Marks the block as used up, so the first Next runs Twist before handing out a word.
    m_index = kStateSize;
}

void MersenneTwister::Twist() {
    for (int i = 0; i < kStateSize; ++i) {
        uint32_t y = (m_state[i] & kUpperMask) | (m_state[(i + 1) % kStateSize] & kLowerMask);
        // Works in place: from i = 227 on, i + 397 wraps around to words already renewed in this
        // pass, which the algorithm requires.
        m_state[i] = m_state[(i + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    m_index = 0;
}

uint32_t MersenneTwister::Next() {
    if (m_index >= kStateSize) {
        // kNeverSeeded is 625, so it passes the outer test as well and is told apart here.
        if (m_index == kNeverSeeded)
            Seed(kDefaultSeed);
        Twist();
    }
    uint32_t y = m_state[m_index++];
    ++m_drawCount;
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

// A time of 258 has the bytes 2, 1, 0 and so on: the first two give 2 * 257 + 1 = 515, and the six
// zero bytes then multiply by 257 each, modulo 2^32.
uint32_t MersenneTwister::SeedFromCalendarTime(int64_t calendarTime) {
    unsigned char bytes[sizeof(calendarTime)];
    std::memcpy(bytes, &calendarTime, sizeof(bytes));
    uint32_t seed = 0;
    // Memory order of a little-endian machine: least significant byte first.
    for (size_t i = 0; i < sizeof(bytes); ++i)
        seed = seed * 257u + bytes[i];
    return seed;
}

MersenneTwister& GetRandomGenerator() {
    static MersenneTwister generator = [] {
        MersenneTwister seeded;
        uint32_t seed = MersenneTwister::SeedFromCalendarTime(static_cast<int64_t>(std::time(nullptr)));
        seeded.Seed(seed);
        std::srand(seed);
        return seeded;
    }();
    return generator;
}

namespace {
// Seeds the program's generator before main, whatever draws first.
const bool kRandomGeneratorSeeded = (GetRandomGenerator(), true);
} // namespace

float RandomFloat(MersenneTwister& generator, float min, float max) {
    const double fraction = static_cast<double>(generator.Next() & 0x3FFFFFFFu) / 1073741824.0;
    const double value = static_cast<double>(min) + fraction * (static_cast<double>(max) - min);
    float result = static_cast<float>(value);
    // Rounding to float can land on max; the range is half-open.
    if ((max > min && result >= max) || (max < min && result <= max))
        result = std::nextafter(max, min);
    return result;
}

float RandomFloat(float min, float max) { return RandomFloat(GetRandomGenerator(), min, max); }

} // namespace QL
