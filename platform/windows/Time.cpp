/*
 * Supplies wall-clock, processor and monotonic time in Windows form over the POSIX clocks. Tests
 * can replace the values of _time64, ProcessClock and QueryPerformanceCounter through the globals
 * below, while GetLocalTime and GetTickCount read the system clocks regardless. The two conversion
 * functions share ToLocal, which enforces the accepted range.
 */
#include <platform/windows/Time.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const __time64_t kLastTime = 32535215999; // 3000-12-31 23:59:59 UTC, the runtime library's limit

// A separate flag goes with each value because 0 is itself a value a test may fix.
bool g_timeFixed = false;
__time64_t g_fixedTime = 0;
bool g_clockFixed = false;
clock_t g_fixedClock = 0;
bool g_counterFixed = false;
LONGLONG g_fixedCounter = 0;

// The seconds are widened before multiplying so that the product is computed in 64 bits.
int64_t MonotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// False for a null pointer, for a time outside 0 to kLastTime, or when the system cannot convert
// it.
bool ToLocal(const __time64_t* time, struct tm& local) {
    if (!time || *time < 0 || *time > kLastTime)
        return false;
    time_t value = static_cast<time_t>(*time);
    return localtime_r(&value, &local) != nullptr;
}

} // namespace

void GetLocalTime(LPSYSTEMTIME time) {
    if (!time)
        return;
    // One reading supplies both the calendar fields and the milliseconds, so they cannot disagree
    // at a change of second.
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    time->wYear = static_cast<WORD>(local.tm_year + 1900);
    time->wMonth = static_cast<WORD>(local.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    time->wDay = static_cast<WORD>(local.tm_mday);
    time->wHour = static_cast<WORD>(local.tm_hour);
    time->wMinute = static_cast<WORD>(local.tm_min);
    time->wSecond = static_cast<WORD>(local.tm_sec);
    // Cuts off instead of rounding: 999999999 ns gives 999, never 1000.
    time->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

__time64_t _time64(__time64_t* destination) {
    __time64_t now = g_timeFixed ? g_fixedTime : static_cast<__time64_t>(time(nullptr));
    if (destination)
        *destination = now;
    return now;
}

clock_t ProcessClock() { return g_clockFixed ? g_fixedClock : clock(); }

void SetFixedTime64(const __time64_t* time) {
    g_timeFixed = time != nullptr;
    g_fixedTime = time ? *time : 0;
}

void SetFixedProcessClock(const clock_t* ticks) {
    g_clockFixed = ticks != nullptr;
    g_fixedClock = ticks ? *ticks : 0;
}

errno_t _localtime64_s(struct tm* result, const __time64_t* time) {
    if (!result)
        return EINVAL;
    if (!ToLocal(time, *result)) {
        // Filling the bytes with 0xFF makes every int field -1.
        std::memset(result, 0xFF, sizeof(*result));
        return EINVAL;
    }
    return 0;
}

errno_t _ctime64_s(char* buffer, size_t size, const __time64_t* time) {
    // Fixed tables keep the names English whatever the locale.
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!buffer || size == 0)
        return EINVAL;
    // Done before the other checks, so a failure below leaves an empty string.
    buffer[0] = '\0';
    struct tm local;
    // The range check in ToLocal also keeps the year at four digits, so 26 bytes are enough.
    if (size < 26 || !ToLocal(time, local))
        return EINVAL;
    std::snprintf(buffer, size, "%s %s %02d %02d:%02d:%02d %04d\n", kDays[local.tm_wday], kMonths[local.tm_mon],
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
    return 0;
}

void SetPerformanceCounterOverride(const LONGLONG* nanoseconds) {
    g_counterFixed = nanoseconds != nullptr;
    g_fixedCounter = nanoseconds ? *nanoseconds : 0;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count)
        return FALSE;
    count->QuadPart = g_counterFixed ? g_fixedCounter : MonotonicNanoseconds();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency)
        return FALSE;
    // Must match the nanosecond unit of QueryPerformanceCounter: callers divide count by frequency
    // to get seconds.
    frequency->QuadPart = 1000000000;
    return TRUE;
}

// The cast keeps the low 32 bits, so the count returns to 0 after about 49.7 days. Unsigned
// subtraction of two readings still gives the right distance across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(MonotonicNanoseconds() / 1000000); }
