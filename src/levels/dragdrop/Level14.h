// Level 14 of the main campaign: move the four clouds out of the sky to let the sun out.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Stays where it is released.
class Level14ItemDragAndDrop : public DragAndDropBase {
    LB_OBJECT(Level14ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level14ItemDragAndDrop>& f);
    Level14ItemDragAndDrop() : DragAndDropBase(AfterRelease::Stay, kShortWrongWait) {}

    /// This cloud is counted as moved out.
    bool isDone = false;
};

class Level14Handle : public DropHandleBase {
    LB_OBJECT(Level14Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level14Handle>& f);

    Ref<GameObject> cloudGO;
    Ref<GameObject> coolGirlGO;
    Ref<GameObject> bikiniGirlGO;
    /// Clouds counted as moved out of the area.
    int countMoveDone = 0;

    /// A counted cloud back inside is uncounted at once, even while it is dragged.
    void OnTriggerStay2D(Collider2D* other) override;
    /// A cloud leaving is counted; the fourth wins.
    void OnTriggerExit2D(Collider2D* other) override;
    /// The sky clears and she warms up.
    void ShowWin() override;
};

}  // namespace lb
