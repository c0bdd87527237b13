#pragma once

#include <cstddef>
#include <cstdint>

namespace QL {

// The scheme shared by ScrambledOutStream and ScrambledInStream. Both sides draw from a private
// generator: "draw from x" seeds it with x and takes its next value, so a draw depends on x alone and
// the process-wide rand() is never disturbed. Changing any of these values makes stored profiles
// unreadable.
namespace ScrambleScheme {

constexpr int kStateWords = 4;
constexpr size_t kHeaderSize = 4 + 4 * kStateWords; // S, then T0..T3, little-endian
constexpr uint8_t kOffset = 0x3B;                   // K, subtracted from drawn values
constexpr uint32_t kFillerPattern = 2;              // the two low bits of S + T0 + T3 that call for a filler

// Seeding sets the state to x; the next value steps the state by the golden ratio and mixes it
// (a 32-bit finaliser with full avalanche).
constexpr uint32_t Draw(uint32_t x) {
    uint32_t z = x + 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x21F0AAADu;
    z = (z ^ (z >> 15)) * 0x735A2D97u;
    return z ^ (z >> 15);
}

constexpr uint8_t Key(uint32_t drawn) { return static_cast<uint8_t>(drawn - kOffset); }

struct State {
    uint32_t s = 0;
    uint32_t t[kStateWords] = {};
    uint8_t chain = 0; // P

    // Steps 1 and 2 of every text byte: returns the key byte for it.
    uint8_t NextKey() {
        s = Draw(s);
        const int k = static_cast<int>(s % kStateWords);
        t[k] = Draw(t[k]);
        return Key(t[k]);
    }
    bool FillerFollows() const { return ((s + t[0] + t[3]) & 3u) == kFillerPattern; }
    uint8_t NextFiller() {
        t[2] = Draw(t[2]);
        return Key(t[2]);
    }
};

inline void StoreWord(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint32_t LoadWord(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

} // namespace ScrambleScheme

} // namespace QL
