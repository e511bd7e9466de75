// Level 11 of the main campaign: "rate this level". Moving the note aside opens the star panel, and any
// star wins; the fifth also opens the game's store page.
#pragma once

#include <string>
#include <vector>

#include "core/LevelSingleton.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"
#include "platform/math/Vector.h"

namespace lb {

class Image;
class Sprite;

/// Stays; after 0.15 s only the wrong sound, and nothing at all once the note has been put aside.
class Level11ItemDragAndDrop : public DragAndDropBase {
    LB_OBJECT(Level11ItemDragAndDrop, DragAndDropBase)
    Level11ItemDragAndDrop() : DragAndDropBase(AfterRelease::WrongInPlace, kShortWrongWait) {}
    bool IsAnswered() const override;
};

/// The collider-carrying child of the level-11 item.
class Level11DragAndDropChild : public Component {
    LB_OBJECT(Level11DragAndDropChild, Component)
    static void Reflect(FieldsOf<Level11DragAndDropChild>& f);

    Ref<Level11ItemDragAndDrop> parent;
    Ref<RectTransform> parentRect;
};

class Level11Handle : public DropHandleBase {
    LB_OBJECT(Level11Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level11Handle>& f);

    /// The star-rating panel.
    Ref<GameObject> starsGO;
    /// Where the note is put aside.
    Vec2 cachePos{-70, 102};

    /// Takes the child of a resting note: the note goes to cachePos (unlocked) and step 1 is done.
    void OnTriggerStay2D(Collider2D* other) override;
    /// Plays the right sound and opens the star panel.
    void OnCompletedLevelHandle() override;
};

class Level11Manager : public LevelSingleton<Level11Manager> {
    LB_OBJECT(Level11Manager, LevelSingleton<Level11Manager>)
    static void Reflect(FieldsOf<Level11Manager>& f);

    /// The five stars, in order. A star with a button on its object passes its number (1 to 5) to
    /// OnStarClick when tapped.
    std::vector<Ref<Image>> starList;
    /// The lit-star picture.
    Ref<Sprite> starGold;
    /// The game's store identifier, read from the platform before the first frame.
    std::string androidId;
    /// The note has been put on the handle.
    bool isDoneStep1 = false;

    void Start() override;
    /// Lights the stars up to `star`, opens the store page for 5, and wins.
    void OnStarClick(int star);
};

}  // namespace lb
