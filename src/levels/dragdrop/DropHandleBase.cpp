// Drop targets.
#include "levels/dragdrop/DropHandleBase.h"

#include "core/LevelItem.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/LevelSounds.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace lb {

// An item is judged while it rests in the target's collider: OnTriggerStay2D waits until the drag
// is over, asks Takes, and goes on to OnWrongItem or OnAccept, after which IsLevelDone decides
// whether the win begins. OnDrop only forwards a drop that has a dragged object.
void DropHandleBase::Reflect(FieldsOf<DropHandleBase>& f) {
    f.Field("isDone", &DropHandleBase::isDone)
        .Field("type", &DropHandleBase::type)
        .Field("turn", &DropHandleBase::turn)
        .Requires<RectTransform>()
        .Requires<Collider2D>();
}

void DropHandleBase::OnDrop(PointerEventData& e) {
    if (!e.pointerDrag) {
        Log::Error("Can not HANDLE OnDrop");
        return;
    }
    OnCheckCompletedHandle(e);
}

void DropHandleBase::OnTriggerStay2D(Collider2D* other) {
    DragAndDropBase* item = ItemIn(other);
    // The trigger reports repeatedly during an overlap, so isDone keeps an accepted item from
    // being accepted again.
    if (!item || item->isDragging || isDone) return;
    if (!Takes(*item)) return OnWrongItem(*item);
    OnAccept(*item);
    if (IsLevelDone()) OnCompletedLevelHandle();
}

void DropHandleBase::OnCompletedLevelHandle() {
    Log::Error(winLine_);
    if (playsRightSound_) PlayOnce(AudioType::CLICK_RIGHT);
    ShowWin();
    if (LevelItem* level = LevelItem::Of(this)) level->RunWinSequence();
}

Vec2 DropHandleBase::Position() const {
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->anchoredPosition() : Vec2{};
}

bool DropHandleBase::Takes(const DragAndDropBase& item) const {
    // A target of a definite kind refuses an item left at None.
    return type == AnswerType::None || item.type == type;
}

void DropHandleBase::OnAccept(DragAndDropBase& item) {
    Accept(item, PlaceFor(item));
    if (turn != 0) {
        Transform* tf = item.transform();
        // Added to the present angle: an item at 30 degrees with a turn of 90 ends at 120.
        tf->SetLocalEulerAngles(tf->localEulerAngles() + Vec3{0, 0, turn});
    }
}

void DropHandleBase::Accept(DragAndDropBase& item, Vec2 position) {
    isDone = true;
    // The lock also makes IsAnswered true and stops a Home release from sending the item back.
    item.isCanDrag = false;
    item.SetPosition(position);
}

}  // namespace lb
