/*
 * Checks the calendar functions and counters of the platform layer in two ways: against fixed
 * seconds with known dates, and against live clock readings that must bracket one another. The
 * calendar tests share a fixture that puts the process in UTC; the counter tests do without it, as
 * they never convert to a date. Tests that install a fixed clock release it again by passing null,
 * because the setting outlives the call and would freeze the clock for tests that run later in the
 * same process.
 */
#include <platform/windows/Time.h>

#include "platform/windows/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// The calendar tests read local time in UTC.
class TimeTest : public testing::Test {
protected:
    void SetUp() override {
        m_environment = std::make_unique<ScopedEnvironment>();
        // The C library keeps the zone it read last, so tzset must follow the change of TZ for
        // local time to become UTC.
        m_environment->Set("TZ", "UTC");
        tzset();
    }
    void TearDown() override {
        // The environment object goes first, so that tzset reads TZ as it stands without the
        // override.
        m_environment.reset();
        tzset();
    }
    std::unique_ptr<ScopedEnvironment> m_environment;
};

} // namespace

TEST_F(TimeTest, CtimeHasTheRuntimeLibraryForm) {
    // The day is padded with a zero ("Jan 02"), where standard ctime would pad with a space.
    // 315626635 is 3653 days and 7435 seconds, which gives 2 January 1980, 02:03:55. The last case
    // is the final second of the year 3000, the highest time accepted.
    const std::pair<__time64_t, const char*> cases[] = {
        {0, "Thu Jan 01 00:00:00 1970\n"},
        {315626635, "Wed Jan 02 02:03:55 1980\n"},
        {1268748309, "Tue Mar 16 14:05:09 2010\n"},
        {32535215999, "Wed Dec 31 23:59:59 3000\n"},
    };
    for (const auto& [time, expected] : cases) {
        SCOPED_TRACE(expected);
        // 24 visible characters, the newline and the terminator make exactly 26 bytes.
        char buffer[26];
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(_ctime64_s(buffer, sizeof(buffer), &time), 0);
        EXPECT_EQ(std::string(buffer), expected);
        EXPECT_EQ(std::strlen(buffer), 25u);
    }
}

TEST_F(TimeTest, CtimeRejectsBadArguments) {
    const __time64_t good = 1268748309;
    const __time64_t negative = -1;
    const __time64_t tooLate = 32535216000;
    char buffer[40];
    // One fault per case: a buffer one byte short, no time, a time before 1970, and the first
    // second of the year 3001. The last has room to spare, so the time alone causes the refusal.
    const struct {
        size_t size;
        const __time64_t* time;
    } cases[] = {{25, &good}, {26, nullptr}, {26, &negative}, {40, &tooLate}};
    for (const auto& c : cases) {
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(_ctime64_s(buffer, c.size, c.time), EINVAL);
        // A refused call empties the string by writing the first byte and leaves the rest of the
        // buffer as it was.
        EXPECT_EQ(buffer[0], '\0');
        EXPECT_EQ(buffer[1], 'x');
    }
    EXPECT_EQ(_ctime64_s(nullptr, 26, &good), EINVAL);
}

TEST_F(TimeTest, LocaltimeFillsTheFieldsOrRejects) {
    const __time64_t time = 1268748309;
    struct tm fields;
    ASSERT_EQ(_localtime64_s(&fields, &time), 0);
    // tm_year counts from 1900 and tm_mon from 0, so 110 and 2 mean March 2010; tm_wday 2 is
    // Tuesday.
    EXPECT_EQ(fields.tm_year, 110);
    EXPECT_EQ(fields.tm_mon, 2);
    EXPECT_EQ(fields.tm_mday, 16);
    EXPECT_EQ(fields.tm_hour, 14);
    EXPECT_EQ(fields.tm_min, 5);
    EXPECT_EQ(fields.tm_sec, 9);
    EXPECT_EQ(fields.tm_wday, 2);

    const __time64_t negative = -5;
    EXPECT_EQ(_localtime64_s(&fields, &negative), EINVAL);
    // A rejected time overwrites the result: the 110 from the earlier call becomes -1.
    EXPECT_EQ(fields.tm_year, -1);
    EXPECT_EQ(_localtime64_s(&fields, nullptr), EINVAL);
    EXPECT_EQ(_localtime64_s(nullptr, &time), EINVAL);
}

TEST_F(TimeTest, CalendarNowAgreesBetweenTheCalls) {
    __time64_t stored = 0;
    const __time64_t before = _time64(&stored);
    EXPECT_EQ(stored, before);
    SYSTEMTIME now;
    GetLocalTime(&now);
    const __time64_t after = _time64(nullptr);
    EXPECT_LE(before, after);

    // GetLocalTime lies between the two readings; time() reads a coarser clock, so allow it one second.
    struct tm fields = {};
    // SYSTEMTIME holds the full year and counts months from 1, while tm counts from 1900 and 0.
    fields.tm_year = now.wYear - 1900;
    fields.tm_mon = now.wMonth - 1;
    fields.tm_mday = now.wDay;
    fields.tm_hour = now.wHour;
    fields.tm_min = now.wMinute;
    fields.tm_sec = now.wSecond;
    // timegm reads the fields as UTC, which matches local time under this fixture. It also fills
    // in tm_wday, which the weekday check below relies on.
    const __time64_t local = timegm(&fields);
    EXPECT_GE(local, before - 1);
    EXPECT_LE(local, after + 1);
    EXPECT_EQ(now.wDayOfWeek, fields.tm_wday);
    EXPECT_LT(now.wMilliseconds, 1000);
}

TEST(CounterTest, CountersNeverGoBack) {
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    // One count is one nanosecond, which lets the override test compare counts directly with a
    // timespec.
    EXPECT_EQ(frequency.QuadPart, 1000000000);
    LARGE_INTEGER previous;
    ASSERT_TRUE(QueryPerformanceCounter(&previous));
    DWORD previousTicks = GetTickCount();
    for (int i = 0; i < 1000; ++i) {
        LARGE_INTEGER current;
        QueryPerformanceCounter(&current);
        // Two readings in a row may be equal, so the test asks for no decrease rather than for an
        // increase.
        EXPECT_GE(current.QuadPart, previous.QuadPart);
        previous = current;
        const DWORD ticks = GetTickCount();
        EXPECT_GE(ticks, previousTicks);
        previousTicks = ticks;
    }
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
}

TEST(CounterTest, AnOverriddenCounterHoldsUntilReleased) {
    // The value does not fit a signed 32-bit integer, so a count cut to that width would fail the
    // comparison.
    const LONGLONG fixed = 3000000000;
    SetPerformanceCounterOverride(&fixed);
    LARGE_INTEGER count;
    ASSERT_TRUE(QueryPerformanceCounter(&count));
    EXPECT_EQ(count.QuadPart, fixed);
    SetPerformanceCounterOverride(nullptr);
    ASSERT_TRUE(QueryPerformanceCounter(&count));
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The monotonic clock is read after the counter, so it is an upper bound as long as both count
    // from the same origin.
    EXPECT_LE(count.QuadPart, static_cast<LONGLONG>(now.tv_sec) * 1000000000 + now.tv_nsec);
    EXPECT_GT(count.QuadPart, 0);
}

TEST_F(TimeTest, FixedClocksHoldUntilReleased) {
    const __time64_t fixedTime = 1268748309;
    const clock_t fixedTicks = 0x1234;
    SetFixedTime64(&fixedTime);
    SetFixedProcessClock(&fixedTicks);
    __time64_t stored = 0;
    EXPECT_EQ(_time64(&stored), fixedTime);
    EXPECT_EQ(stored, fixedTime);
    EXPECT_EQ(ProcessClock(), fixedTicks);
    char buffer[26];
    ASSERT_EQ(_ctime64_s(buffer, sizeof(buffer), &stored), 0);
    EXPECT_STREQ(buffer, "Tue Mar 16 14:05:09 2010\n");

    SetFixedTime64(nullptr);
    SetFixedProcessClock(nullptr);
    // The fixed time lies in March 2010, so a running clock must already be past it.
    EXPECT_GT(_time64(nullptr), fixedTime);
    EXPECT_GE(ProcessClock(), 0);
}
