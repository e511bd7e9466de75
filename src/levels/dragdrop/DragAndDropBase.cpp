// Draggable items.
#include "levels/dragdrop/DragAndDropBase.h"

#include "core/LevelItem.h"
#include "levels/PlayAreaBounds.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

// Pointer events become changes of the item's anchored position. OnBeginDrag lets rays through the
// item, OnDrag moves it by the scaled finger delta within the play area, and OnEndDrag restores
// the rays before it follows afterRelease. Awake has to run first, as it finds the rectangle and
// ray group and records the start that BackToStart uses. A missing canvas or a scale of zero or
// less counts as 1, so OnDrag can divide by the result.
float MainCanvasScale() {
    const Canvas* canvas = LevelItem::MainCanvas();
    const float s = canvas ? canvas->scaleFactor() : 1;
    return s > 0 ? s : 1;
}

}  // namespace

void DragAndDropBase::Reflect(FieldsOf<DragAndDropBase>& f) {
    f.Field("isCanDrag", &DragAndDropBase::isCanDrag)
        .Field("type", &DragAndDropBase::type)
        .Field("afterRelease", &DragAndDropBase::afterRelease)
        .Field("wrongWait", &DragAndDropBase::wrongWait)
        .Requires<RectTransform>()
        .Requires<CanvasGroup>();
}

void DragAndDropBase::Awake() {
    ownRect = GetComponent<RectTransform>();
    rayGroup = GetComponent<CanvasGroup>();
    const Vec2 p = Position();
    cacheStartPos = {p.x, p.y, 0};
}

void DragAndDropBase::OnBeginDrag(PointerEventData&) {
    // Otherwise the dragged item would catch the pointer's rays itself and hide the drop target
    // under it.
    if (rayGroup) rayGroup->blocksRaycasts = false;
    isDragging = true;
    overshoot_ = {};
}

void DragAndDropBase::OnDrag(PointerEventData& e) {
    if (!isCanDrag) return;
    // With an edge at 100 and the item at 95, a move of 20 wants 115, keeps 100 and stores 15;
    // moving back 10 wants 105, so the item still waits at 100 until the finger is inside again.
    const Vec2 wanted = Position() + overshoot_ + e.delta / MainCanvasScale();
    const Vec2 kept = Confined(wanted);
    overshoot_ = wanted - kept;
    SetPosition(kept);
}

void DragAndDropBase::OnEndDrag(PointerEventData&) {
    StopDragging();
    switch (afterRelease) {
        case AfterRelease::Home:
            // An item that a handle has locked stays where the handle placed it.
            if (isCanDrag) BackToStart();
            break;
        case AfterRelease::Stay:
            break;
        case AfterRelease::WrongThenHome:
            StartCoroutine(I_BackPos());
            break;
        case AfterRelease::WrongInPlace:
            StartCoroutine(I_Wrong());
            break;
    }
}

void DragAndDropBase::OnPointerDown(PointerEventData&) {}

Vec2 DragAndDropBase::Position() const {
    return ownRect ? ownRect->anchoredPosition() : Vec2{};
}

void DragAndDropBase::SetPosition(Vec2 position) {
    if (ownRect) ownRect->SetAnchoredPosition(position);
}

void DragAndDropBase::BackToStart() {
    SetPosition({cacheStartPos.x, cacheStartPos.y});
}

void DragAndDropBase::StopDragging() {
    if (rayGroup) rayGroup->blocksRaycasts = true;
    isDragging = false;
}

Coroutine DragAndDropBase::I_BackPos() {
    return WrongAnswerFeedback(this);
}

Coroutine DragAndDropBase::I_Wrong() {
    return WrongAnswerFeedback(this);
}

Vec2 DragAndDropBase::Confined(Vec2 position) {
    // The item is really moved first, because ShiftIntoPlayArea measures the rectangle's current
    // corners.
    SetPosition(position);
    return position + ShiftIntoPlayArea();
}

Vec2 DragAndDropBase::ShiftIntoPlayArea() const {
    const LevelItem* level = LevelItem::Of(this);
    const RectTransform* area = level ? level->PlayArea() : nullptr;
    const RectTransform* rect = ownRect.Get();
    const Transform* parent = rect ? rect->parent() : nullptr;
    if (!area || !parent) return {};
    const Vec2 shift = ShiftInside(*rect, *area);
    if (shift == Vec2{}) return {};
    // From canvas space into the parent's, where the anchored position lives.
    const Vec3 at = rect->position();
    // Subtracting two converted points cancels the parent's own position and leaves its turn and
    // scale: under a parent scaled by 2, a canvas shift of 10 becomes 5.
    const Vec3 local = parent->InverseTransformPoint(at + Vec3(shift)) - parent->InverseTransformPoint(at);
    return local.XY();
}

}  // namespace lb
