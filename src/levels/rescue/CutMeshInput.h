// CutMeshInput: the cutting levels' input: a finger swipes one straight line, and lifting it cuts along it.
#pragma once

#include "input/InputHandler.h"

namespace lb {

class LineRenderer;
class SegmentCutter;

/// A press (not over a widget) starts the swipe line, each drag moves its far end to the finger, and the
/// release cuts from the press point to the last dragged point, then calls the level's StartLevel. A press
/// released without a drag is a tap: it cuts nothing and starts nothing.
class CutMeshInput : public InputHandler {
public:
    LB_OBJECT(CutMeshInput, InputHandler)
    static void Reflect(FieldsOf<CutMeshInput>& f);

    static constexpr const char* kLineLayer = "Foreground";

    /// The two-point swipe line.
    Ref<LineRenderer> lineRenderer;
    Ref<SegmentCutter> cutter;
    /// Where the finger went down, in world units.
    Vec2 selectPosition;
    /// Between a valid press and its release.
    bool isSelect = false;

    void Start() override;
    void OnSelect() override;
    void OnDrag() override;
    void OnRelease() override;

private:
    /// The swipe has been dragged since its press: only then does touchPosWorld2D hold its end.
    bool dragged_ = false;
};

}  // namespace lb
