// Draggable items.
#include "levels/dragdrop/DragAndDropBase.h"

#include "core/LevelManager.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

float MainCanvasScale() {
    const LevelManager* flow = LevelManager::Instance();
    const float s = flow && flow->canvas ? flow->canvas->scaleFactor() : 1;
    return s > 0 ? s : 1;
}

}  // namespace

void DragAndDropBase::Reflect(FieldsOf<DragAndDropBase>& f) {
    f.Field("isCanDrag", &DragAndDropBase::isCanDrag).Requires<RectTransform>().Requires<CanvasGroup>();
}

void DragAndDropBase::Awake() {
    ownRect = GetComponent<RectTransform>();
    rayGroup = GetComponent<CanvasGroup>();
    const Vec2 p = Position();
    cacheStartPos = {p.x, p.y, 0};
}

void DragAndDropBase::OnBeginDrag(PointerEventData&) {
    if (rayGroup) rayGroup->blocksRaycasts = false;
    isDragging = true;
}

void DragAndDropBase::OnDrag(PointerEventData& e) {
    if (!isCanDrag) return;
    SetPosition(Position() + e.delta / MainCanvasScale());
}

void DragAndDropBase::OnEndDrag(PointerEventData&) {
    StopDragging();
    if (isCanDrag) BackToStart();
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

void Level29DragAndDropBase::Reflect(FieldsOf<Level29DragAndDropBase>&) {}

void Level29DragAndDropBase::OnEndDrag(PointerEventData&) {
    StopDragging();
}

}  // namespace lb
