// The browser build's floating-point from_chars (src/platform/web/shim/charconv) against what the
// standard's gives on the desktop, run under node by the browser test. Prints each wrong case.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

struct Case {
    const char* text;
    std::errc error;
    int used;      // characters read
    double value;  // when read
};

constexpr double kInf = std::numeric_limits<double>::infinity();

const Case kDoubles[] = {
    {"1.5", std::errc(), 3, 1.5},
    {"-2e3", std::errc(), 4, -2000},
    {"0.25 s", std::errc(), 4, 0.25},
    {"1e", std::errc(), 1, 1},
    {"1.5abc", std::errc(), 3, 1.5},
    {"0x10", std::errc(), 1, 0},
    {"inf", std::errc(), 3, kInf},
    {"-infinity", std::errc(), 9, -kInf},
    {"", std::errc::invalid_argument, 0, 0},
    {" 1", std::errc::invalid_argument, 0, 0},
    {"+1", std::errc::invalid_argument, 0, 0},
    {".", std::errc::invalid_argument, 0, 0},
    {"-", std::errc::invalid_argument, 0, 0},
    {"abc", std::errc::invalid_argument, 0, 0},
    {"1e400", std::errc::result_out_of_range, 5, 0},
    {"-1e400", std::errc::result_out_of_range, 6, 0},
};

int failures = 0;

template <class T>
void Check(const Case& c, const char* type) {
    T value = T(-7);
    const char* end = c.text + std::strlen(c.text);
    const auto [ptr, error] = std::from_chars(c.text, end, value);
    const bool ok = error == c.error && (error == std::errc::invalid_argument || ptr - c.text == c.used) &&
                    (error != std::errc() || value == T(c.value)) &&
                    (error == std::errc() || value == T(-7));  // left as it was on failure
    if (!ok) {
        std::printf("from_chars(%s) \"%s\": error %d, read %d, value %g\n", type, c.text, int(error),
                    int(ptr - c.text), double(value));
        ++failures;
    }
}

}  // namespace

int main() {
    for (const Case& c : kDoubles) Check<double>(c, "double");
    Check<float>({"3.5e38", std::errc::result_out_of_range, 6, 0}, "float");
    Check<float>({"0.5", std::errc(), 3, 0.5}, "float");
    double nan = 0;
    const char* text = "nan";
    if (std::from_chars(text, text + 3, nan).ec != std::errc() || !std::isnan(nan)) {
        std::printf("from_chars(double) \"nan\": not read as nan\n");
        ++failures;
    }
    std::printf("%d wrong\n", failures);
    return failures ? 1 : 0;
}
