/*
 * Gives the Windows type names, constants and result macros their Windows sizes and values, so
 * that code written against them compiles on another platform.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The Windows base types and error codes the game's calls use, with their Windows sizes.
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
// Fixed-width types stand in for long, which is 4 bytes on Windows but 8 on 64-bit Linux.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int64_t LONGLONG;
typedef unsigned int UINT;
typedef size_t SIZE_T;
// Pointer-sized, so a handle or pointer survives the trip through an integer.
typedef uintptr_t ULONG_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef LONG HRESULT;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef const BYTE* LPCBYTE;
typedef DWORD* LPDWORD;
typedef int errno_t;

typedef void* HANDLE;
typedef void* HWND; // the same definition as MessageBox.h
// Pointers to distinct incomplete structs, so the compiler rejects mixing them up. HANDLE and HWND
// are both void* and get no such check.
typedef struct HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HICON__* HICON;

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef WINAPI
#define WINAPI
#endif
#ifndef __stdcall
#define __stdcall
#endif

// Show commands of windows and started programs.
enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_NORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_MAXIMIZE = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
    SW_SHOWDEFAULT = 10,
};

// Has all bits set and so differs from null; a test for one does not catch the other.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

enum : DWORD { MAX_PATH = 260 };

enum : LONG {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_PATH_NOT_FOUND = 3,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_NOT_ENOUGH_MEMORY = 8,
    ERROR_BAD_FORMAT = 11,
    ERROR_NO_MORE_FILES = 18,
    ERROR_NOT_SUPPORTED = 50,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_INSUFFICIENT_BUFFER = 122,
    ERROR_BAD_PATHNAME = 161,
    ERROR_MORE_DATA = 234,
    ERROR_NOT_OWNER = 288,
    ERROR_MOD_NOT_FOUND = 126,
    ERROR_PROC_NOT_FOUND = 127,
    ERROR_NO_ASSOCIATION = 1155,
    ERROR_INVALID_WINDOW_HANDLE = 1400,
    ERROR_RESOURCE_NAME_NOT_FOUND = 1814,
};

// Failures have the top bit set and are negative as a signed 32-bit number. E_INVALIDARG carries
// 0x57, which is 87, ERROR_INVALID_PARAMETER, in its low half.
enum : HRESULT {
    S_OK = 0,
    S_FALSE = 1,
    E_FAIL = static_cast<HRESULT>(0x80004005u),
    E_INVALIDARG = static_cast<HRESULT>(0x80070057u),
};

// Looks at the sign only, so S_FALSE counts as success.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
