// AdServiceOptions: the stand-in advert service's settings: which requests it fills and how long adverts
// take to load and to watch.
#pragma once

#include <string>
#include <string_view>

namespace lb {

/// When the stand-in fills a request for an advert. A request is one rewarded-video availability query, or
/// one interstitial or banner load, that reaches the rule: the service is initialised for that kind of
/// advert, the network is reachable, and (for rewarded videos) no full-screen advert is on screen. Each kind
/// counts its own requests from 1. The rule is judged when the request is made.
struct AdFillRule {
    enum class Mode { Always, Never, Every, After };
    Mode mode = Mode::Always;
    /// Every: requests number every, 2 * every, ... are filled ("every:3" fills the 3rd, 6th, 9th...).
    int every = 1;
    /// After: requests are filled once this many seconds of game time have passed since initialisation.
    double afterSeconds = 0;

    /// Whether request number `request` (from 1), made `secondsSinceInit` after initialisation, is filled.
    bool Fills(int request, double secondsSinceInit) const;
    /// "always", "never", "every:3", "after:20".
    std::string ToString() const;
    /// Reads the text of ToString (N a whole number from 1, S seconds from 0); false and a message in
    /// `error` for anything else.
    static bool Parse(std::string_view text, AdFillRule& out, std::string& error);
};

struct AdFillRules {
    AdFillRule rewarded, interstitial, banner;

    /// "rewarded=always,interstitial=every:2,banner=always".
    std::string ToString() const;
    /// One rule for all three kinds ("every:2"), or kinds and their rules separated by commas
    /// ("rewarded=always,interstitial=every:2"), where kinds not named keep their rule. On failure `out` is
    /// unchanged and `error` says what was wrong.
    static bool Parse(std::string_view text, AdFillRules& out, std::string& error);
};

struct AdServiceOptions {
    AdFillRules fill;
    /// Game seconds a shown advert runs: a rewarded video until its reward, an interstitial until it can be
    /// closed.
    float advertSeconds = 5;
    /// Game seconds from an interstitial or banner load to its ready or failed event.
    float loadSeconds = 1;

    /// Longest length either setting takes.
    static constexpr float kMaxSeconds = 3600;
    /// A number of seconds from 0 to kMaxSeconds; false and a message in `error` for anything else.
    static bool ParseSeconds(std::string_view text, float& out, std::string& error);
};

}  // namespace lb
