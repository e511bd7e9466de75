// Level 10 of the main campaign: bring the right tool (a mask that lights what is hidden) to the spot.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong in place (after 0.15 s).
using Level10ItemDragAndDrop =
    DropItem<"Level10ItemDragAndDrop", AfterRelease::WrongInPlace, kShortWrongWaitMs, "wrongGO">;

/// Takes a resting level-10 item of type MaskRange, at the anchor; the win shows the hidden objects.
class Level10Handle : public DropHandleFor<Level10ItemDragAndDrop> {
    LB_OBJECT(Level10Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level10Handle>& f);
    Level10Handle() : DropHandleFor("WIN LEVEL", true, AnswerType::MaskRange) {}

    /// Shown on the win.
    Ref<GameObject> objectsHideGO;
    /// Where the accepted item is put.
    Ref<RectTransform> anchor;

    Vec2 PlaceFor(const DragAndDropBase& item) const override;
    void ShowWin() override;
};

}  // namespace lb
