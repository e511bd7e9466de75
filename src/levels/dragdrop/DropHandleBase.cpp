// Drop targets.
#include "levels/dragdrop/DropHandleBase.h"

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/LevelSounds.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace lb {

void DropHandleBase::Reflect(FieldsOf<DropHandleBase>& f) {
    f.Field("isDone", &DropHandleBase::isDone).Requires<RectTransform>().Requires<Collider2D>();
}

void DropHandleBase::OnDrop(PointerEventData& e) {
    if (!e.pointerDrag) {
        Log::Error("Can not HANDLE OnDrop");
        return;
    }
    OnCheckCompletedHandle(e);
}

void DropHandleBase::OnCompletedLevelHandle() {
    PlayOnce(AudioType::CLICK_RIGHT);
}

Vec2 DropHandleBase::Position() const {
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->anchoredPosition() : Vec2{};
}

void DropHandleBase::Accept(DragAndDropBase& item, Vec2 position) {
    isDone = true;
    item.isCanDrag = false;
    item.SetPosition(position);
}

void DropHandleBase::Turn(DragAndDropBase& item, float degrees) {
    Transform* tf = item.transform();
    tf->SetLocalEulerAngles(tf->localEulerAngles() + Vec3{0, 0, degrees});
}

}  // namespace lb
