#include "settings/localization/RegistryText.h"

#include <algorithm>
#include <cstring>

namespace QL {

std::string RegistryText::Read(HKEY key, const char* name) {
    if (!key)
        return std::string();
    char buffer[kBufferSize] = {};
    DWORD size = kBufferSize;
    DWORD type = REG_NONE;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::string();
    // The buffer always ends in a zero: a value reads only when it fits with its terminator.
    buffer[kBufferSize - 1] = '\0';
    return std::string(buffer);
}

bool RegistryText::Write(HKEY key, const char* name, const std::string& text) {
    if (!key)
        return false;
    char buffer[kBufferSize] = {};
    std::memcpy(buffer, text.data(), std::min<size_t>(text.size(), kBufferSize - 1));
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(buffer), kBufferSize) == ERROR_SUCCESS;
}

} // namespace QL
