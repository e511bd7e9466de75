// DateTime: local calendar date and time to the second, as text and back.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lb {

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    /// The device's local date and time, or the fixed value set for tests.
    static DateTime Now();
    /// Fixes Now() (tests, repeatable runs); std::nullopt goes back to the real clock.
    static void SetFixedNow(std::optional<DateTime> fixed);

    /// "YYYY-MM-DD HH:MM:SS".
    std::string ToString() const;
    /// Reads the text of ToString; on failure gives nothing and sets `error` to a message naming the text.
    static std::optional<DateTime> Parse(std::string_view text, std::string* error = nullptr);

    /// Days since 0001-01-01 of the date (the time of day ignored).
    std::int64_t DayNumber() const;
    /// Seconds since 0001-01-01 00:00:00.
    std::int64_t TotalSeconds() const { return DayNumber() * 86400 + hour * 3600 + minute * 60 + second; }

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace lb
