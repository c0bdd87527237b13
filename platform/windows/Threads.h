#pragma once

#include <platform/windows/Handles.h>

#include <mutex>

// Threads, mutexes and critical sections with their Windows meaning, over std::thread and std::mutex.

// A recursive lock: the owning thread may enter again and must leave as often as it entered.
struct CRITICAL_SECTION {
    alignas(std::recursive_mutex) unsigned char storage[sizeof(std::recursive_mutex)];
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

// Threads start at once (CREATE_SUSPENDED is refused). WaitForSingleObject on the handle waits for
// the start function to return; closing the handle leaves the thread running.
enum : DWORD { CREATE_SUSPENDED = 0x00000004u };

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);

HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId);
// The runtime library's form: 0 on failure (errno set), else the thread handle as a number.
uintptr_t _beginthreadex(void* security, unsigned stackSize, unsigned(__stdcall* start)(void*), void* argument,
                         unsigned initFlag, unsigned* threadId);

// Unnamed mutexes: named ones (shared between processes on Windows) are refused with
// ERROR_NOT_SUPPORTED. WaitForSingleObject acquires (recursively for the owner), ReleaseMutex gives
// back one acquisition and fails with ERROR_NOT_OWNER on any other thread.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name);
BOOL ReleaseMutex(HANDLE mutex);

// 0 gives up the rest of the time slice; INFINITE never returns.
void Sleep(DWORD milliseconds);
