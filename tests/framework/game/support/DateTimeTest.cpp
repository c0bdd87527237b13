/*
 * Checks the formatting, ordering and clock reading of DateTime and its German month and weekday
 * names. The formatting and ordering tests build records from fixed fields, while the clock test
 * compares a record with the C library's calendar conversion.
 */
#include "game/support/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace QL;

TEST(DateTimeTest, FormatUsesTheFields) {
    // The arguments run from year to second, followed by the weekday counted from Sunday as 0, so
    // the final 2 prints as "Tue". The month counts from 1.
    const DateTime morning(2010, 3, 16, 9, 5, 3, 2);
    EXPECT_EQ(morning.Format("%H:%M:%S"), "09:05:03");
    EXPECT_EQ(morning.Format("%Y-%m-%d %a"), "2010-03-16 Tue");
    EXPECT_EQ(morning.Format(""), "");
}

TEST(DateTimeTest, FormatGivesEmptyTextWhenTheResultDoesNotFit) {
    const DateTime morning(2010, 3, 16, 9, 5, 3, 2);
    EXPECT_EQ(morning.Format(std::string(99, 'x').c_str()), std::string(99, 'x'));
    EXPECT_EQ(morning.Format(std::string(100, 'x').c_str()), "");
    // 95 characters plus the five of "09:05" make 100, one more than the longest text that fits.
    EXPECT_EQ(morning.Format((std::string(95, 'x') + "%H:%M").c_str()), "");
}

TEST(DateTimeTest, IsEarlierThanComparesFromYearToSecond) {
    const DateTime base(2010, 6, 15, 12, 30, 30);
    struct Case {
        DateTime other;
        bool baseEarlier;
        bool otherEarlier;
    };
    // After the equal pair, each row is decided by a different field, from year down to second.
    // Smaller fields often point the other way: 2011-01-01 00:00:00 is later than the base
    // although its month, day and time are lower.
    const Case cases[] = {
        {DateTime(2010, 6, 15, 12, 30, 30), false, false}, {DateTime(2011, 1, 1, 0, 0, 0), true, false},
        {DateTime(2009, 12, 31, 23, 59, 59), false, true}, {DateTime(2010, 7, 1, 0, 0, 0), true, false},
        {DateTime(2010, 6, 14, 23, 59, 59), false, true},  {DateTime(2010, 6, 15, 13, 0, 0), true, false},
        {DateTime(2010, 6, 15, 12, 29, 59), false, true},  {DateTime(2010, 6, 15, 12, 30, 31), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base.IsEarlierThan(c.other), c.baseEarlier) << c.other.Format("%Y-%m-%d %H:%M:%S");
        EXPECT_EQ(c.other.IsEarlierThan(base), c.otherEarlier) << c.other.Format("%Y-%m-%d %H:%M:%S");
    }
}

TEST(DateTimeTest, ClockRecordMatchesTheCalendarTime) {
    for (bool local : {false, true}) {
        std::time_t before = std::time(nullptr);
        DateTime now(local);
        std::time_t after = std::time(nullptr);
        bool matched = false;
        // The second may change while the record is being made, so a match with the reading on
        // either side is enough.
        for (std::time_t t : {before, after}) {
            std::tm parts{};
            if (local)
                localtime_r(&t, &parts);
            else
                gmtime_r(&t, &parts);
            // std::tm counts years from 1900 and months from 0, hence the two offsets.
            matched = matched || (now.GetYear() == parts.tm_year + 1900 && now.GetMonth() == parts.tm_mon + 1 &&
                                  now.GetDay() == parts.tm_mday && now.GetHour() == parts.tm_hour &&
                                  now.GetMinute() == parts.tm_min && now.GetSecond() == parts.tm_sec &&
                                  now.GetWeekday() == parts.tm_wday);
        }
        EXPECT_TRUE(matched) << (local ? "local" : "UTC") << " " << now.Format("%Y-%m-%d %H:%M:%S");
        EXPECT_LT(now.GetMilliseconds(), 1000);
    }
}

TEST(DateTimeTest, GermanNamesInLatin1) {
    EXPECT_STREQ(DateTime::GetMonthName(1), "Januar");
    // \xE4 is the Latin-1 a-umlaut; the escape ends at the r, which is no hex digit.
    EXPECT_STREQ(DateTime::GetMonthName(3), "M\xE4rz");
    EXPECT_STREQ(DateTime::GetMonthName(12), "Dezember");
    EXPECT_STREQ(DateTime::GetMonthName(0), "");
    EXPECT_STREQ(DateTime::GetMonthName(13), "");
    EXPECT_STREQ(DateTime::GetWeekdayName(0), "So");
    EXPECT_STREQ(DateTime::GetWeekdayName(6), "Sa");
    EXPECT_STREQ(DateTime::GetWeekdayName(7), "");
}
