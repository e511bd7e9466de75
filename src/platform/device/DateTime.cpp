// Calendar arithmetic and the date-time text form.
#include "platform/device/DateTime.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace lb {
namespace {

// Reads the clock, converts dates to and from text, and counts days by the Gregorian leap rules.
// Now() prefers the value left by SetFixedNow, which the mutex guards, and otherwise asks the
// system. Parse and DayNumber share the month lengths; Parse checks the ranges, while DayNumber
// relies on its fields being a real date.
std::mutex fixedMutex;
std::optional<DateTime> fixedNow;

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// The month indexes the table unchecked, so it must be 1 to 12.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

DateTime DateTime::Now() {
    {
        std::lock_guard lock(fixedMutex);
        if (fixedNow) return *fixedNow;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void DateTime::SetFixedNow(std::optional<DateTime> fixed) {
    std::lock_guard lock(fixedMutex);
    fixedNow = fixed;
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string* error) {
    DateTime d;
    char tail = 0;
    const std::string s(text);
    // The extra character at the end catches trailing text: it would make the count 7 instead of
    // 6.
    const int n = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour,
                              &d.minute, &d.second, &tail);
    // The length test turns away short fields that sscanf accepts, such as "2024-1-5 1:2:3". The
    // month is checked before DaysInMonth uses it.
    const bool valid = n == 6 && s.size() == 19 && d.year >= 1 && d.month >= 1 && d.month <= 12 &&
                       d.day >= 1 && d.day <= DaysInMonth(d.year, d.month) && d.hour <= 23 &&
                       d.minute <= 59 && d.second <= 59 && d.hour >= 0 && d.minute >= 0 && d.second >= 0;
    if (!valid) {
        if (error)
            *error =
                "String '" + s + "' was not recognized as a valid DateTime (expected YYYY-MM-DD HH:MM:SS).";
        return std::nullopt;
    }
    return d;
}

std::int64_t DateTime::DayNumber() const {
    // Days before this year, then before this month, then the day itself.
    const std::int64_t y = year - 1;
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    // For 1 March 2024 this adds 31 and 29.
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    // Less one, so that 0001-01-01 is day 0.
    return days + day - 1;
}

}  // namespace lb
