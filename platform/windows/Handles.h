#pragma once

#include <platform/windows/WinTypes.h>

// Kernel handles (processes, threads, mutexes, file searches) and the per-thread last-error code.
enum : DWORD {
    INFINITE = 0xFFFFFFFFu,
    WAIT_OBJECT_0 = 0x00000000u,
    WAIT_ABANDONED = 0x00000080u,
    WAIT_TIMEOUT = 0x00000102u,
    WAIT_FAILED = 0xFFFFFFFFu,
};

DWORD GetLastError();
void SetLastError(DWORD errorCode);

// Waits until the object is signalled: a process or thread has ended, a mutex was acquired.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL CloseHandle(HANDLE handle);
