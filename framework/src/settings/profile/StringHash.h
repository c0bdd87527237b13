#pragma once

#include <cstdint>
#include <string>

namespace QL {

// The ELF/PJW hash. Characters are taken as signed bytes widened to 32 bits, so bytes from 0x80 up
// count as negative; user ids depend on it. The top four bits are never set.
uint32_t StringHash(const char* text);
inline uint32_t StringHash(const std::string& text) { return StringHash(text.c_str()); }

} // namespace QL
