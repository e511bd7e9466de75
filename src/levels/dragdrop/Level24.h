// Level 24 of the main campaign: sort every item into the target of its kind.
#pragma once

#include <vector>

#include "core/LevelSingleton.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong, then home (after 0.2 s).
using Level24ItemDragAndDrop =
    DropItem<"Level24ItemDragAndDrop", AfterRelease::WrongThenHome, kLongWrongWaitMs, "incorrectGO">;

/// Takes a resting item of its kind as its child, centred, with the right sound; the last target filled
/// announces the win, once (a done target judges nothing more).
class Level24Handle : public DropHandleFor<Level24ItemDragAndDrop> {
    LB_OBJECT(Level24Handle, DropHandleBase)
    Level24Handle() : DropHandleFor("WIN LEVEL", false) {}

    /// Only its own kind, an untyped target too.
    bool Takes(const DragAndDropBase& item) const override { return item.type == type; }
    void OnAccept(DragAndDropBase& item) override;
    bool IsLevelDone() const override;
    void OnCompletedLevelHandle() override;
};

class Level24Manager : public LevelSingleton<Level24Manager> {
    LB_OBJECT(Level24Manager, LevelSingleton<Level24Manager>)
    static void Reflect(FieldsOf<Level24Manager>& f);

    std::vector<Ref<Level24Handle>> listAllItems;

    /// No target is still empty (true for no targets).
    bool IsWin() const;
};

}  // namespace lb
