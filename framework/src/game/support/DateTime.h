#pragma once

#include <cstdint>
#include <string>

namespace QL {

// A calendar date and time of day, taken from the clock or given field by field.
class DateTime {
public:
    // The current local time (local set) or UTC (local clear).
    explicit DateTime(bool local = true);
    // weekday: 0 = Sunday .. 6 = Saturday.
    DateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second,
             int weekday = 0);

    bool IsEarlierThan(const DateTime& other) const;

    // strftime over the fields; "" when the result does not fit in 99 characters.
    std::string Format(const char* format) const;

    uint16_t GetYear() const { return m_year; }
    uint16_t GetMonth() const { return m_month; }
    uint16_t GetDay() const { return m_day; }
    uint16_t GetHour() const { return m_hour; }
    uint16_t GetMinute() const { return m_minute; }
    uint16_t GetSecond() const { return m_second; }
    int GetWeekday() const { return m_weekday; }
    uint16_t GetMilliseconds() const { return m_systemTime.milliseconds; }

    // German names in ISO-8859-1; "" outside 1..12 and 0..6.
    static const char* GetMonthName(int month);
    static const char* GetWeekdayName(int weekday);

private:
    // The clock record the fields were taken from, field for field as the system clock gives it.
    struct SystemTime {
        uint16_t year = 0;
        uint16_t month = 0;
        uint16_t dayOfWeek = 0;
        uint16_t day = 0;
        uint16_t hour = 0;
        uint16_t minute = 0;
        uint16_t second = 0;
        uint16_t milliseconds = 0;
    };

    uint16_t m_year;
    uint16_t m_month;
    uint16_t m_day;
    uint16_t m_hour;
    uint16_t m_minute;
    uint16_t m_second;
    SystemTime m_systemTime;
    int m_weekday;
};

} // namespace QL
