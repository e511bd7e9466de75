// Level 21 of the main campaign: fill every slot; a slot without a kind refuses the kind placed last.
#pragma once

#include <vector>

#include "core/LevelSingleton.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong, then home (after 0.15 s).
using Level21ItemDragAndDrop =
    DropItem<"Level21ItemDragAndDrop", AfterRelease::WrongThenHome, kShortWrongWaitMs, "wrongGO">;

/// A slot of a kind takes that kind; an untyped slot takes any kind but the one placed last on an untyped
/// slot. A refused item is sent home at once; a taken one plays the right sound, and the last slot filled
/// wins.
class Level21Handle : public DropHandleFor<Level21ItemDragAndDrop> {
    LB_OBJECT(Level21Handle, DropHandleBase)
    Level21Handle() : DropHandleFor("WIN LEVEL", false) {}

    DragAndDropBase* ItemIn(const Component* c) const override;
    bool Takes(const DragAndDropBase& item) const override;
    void OnWrongItem(DragAndDropBase& item) override { item.BackToStart(); }
    void OnAccept(DragAndDropBase& item) override;
    bool IsLevelDone() const override;
};

class Level21Manager : public LevelSingleton<Level21Manager> {
    LB_OBJECT(Level21Manager, LevelSingleton<Level21Manager>)
    static void Reflect(FieldsOf<Level21Manager>& f);

    std::vector<Ref<Level21Handle>> listAllItems;
    /// The kind of the item placed last on an untyped slot.
    AnswerType firstItemType = AnswerType::None;

    /// No slot is still empty (true for no slots).
    bool IsWin() const;
};

}  // namespace lb
