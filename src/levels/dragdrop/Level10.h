// Level 10 of the main campaign: bring the right tool (a mask that lights what is hidden) to the spot.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong in place (after 0.15 s).
class Level10ItemDragAndDrop : public DragAndDropBase {
    LB_OBJECT(Level10ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level10ItemDragAndDrop>& f);
    Level10ItemDragAndDrop() : DragAndDropBase(AfterRelease::WrongInPlace, kShortWrongWait) {}

    Ref<GameObject> wrongGO;
    GameObject* WrongMarker() const override { return wrongGO.Get(); }
};

/// Takes a resting level-10 item of type MaskRange, at the anchor; the win shows the hidden objects.
class Level10Handle : public DropHandleBase {
    LB_OBJECT(Level10Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level10Handle>& f);
    Level10Handle() : DropHandleBase("WIN LEVEL", true, AnswerType::MaskRange) {}

    /// Shown on the win.
    Ref<GameObject> objectsHideGO;
    /// Where the accepted item is put.
    Ref<RectTransform> anchor;

    DragAndDropBase* ItemIn(const Component* c) const override { return ItemOn<Level10ItemDragAndDrop>(c); }
    Vec2 PlaceFor(const DragAndDropBase& item) const override;
    void ShowWin() override;
};

}  // namespace lb
