#pragma once

#include <platform/windows/Registry.h>

#include <string>

namespace QL {

// The game's registry texts (under Localization::kRegistryKeyPath), read and written through 24-byte buffers.
class RegistryText {
public:
    static constexpr DWORD kBufferSize = 24;

    // The value's text; empty for a missing key or value, for a value that is no REG_SZ text, and for a stored text
    // of 24 bytes or more, which does not fit the buffer with its terminator.
    static std::string Read(HKEY key, const char* name);
    // Stores the text (at most 23 bytes of it) as REG_SZ. False without a key.
    static bool Write(HKEY key, const char* name, const std::string& text);
};

} // namespace QL
