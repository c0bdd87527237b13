#pragma once

#include <platform/windows/Handles.h>

#include <string>
#include <vector>

#include <sys/types.h>

// Starting a program: ShellExecuteExA with its Windows meaning, over posix_spawn with an argument
// vector. There is no shell and no PATH search: a relative lpFile names a file below lpDirectory
// (or the current folder without one), lpParameters is split on blanks (double quotes group words),
// and the child starts in lpDirectory with the game's environment and standard streams (no other
// open files). Back-slashes in both paths count as folder separators.
enum : ULONG {
    SEE_MASK_DEFAULT = 0x00000000u,
    SEE_MASK_NOCLOSEPROCESS = 0x00000040u,
};

// hInstApp on return: above 32 on success, else one of these.
enum : int {
    SE_ERR_FNF = 2,
    SE_ERR_PNF = 3,
    SE_ERR_ACCESSDENIED = 5,
    SE_ERR_OOM = 8,
    SE_ERR_NOASSOC = 31,
};

struct SHELLEXECUTEINFOA {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCSTR lpVerb;
    LPCSTR lpFile;
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    void* lpIDList;
    LPCSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    union {
        HANDLE hIcon;
        HANDLE hMonitor;
    };
    HANDLE hProcess;
};
typedef SHELLEXECUTEINFOA* LPSHELLEXECUTEINFOA;

// FALSE at once (with the last error set) when the program or folder is missing or cannot be run.
// With SEE_MASK_NOCLOSEPROCESS, hProcess receives a handle: WaitForSingleObject waits for the end of
// the child (WAIT_TIMEOUT leaves it running), GetExitCodeProcess reads its status, CloseHandle lets
// it go (a child still running is reaped in the background, so none is left behind as a zombie).
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);

enum : DWORD { STILL_ACTIVE = 259 };

// STILL_ACTIVE while the child runs; its exit status once it ended; 0xFFFFFFFF when a signal ended it.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
DWORD GetProcessId(HANDLE process);

// The spawn underneath: program (a path, never searched on PATH) with the argument vector arguments
// (arguments[0] is the child's own name), started in folder (none: the current folder). Returns the
// child's id, or -1 with errorNumber set (errno values). The caller reaps the child (waitpid).
pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                   int* errorNumber = nullptr);

// lpParameters as an argument list: words split on blanks and tabs, double quotes keep blanks.
std::vector<std::string> SplitParameters(const char* parameters);
