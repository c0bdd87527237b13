#pragma once

#include <platform/windows/WinTypes.h>

#include <ctime>

// Calendar time, local time and the monotonic counters.
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

typedef int64_t __time64_t;

void GetLocalTime(LPSYSTEMTIME time);

// Seconds since 1970-01-01 UTC; also stored in *destination when given.
__time64_t _time64(__time64_t* destination);
// The runtime library's clock(): processor time in CLOCKS_PER_SEC ticks.
clock_t ProcessClock();
// Tests fix what _time64 and ProcessClock return; a null argument gives back the real clock.
void SetFixedTime64(const __time64_t* time);
void SetFixedProcessClock(const clock_t* ticks);
// The runtime library's range: 0 up to the end of the year 3000. Outside it, or with a null
// argument, EINVAL (the fields of result are set to -1).
errno_t _localtime64_s(struct tm* result, const __time64_t* time);
// "Wed Jan 02 02:03:55 1980\n" (24 characters, a line feed and a zero: size must be at least 26).
// EINVAL on a bad argument; the buffer then holds "" when it has room for it.
errno_t _ctime64_s(char* buffer, size_t size, const __time64_t* time);

// Nanoseconds of a monotonic clock, and their frequency.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Tests fix the counter QueryPerformanceCounter reports, in nanoseconds; a null argument gives back the real clock.
// The engine timer does not read this counter.
void SetPerformanceCounterOverride(const LONGLONG* nanoseconds);
// Milliseconds of a monotonic clock, wrapping at 2^32 as on Windows.
DWORD GetTickCount();
