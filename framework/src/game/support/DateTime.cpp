/*
 * Holds a calendar time twice, as a system-time record and as separate fields; both constructors
 * fill the two together. Comparing and formatting read only the separate fields, so a change to
 * the record alone would not affect them.
 */
#include "game/support/DateTime.h"

#include <ctime>
#include <tuple>

namespace QL {

DateTime::DateTime(bool local) {
    timespec now{};
    // One clock reading supplies both the seconds and the milliseconds, so they belong to the same
    // instant.
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm parts{};
    if (local)
        localtime_r(&now.tv_sec, &parts);
    else
        gmtime_r(&now.tv_sec, &parts);
    // tm counts years from 1900 and months from 0: 124 and 0 become year 2024, month 1.
    m_systemTime.year = static_cast<uint16_t>(parts.tm_year + 1900);
    m_systemTime.month = static_cast<uint16_t>(parts.tm_mon + 1);
    m_systemTime.dayOfWeek = static_cast<uint16_t>(parts.tm_wday);
    m_systemTime.day = static_cast<uint16_t>(parts.tm_mday);
    m_systemTime.hour = static_cast<uint16_t>(parts.tm_hour);
    m_systemTime.minute = static_cast<uint16_t>(parts.tm_min);
    // A leap second reads as the last regular second, as the system clock gives it.
    m_systemTime.second = static_cast<uint16_t>(parts.tm_sec > 59 ? 59 : parts.tm_sec);
    // Integer division keeps the result in 0 to 999, as 999999999 ns gives 999.
    m_systemTime.milliseconds = static_cast<uint16_t>(now.tv_nsec / 1000000);

    m_year = m_systemTime.year;
    m_month = m_systemTime.month;
    m_day = m_systemTime.day;
    m_hour = m_systemTime.hour;
    m_minute = m_systemTime.minute;
    m_second = m_systemTime.second;
    m_weekday = m_systemTime.dayOfWeek;
}

DateTime::DateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second,
                   int weekday)
    : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second), m_weekday(weekday) {
    m_systemTime.year = year;
    m_systemTime.month = month;
    m_systemTime.dayOfWeek = static_cast<uint16_t>(weekday);
    m_systemTime.day = day;
    m_systemTime.hour = hour;
    m_systemTime.minute = minute;
    m_systemTime.second = second;
}

bool DateTime::IsEarlierThan(const DateTime& other) const {
    // Compares from the year down to the second and stops at the first difference. Weekday and
    // milliseconds do not count, so two times within the same second are not earlier than each
    // other.
    return std::tie(m_year, m_month, m_day, m_hour, m_minute, m_second) <
           std::tie(other.m_year, other.m_month, other.m_day, other.m_hour, other.m_minute, other.m_second);
}

std::string DateTime::Format(const char* format) const {
    if (!format)
        return std::string();
    std::tm parts{};
    parts.tm_sec = m_second;
    parts.tm_min = m_minute;
    parts.tm_hour = m_hour;
    parts.tm_mday = m_day;
    // Undoes the shift made in the first constructor, since strftime expects tm's own counting.
    parts.tm_mon = m_month - 1;
    parts.tm_year = m_year - 1900;
    // The weekday is taken as stored, not worked out from the date.
    parts.tm_wday = m_weekday;
    // Room for 99 characters and the terminator.
    char buffer[100];
    size_t length = std::strftime(buffer, sizeof(buffer), format, &parts);
    // On overflow strftime returns 0 and leaves the buffer undefined.
    return length == 0 ? std::string() : std::string(buffer, length);
}

const char* DateTime::GetMonthName(int month) {
    // The umlaut is a single Latin-1 byte, not UTF-8. The escape ends before the r because r is no
    // hex digit.
    static const char* const names[] = {"Januar", "Februar", "M\xE4rz",   "April",   "Mai",      "Juni",
                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

const char* DateTime::GetWeekdayName(int weekday) {
    static const char* const names[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    // Counts from 0 with Sunday first, as tm_wday does, while months count from 1.
    return weekday >= 0 && weekday <= 6 ? names[weekday] : "";
}

} // namespace QL
