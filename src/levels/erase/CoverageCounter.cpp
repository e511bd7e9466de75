// Coverage counters.
#include "levels/erase/CoverageCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Label.h"

namespace lb {
namespace {
// Measures each frame how much of an area is left and compares it with the most seen so far.
// Percent cuts the counted share to the wanted decimals; Recount shows it, raises the reference in
// cachePercentTotal, then derives currPercent and may invoke the shared event. Other code can read
// currPercent between frames, so it holds the result of the last recount that updated it.
constexpr float kDoneShare = 30;  // percent of the highest coverage at or below which the area counts as gone

void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
    // The search goes on behind the inserted text, so a value that contains the key cannot be
    // replaced again without end.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}
/// `part` in percent of `whole`, multiplied before dividing so that 30 of 100 is exactly 30.
float Share(float part, float whole) {
    return float(double(part) * 100 / double(whole));
}
}  // namespace

void CoverageCounter::Reflect(FieldsOf<CoverageCounter>& f) {
    f.Field("currPercent", &CoverageCounter::currPercent)
        .Field("decimalPlaces", &CoverageCounter::decimalPlaces)
        .Field("format", &CoverageCounter::format)
        .Field("cachePercentTotal", &CoverageCounter::cachePercentTotal);
}

Event<float>& CoverageCounter::OnCompletedAction() {
    // One static event, created on the first call, serves all counters, so a listener cannot tell
    // from the percent which counter called.
    static Event<float> event;
    return event;
}

void CoverageCounter::OnEnable() {
    cachedText = GetComponent<Label>();
}

void CoverageCounter::Update() {
    Recount();
}

float CoverageCounter::Percent() const {
    const long long total = Total();
    // An empty area (total 0) counts as 0 percent instead of dividing by zero.
    const double ratio = total > 0 ? std::clamp(double(Count()) / double(total), 0.0, 1.0) : 0.0;
    // With one decimal place the scale is 10: 1 of 3 pixels gives 333.33, cut to 333, so 33.3.
    const double scale = std::pow(10.0, std::clamp(decimalPlaces, 0, 6));
    // A hair added before cutting, so that 29 % computed as 28.9999... stays 29.
    return float(std::floor(ratio * 100 * scale + 1e-6) / scale);
}

void CoverageCounter::Recount() {
    const float percent = Percent();
    if (cachedText) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.*f", std::clamp(decimalPlaces, 0, 6), double(percent));
        std::string text = format;
        ReplaceAll(text, "{TOTAL}", std::to_string(Total()));
        ReplaceAll(text, "{COUNT}", std::to_string(Count()));
        ReplaceAll(text, "{PERCENT}", shown);
        cachedText->SetText(text);
    }
    // Raised before the division below, so the reference is at least percent, never 0 there, and
    // currPercent stays within 100.
    if (cachePercentTotal < percent) cachePercentTotal = percent;
    if (percent > 0) {
        currPercent = Share(percent, cachePercentTotal);
        // With a highest value of 40, 12 percent left gives 12 * 100 / 40 = 30, which just counts.
        if (percent != cachePercentTotal && currPercent <= kDoneShare) OnCompletedAction().Invoke(percent);
    }
}

bool CoverageCounter::IsDone(float percent) const {
    // The test for a positive highest value comes before the division and keeps 0 / 0 out.
    return percent != cachePercentTotal && cachePercentTotal > 0 &&
           percent / cachePercentTotal * 100 <= kDoneShare;
}

}  // namespace lb
