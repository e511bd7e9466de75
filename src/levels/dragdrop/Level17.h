// Level 17 of the main campaign: find the three hidden pictures with the light and tap them.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

class Button;
class SpriteRenderer;
class Transform;

class Level17ItemDragAndDrop : public DragAndDropBase {
public:
    LB_OBJECT(Level17ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level17ItemDragAndDrop>& f);

    /// Stays where it is released.
    void OnEndDrag(PointerEventData& e) override;
};

class Level17Handle : public DropHandleBase {
public:
    LB_OBJECT(Level17Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level17Handle>& f);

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
    void OnCompletedLevelHandle() override;
};

class Level17Manager : public Component {
public:
    LB_OBJECT(Level17Manager, Component)
    static void Reflect(FieldsOf<Level17Manager>& f);

    static inline Ref<Level17Manager> instance;
    /// Hidden pictures revealed so far.
    int amount = 0;

    void Awake() override;
};

}  // namespace lb
