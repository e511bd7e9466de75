// The swipe that cuts.
#include "levels/rescue/CutMeshInput.h"

#include "core/LevelItem.h"
#include "levels/rescue/SegmentCutter.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

// Turns a press, a drag and a release into one cut. isSelect gates the sequence, so drags and
// releases that follow a refused press are ignored. The line renderer is only for show: the cut
// uses selectPosition and touchPosWorld2D, and goes ahead without a line.
void CutMeshInput::Reflect(FieldsOf<CutMeshInput>& f) {
    f.Field("lineRenderer", &CutMeshInput::lineRenderer)
        .Field("cutter", &CutMeshInput::cutter)
        .Field("selectPosition", &CutMeshInput::selectPosition)
        .Field("isSelect", &CutMeshInput::isSelect);
}

void CutMeshInput::Start() {
    if (LineRenderer* line = lineRenderer.Get()) {
        line->sortingLayerName = kLineLayer;
        line->SetEnabled(false);
    }
}

void CutMeshInput::OnSelect() {
    if (Input::IsFirstFingerOverWidget()) return;
    isSelect = true;
    dragged_ = false;
    ReadTouchWorld();
    selectPosition = touchPosWorld2D;
    if (LineRenderer* line = lineRenderer.Get()) {
        // The last release left the line with no points, so both must exist again before they are
        // set; they start at the same spot, giving a line of no length until the first drag.
        line->SetPositionCount(2);
        line->SetPosition(0, {selectPosition.x, selectPosition.y, 0});
        line->SetPosition(1, {selectPosition.x, selectPosition.y, 0});
        line->SetEnabled(true);
    }
}

void CutMeshInput::OnDrag() {
    if (!isSelect) return;
    ReadTouchWorld();
    dragged_ = true;
    if (LineRenderer* line = lineRenderer.Get()) {
        line->SetPosition(0, {selectPosition.x, selectPosition.y, 0});
        line->SetPosition(1, {touchPosWorld2D.x, touchPosWorld2D.y, 0});
    }
}

void CutMeshInput::OnRelease() {
    if (!isSelect) return;
    isSelect = false;
    if (LineRenderer* line = lineRenderer.Get()) {
        line->SetEnabled(false);
        line->SetPositionCount(0);
    }
    // A tap has no end of its own; the last point of an earlier swipe is not it.
    if (!dragged_) return;
    dragged_ = false;
    if (SegmentCutter* c = cutter.Get()) c->CutAlong(selectPosition, touchPosWorld2D);
    // This comes after the cut and follows every dragged swipe, whatever CutAlong met; in Level_23
    // it turns the input off.
    if (lb::LevelItem* level = LevelItem.Get()) level->StartLevel();
}

}  // namespace lb
