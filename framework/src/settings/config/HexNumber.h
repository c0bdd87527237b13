#pragma once

#include <cstdint>

namespace QL {

// Reads one hexadecimal number (digits of either case, no sign, no prefix, no blanks) at the cursor and moves
// the cursor past its digits. False, with the cursor left where it was, when no digit is there or there are more
// than eight digits (leading zeros count). Profile texts are outside input, so the reader never goes past the first
// non-digit.
bool ReadHex32(const char*& cursor, uint32_t& value);

} // namespace QL
