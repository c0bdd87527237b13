/*
 * Shifts a running sum four bits per character and folds the overflow back in: "ab" gives 0x672,
 * null gives 0.
 */
#include "settings/profile/StringHash.h"

namespace QL {

uint32_t StringHash(const char* text) {
    uint32_t h = 0;
    if (!text)
        return h;
    for (const char* p = text; *p; ++p) {
        const int32_t c = static_cast<signed char>(*p);
        h = (h << 4) + static_cast<uint32_t>(c);
        const uint32_t g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

} // namespace QL
