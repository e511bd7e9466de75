// Placeholder filling for format texts.
#include "foundation/TextFormat.h"

#include <vector>

namespace lb {

// Fills numbered placeholders in a text and shortens counts for display, each building a new
// string without shared state. FormatText walks the format once: a doubled brace gives one brace,
// a number in braces gives that argument, and everything else is copied, including a placeholder
// that has no argument. ShortCount writes sizes below 10,000 in full and cuts larger ones, without
// rounding, to a unit letter.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> arg(args);
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Tested before placeholders, so "{{0}}" comes out as "{0}" and not as the first argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Reads at most six digits, which keeps the index below 1,000,000 and free of
            // overflow.
            while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 6)
                index = index * 10 + std::size_t(format[j++] - '0');
            // Needs at least one digit, a closing brace and an existing argument. "{}" or "{5}"
            // with two arguments fails here and is copied as plain text.
            if (j > i + 1 && j < format.size() && format[j] == '}' && index < arg.size()) {
                out += arg[index];
                // Stops on the closing brace; the loop's own increment steps past it.
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string ShortCount(int count) {
    // Widened before the sign is flipped, because the lowest int has no positive counterpart in
    // int.
    const long long size = count < 0 ? -static_cast<long long>(count) : count;
    const std::string sign = count < 0 ? "-" : "";
    if (size < 10'000) return sign + std::to_string(size);
    const struct {
        long long unit;
        const char* mark;
    } units[] = {{1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "k"}};
    for (const auto& [unit, mark] : units) {
        if (size < unit) continue;
        // Counts tenths of the unit: 12,345 gives 123 and so "12.3k", while 100,000 gives 1000 and
        // drops the decimal as "100k". The cut means 99,999 shows as "99.9k".
        const long long tenths = size / (unit / 10);
        if (tenths >= 1000) return sign + std::to_string(size / unit) + mark;
        return sign + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + mark;
    }
    return sign + std::to_string(size);
}

}  // namespace lb
