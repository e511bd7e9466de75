// PaintSystem: hands the frame's fingers to the screen painters and raises the finger-up event.
#pragma once

#include <set>
#include <vector>

#include "platform/Engine.h"
#include "platform/paint/ScreenPainter.h"

namespace lb {

/// Runs in the input step after the user interface, so that a tool dragged by a widget has had its drag
/// events before the finger paints.
class PaintSystem final : public EngineSystem {
public:
    void OnInput() override;

    /// Fingers down, or lifted and still waiting for their finger-up event.
    const std::set<int>& fingersDown() const { return down_; }

private:
    std::vector<PaintFinger> lifted_;  // raised next frame
    std::set<int> down_;
    bool hovering_ = false;
    Vec2 lastHover_;
};

}  // namespace lb
