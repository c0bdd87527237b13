#pragma once

#include <platform/windows/WinTypes.h>

// HKEY_CURRENT_USER string values with their Windows meaning, kept in one text file per key below
// ${XDG_CONFIG_HOME:-$HOME/.config} (see RegistryStore and platform/FORMATS.md).
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))

enum : DWORD {
    REG_NONE = 0,
    REG_SZ = 1,
};

// Opens an existing key; fails with ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result);
// Opens the key, creating it and every missing key above it.
LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result);
// With data, size must be given and hold the buffer's size. A value that does not fit (text plus
// its terminating zero) fails with ERROR_MORE_DATA, leaves the buffer untouched and reports the
// size needed. A value that fits is always stored with its terminating zero.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// REG_SZ only: the text up to its first zero byte (or all size bytes when there is none) is stored.
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegCloseKey(HKEY key);
