/*
 * Turns hexadecimal text into a 32-bit value, writing value and cursor only after the whole run of
 * digits is accepted.
 */
#include "settings/config/HexNumber.h"

namespace QL {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool ReadHex32(const char*& cursor, uint32_t& value) {
    if (!cursor)
        return false;
    const char* p = cursor;
    uint32_t result = 0;
    int digit = HexDigitValue(*p);
    if (digit < 0)
        return false;
    // For "1aF," result goes 0x1, 0x1a, 0x1af; the comma yields -1 and ends the loop, as a
    // terminating null would.
    for (int count = 1; digit >= 0; digit = HexDigitValue(*++p), ++count) {
        // A word is at most eight digits, leading zeros included.
        if (count > 8)
            return false;
        result = (result << 4) | uint32_t(digit);
    }
    value = result;
    cursor = p;
    return true;
}

} // namespace QL
