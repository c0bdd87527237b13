// The registry file of the game's key, read through the registry functions the game calls.
#include "fuzz/GameFuzzSupport.h"

#include <platform/windows/Registry.h>

#include <cstdlib>
#include <filesystem>

TL_FUZZ_TARGET(registry) {
    const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/QuillonGames";
    tlfuzz::WriteFile(folder + "/Throwline.reg", data, size);
    HKEY key = nullptr;
    if (RegOpenKeyA(HKEY_CURRENT_USER, "SOFTWARE\\QuillonGames\\Throwline", &key) == ERROR_SUCCESS) {
        for (const char* name : {"Language", "Version", "AutoUpdateCheck", ""}) {
            char buffer[24] = {};
            DWORD bufferSize = sizeof(buffer);
            DWORD type = REG_NONE;
            // The size goes in as the room in the buffer and comes back as the length of the
            // value. A success that reports more than the 24 bytes offered breaks that contract,
            // so it aborts.
            if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bufferSize) ==
                    ERROR_SUCCESS &&
                bufferSize > sizeof(buffer))
                std::abort();
            DWORD needed = 0;
            // Without a buffer the call only asks for the size the value needs.
            RegQueryValueExA(key, name, nullptr, &type, nullptr, &needed);
        }
        RegCloseKey(key);
    }
    std::error_code ec;
    // The file must not survive into the next input. The error code overload reports a failed
    // removal without throwing.
    std::filesystem::remove_all(folder, ec);
    return 0;
}
