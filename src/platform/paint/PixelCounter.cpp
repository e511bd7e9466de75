// Pixel and channel counters.
#include "platform/paint/PixelCounter.h"

#include <algorithm>

#include "platform/scene/FieldCodec.h"

namespace lb {
namespace {
// Keeps a list of the enabled pixel counters and sums their figures for one channel. Enabling a
// counter picks its texture, starts the running counts there and lists the counter; disabling
// undoes all three. Totals and counts are read through the texture picked on enabling, and a
// counter without one gives 0.
std::vector<PixelCounter*> counters;
}

void PixelCounter::Reflect(FieldsOf<PixelCounter>& f) {
    f.Field("texture", &PixelCounter::texture).Field("threshold", &PixelCounter::threshold);
}

const std::vector<PixelCounter*>& PixelCounter::all() {
    return counters;
}

void PixelCounter::OnEnable() {
    threshold = std::clamp(threshold, 0, 255);
    watched_ = texture ? texture : Ref<PaintableTexture>(GetComponent<PaintableTexture>());
    if (watched_) watched_->Watch(threshold);
    counters.push_back(this);
}

void PixelCounter::OnDisable() {
    std::erase(counters, this);
    // Balances the Watch made in OnEnable, so `threshold` must still hold the value it had then.
    if (watched_) watched_->Unwatch(threshold);
    watched_ = {};
}

long long PixelCounter::Total() const {
    return watched_ ? watched_->pixelCount() : 0;
}

long long PixelCounter::Count(PaintChannel channel) const {
    return watched_ ? watched_->CountsAbove(threshold)[int(channel)] : 0;
}

void ChannelCounter::Reflect(FieldsOf<ChannelCounter>& f) {
    f.Field("counters", &ChannelCounter::counters)
        .Field("channel", &ChannelCounter::channel)
        .Field("inverse", &ChannelCounter::inverse);
}

long long ChannelCounter::Total() const {
    long long total = 0;
    if (counters.empty()) {
        for (const PixelCounter* c : PixelCounter::all()) total += c->Total();
    } else {
        for (const Ref<PixelCounter>& c : counters)
            if (c) total += c->Total();
    }
    return total;
}

long long ChannelCounter::Count() const {
    long long count = 0;
    // A list holding only null references sums to 0; just an empty one falls back to the enabled
    // counters.
    if (counters.empty()) {
        for (const PixelCounter* c : PixelCounter::all()) count += c->Count(channel);
    } else {
        for (const Ref<PixelCounter>& c : counters)
            if (c) count += c->Count(channel);
    }
    // With 1000 pixels in total and 300 coloured, the inverse is 700.
    return inverse ? Total() - count : count;
}

}  // namespace lb
