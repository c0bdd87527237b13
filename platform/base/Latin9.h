#pragma once

#include <cstdint>

// The game's texts are ISO-8859-15 bytes: the Unicode code point each byte stands for. Shared by the font reader
// and the font generator, so the glyphs written are the glyphs looked up.
inline uint32_t CodePointOfLatin9(unsigned char c) {
    switch (c) {
    case 0xA4:
        return 0x20AC;
    case 0xA6:
        return 0x0160;
    case 0xA8:
        return 0x0161;
    case 0xB4:
        return 0x017D;
    case 0xB8:
        return 0x017E;
    case 0xBC:
        return 0x0152;
    case 0xBD:
        return 0x0153;
    case 0xBE:
        return 0x0178;
    default:
        return c;
    }
}
