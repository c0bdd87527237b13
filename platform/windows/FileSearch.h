#pragma once

#include <platform/windows/Handles.h>

// Searching a folder with a Windows name pattern ("save\*.sav"): '*' and '?' match any run of
// characters and any one character, letters match in either case, "*.*" matches every name.
// Back-slashes count as folder separators. "." and ".." are listed when the pattern matches them.
enum : DWORD {
    FILE_ATTRIBUTE_READONLY = 0x00000001u,
    FILE_ATTRIBUTE_HIDDEN = 0x00000002u,
    FILE_ATTRIBUTE_DIRECTORY = 0x00000010u,
    FILE_ATTRIBUTE_NORMAL = 0x00000080u,
};

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;

// INVALID_HANDLE_VALUE with ERROR_PATH_NOT_FOUND for a missing folder, ERROR_FILE_NOT_FOUND when
// nothing matches. Entries come in name order; names too long for cFileName are skipped.
HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA findData);
BOOL FindClose(HANDLE find);

// The pattern rule on its own.
bool MatchesFilePattern(const char* pattern, const char* name);
