// The browser build's floating-point from_chars and to_chars (src/platform/web/shim/charconv) against what
// the standard's give on the desktop, run under node by the browser test. Prints each wrong case.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

// Runs tables of cases through from_chars and to_chars and compares the results exactly. Check
// covers reading: the error code, the characters used and the value. CheckWritten covers writing:
// the exact text. Both print a mismatch and add to a shared failure count, which main turns into
// the exit status after every case has run.
struct Case {
    const char* text;
    std::errc error;
    // Ignored for invalid_argument. For an out-of-range number it still counts the whole number,
    // so "1e400" uses 5.
    int used;      // characters read
    double value;  // when read
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// Reading stops where the number stops: "1e" gives 1 because an exponent needs digits, and "0x10"
// gives 0 because the default format takes no hex prefix.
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
void CheckWritten(T value, const char* expected) {
    // to_chars adds no terminating zero, so the text is compared and printed by its length.
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc() || std::string_view(text, std::size_t(end - text)) != expected) {
        std::printf("to_chars(%s): \"%.*s\", expected \"%s\"\n", expected, int(end - text), text, expected);
        ++failures;
    }
}

template <class T>
void Check(const Case& c, const char* type) {
    // A marker no case expects, so a failed read that writes to the value shows up.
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
    // Above the largest float, about 3.4e38, but well within double, so parsing as double and
    // narrowing without a range check would fail here.
    Check<float>({"3.5e38", std::errc::result_out_of_range, 6, 0}, "float");
    Check<float>({"0.5", std::errc(), 3, 0.5}, "float");
    // Tested apart from the table because NaN never compares equal, even to itself.
    double nan = 0;
    const char* text = "nan";
    if (std::from_chars(text, text + 3, nan).ec != std::errc() || !std::isnan(nan)) {
        std::printf("from_chars(double) \"nan\": not read as nan\n");
        ++failures;
    }
    // The shorter notation wins, and fixed wins a tie: "1e+06" beats "1000000", while "100" beats
    // "1e+02".
    const struct {
        double value;
        const char* text;
    } kWrittenDoubles[] = {{1.5, "1.5"},         {0.1, "0.1"},
                           {1000000.0, "1e+06"}, {123456.0, "123456"},
                           {0.0001, "1e-04"},    {12.25, "12.25"},
                           {-0.0, "-0"},         {1e21, "1e+21"},
                           {100.0, "100"},       {2.0 / 3, "0.6666666666666666"},
                           {1e-7, "1e-07"},      {123456789012.0, "123456789012"},
                           {5e-324, "5e-324"}};
    for (const auto& w : kWrittenDoubles) CheckWritten(w.value, w.text);
    // Kept as float so the shortest digits are chosen for that type; 0.1f widened to double would
    // need many more than "0.1".
    const struct {
        float value;
        const char* text;
    } kWrittenFloats[] = {{1.5f, "1.5"},     {0.1f, "0.1"},    {3.0f, "3"},
                          {59.94f, "59.94"}, {1e10f, "1e+10"}, {1.0f / 3, "0.33333334"},
                          {0.3f, "0.3"}};
    for (const auto& w : kWrittenFloats) CheckWritten(w.value, w.text);
    char tiny[2];
    // "1.25" needs four characters.
    if (std::to_chars(tiny, tiny + 2, 1.25).ec != std::errc::value_too_large) {
        std::printf("to_chars(1.25) into 2 characters: not refused\n");
        ++failures;
    }
    std::printf("%d wrong\n", failures);
    // Not the count itself, since an exit status may keep only its low 8 bits and 256 would read
    // as success.
    return failures ? 1 : 0;
}
