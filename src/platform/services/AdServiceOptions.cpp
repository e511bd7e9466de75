// Reading and judging the stand-in advert service's settings.
#include "platform/services/AdServiceOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/log/Log.h"

namespace lb {
namespace {

// Turns the settings' text forms into fill rules and seconds, turns rules back into text, and
// decides whether a numbered request is filled. Parsing goes from the comma-separated list to the
// single rule to the number reader. The list and rule parsers work on local copies and assign the
// caller's object only once the whole text has been accepted, so a failed parse leaves the old
// settings in place. Judging a request keeps no state: the caller supplies the request number and
// the elapsed time.
constexpr std::string_view kRuleForms =
    "expected always, never, every:N (N a whole number from 1) or after:S (S seconds, 0 or more)";

/// The whole of `text` as a number of type T.
template <class T>
bool ReadNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "3x", or "2.5" read as an int. A leading space or plus sign fails too, as does a value
    // outside T's range.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Quoted(std::string_view text) {
    return Concat('"', text, '"');
}

}  // namespace

bool AdFillRule::Fills(int request, double secondsSinceInit) const {
    switch (mode) {
        case Mode::Always:
            return true;
        case Mode::Never:
            return false;
        case Mode::Every:
            // With every = 3, request 3 leaves 0 and is filled, while request 4 leaves 1 and is
            // not. The test on every comes first because a remainder by 0 is undefined.
            return every > 0 && request > 0 && request % every == 0;
        case Mode::After:
            // The microsecond of slack fills a request whose elapsed time rounding left a hair
            // short: 19.9999995 passes for after:20.
            return secondsSinceInit + 1e-6 >= afterSeconds;
    }
    return false;
}

std::string AdFillRule::ToString() const {
    switch (mode) {
        case Mode::Always:
            return "always";
        case Mode::Never:
            return "never";
        case Mode::Every:
            return Concat("every:", every);
        case Mode::After:
            return Concat("after:", afterSeconds);
    }
    return "?";
}

bool AdFillRule::Parse(std::string_view text, AdFillRule& out, std::string& error) {
    AdFillRule rule;
    if (text == "always") {
        rule.mode = Mode::Always;
    } else if (text == "never") {
        rule.mode = Mode::Never;
    } else if (text.starts_with("every:")) {
        rule.mode = Mode::Every;
        if (!ReadNumber(text.substr(6), rule.every) || rule.every < 1) {
            error = Concat(Quoted(text), ": N must be a whole number from 1, like every:3");
            return false;
        }
    } else if (text.starts_with("after:")) {
        rule.mode = Mode::After;
        // from_chars reads "inf" and "nan" into a double, and NaN would slip past the < 0 test, so
        // finiteness has its own check.
        if (!ReadNumber(text.substr(6), rule.afterSeconds) || !std::isfinite(rule.afterSeconds) ||
            rule.afterSeconds < 0) {
            error = Concat(Quoted(text), ": S must be a number of seconds, 0 or more, like after:20");
            return false;
        }
    } else {
        error = Concat(text.empty() ? std::string("empty rule") : "unknown rule " + Quoted(text), ": ",
                       kRuleForms);
        return false;
    }
    out = rule;
    return true;
}

std::string AdFillRules::ToString() const {
    return Concat("rewarded=", rewarded.ToString(), ",interstitial=", interstitial.ToString(),
                  ",banner=", banner.ToString());
}

bool AdFillRules::Parse(std::string_view text, AdFillRules& out, std::string& error) {
    AdFillRules rules = out;
    // Single rules contain neither character, so this test separates them from lists. Empty text
    // also comes this way and is refused as an empty rule.
    if (text.find_first_of("=,") == std::string_view::npos) {
        AdFillRule all;
        if (!AdFillRule::Parse(text, all, error)) return false;
        out = {all, all, all};
        return true;
    }
    std::size_t start = 0;
    // The bound is <= so that a trailing comma is refused: after "banner=never," start is 13,
    // equal to the size, and the empty item fails for want of an '='. Without one, start ends at
    // size + 1 and the loop stops.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) {
            error = Concat(Quoted(item), ": expected KIND=RULE, like interstitial=every:2");
            return false;
        }
        const std::string_view kind = item.substr(0, eq);
        AdFillRule* target = kind == "rewarded"       ? &rules.rewarded
                             : kind == "interstitial" ? &rules.interstitial
                             : kind == "banner"       ? &rules.banner
                                                      : nullptr;
        if (!target) {
            error =
                Concat("unknown advert kind ", Quoted(kind), ": expected rewarded, interstitial or banner");
            return false;
        }
        if (!AdFillRule::Parse(item.substr(eq + 1), *target, error)) {
            error = Concat(kind, ": ", error);
            return false;
        }
        start = comma + 1;
    }
    out = rules;
    return true;
}

bool AdServiceOptions::ParseSeconds(std::string_view text, float& out, std::string& error) {
    float seconds = 0;
    if (!ReadNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > kMaxSeconds) {
        error = Concat(Quoted(text), ": expected a number of seconds from 0 to ", kMaxSeconds);
        return false;
    }
    out = seconds;
    return true;
}

}  // namespace lb
