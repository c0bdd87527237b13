#pragma once

#include <platform/windows/WinTypes.h>

#include <string>

// The user's personal folder and the current folder.
enum : int {
    CSIDL_PERSONAL = 0x0005,
    CSIDL_FLAG_CREATE = 0x8000,
};

enum : DWORD { SHGFP_TYPE_CURRENT = 0, SHGFP_TYPE_DEFAULT = 1 };

// $XDG_DOCUMENTS_DIR (when absolute), else $HOME/Documents when that folder exists, else $HOME;
// "" when there is no home. Slashes, no trailing slash.
std::string GetPersonalFolder();

// CSIDL_PERSONAL only (optionally with CSIDL_FLAG_CREATE). The path must fit MAX_PATH bytes with its
// zero; a longer one fails rather than being cut. Callers without that limit use GetPersonalFolder.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);
BOOL SHGetSpecialFolderPathA(HWND owner, LPSTR path, int folder, BOOL create);

// "" when the current folder cannot be read.
std::string GetCurrentFolder();
// Windows rule: the length without the zero on success; the size needed (with the zero) when the
// buffer is too small; 0 on failure.
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
char* _getcwd(char* buffer, int maxLength);
