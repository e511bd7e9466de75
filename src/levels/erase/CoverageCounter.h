// CoverageCounter: what is left of a painted area, as a percentage of the most there has been, shown on a
// label and announced to the whole level once little is left.
#pragma once

#include <string>

#include "platform/paint/PixelCounter.h"
#include "platform/scene/Action.h"

namespace lb {

class Label;

/// Once per frame: percent = the counted share of the pixels, cut to `decimalPlaces`; the highest percent
/// seen is the reference, and `currPercent` what remains of it. While percent is above 0, differs from the
/// reference and `currPercent` is at most 30, every frame invokes the completion event with percent. The
/// event is shared by every counter of the scene.
class CoverageCounter : public ChannelCounter {
public:
    LB_OBJECT(CoverageCounter, ChannelCounter)
    static void Reflect(FieldsOf<CoverageCounter>& f);

    /// Remaining coverage relative to the highest seen, in percent.
    float currPercent = 0;
    int decimalPlaces = 0;
    /// Shown on the label with "{TOTAL}", "{COUNT}" and "{PERCENT}" replaced.
    std::string format;
    /// The label on the same object, taken when the counter becomes active; may be empty.
    Ref<Label> cachedText;
    /// The highest percentage seen so far.
    float cachePercentTotal = 0;

    /// The completion event of every counter: called with the counter's percent (not currPercent).
    static Event<float>& OnCompletedAction();

    void OnEnable() override;
    void Update() override;
    /// The frame's count, display and announcement.
    void Recount();
    /// True when `currPercent` differs from the highest percentage and is at most 30 % of it.
    bool IsDone(float currPercent) const;
    /// The counted share in percent, cut (not rounded) to `decimalPlaces`.
    float Percent() const;
};

}  // namespace lb
