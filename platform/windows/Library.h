#pragma once

#include <platform/windows/WinTypes.h>

// Modules: the executable itself and shared libraries loaded at run time (dlopen underneath).
typedef LONG_PTR (*FARPROC)();

// The executable's module for a null name; none for any other name.
HMODULE GetModuleHandleA(LPCSTR moduleName);

// A Windows library name ("openal32.dll") stands for its Linux counterpart; any other ".dll" name
// fails with ERROR_MOD_NOT_FOUND. A name without ".dll" is a Linux library name or path.
HMODULE LoadLibraryA(LPCSTR fileName);
// None for a name the module does not export, or for a module this layer did not load.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
