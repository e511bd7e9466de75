// Level 17 of the main campaign: find the three hidden pictures with the light and tap them.
#pragma once

#include "core/LevelSingleton.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

class Button;
class SpriteRenderer;
class Transform;

/// Stays where it is released.
using Level17ItemDragAndDrop = DropItem<"Level17ItemDragAndDrop", AfterRelease::Stay>;

/// Its win has no right sound of its own: the tap that reveals a picture plays it.
class Level17Handle : public DropHandleBase {
    LB_OBJECT(Level17Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level17Handle>& f);
    Level17Handle() : DropHandleBase("WIN LEVEL", false) {}

    /// Where the revealed picture flies.
    Ref<Transform> target;
    /// The hidden picture, drawn by the handle's own object; found there at creation.
    Ref<SpriteRenderer> sprite;
    /// The tap button over the hidden picture.
    Ref<Button> btnItem;

    void Awake() override;
    /// Armed while the resting light is over the picture.
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    /// An armed picture is revealed for good and flies to its target; the third wins.
    void OnClickItem();
};

class Level17Manager : public LevelSingleton<Level17Manager> {
    LB_OBJECT(Level17Manager, LevelSingleton<Level17Manager>)
    static void Reflect(FieldsOf<Level17Manager>& f);

    /// Hidden pictures revealed so far.
    int amount = 0;
};

}  // namespace lb
