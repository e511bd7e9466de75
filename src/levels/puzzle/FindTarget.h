// The targets of the find-object levels: where a found key is dropped.
#pragma once

#include "input/InputHandler.h"
#include "platform/scene/Component.h"

namespace lb {

class GameObject;
class Image;
class RectTransform;
class Sprite;

/// Base of the targets: a key dropped on it wins the level, and the target hides itself.
class FindTarget : public Component {
public:
    LB_OBJECT(FindTarget, Component)
    static void Reflect(FieldsOf<FindTarget>& f);

    /// A key was dropped on it.
    virtual void OnTarget();
    /// Whether a key dropped here is a right answer, for the handler's sound after OnTarget.
    virtual bool TakesKey() const { return true; }
};

/// Opens the door and wins.
class Level19Door : public FindTarget {
public:
    LB_OBJECT(Level19Door, FindTarget)
    static void Reflect(FieldsOf<Level19Door>& f);

    Ref<GameObject> objDoorOpen;
    Ref<GameObject> objDoor;
    Ref<GameObject> objCurtains;
    Ref<GameObject> objGirlShadow;

    void OnTarget() override;
};

/// Takes the piece of clothing: the level's input stops, the piece goes where it is worn, and the level
/// is won.
class Lv19Zombie : public FindTarget {
public:
    LB_OBJECT(Lv19Zombie, FindTarget)
    static void Reflect(FieldsOf<Lv19Zombie>& f);

    /// The piece's layout rectangle, and the marker (under the same parent) of where it is worn.
    Ref<RectTransform> rtfBra;
    Ref<RectTransform> rtfBraDone;
    Ref<InputHandler> inputHandler;

    void OnTarget() override;
};

/// The right door: wins, opens, and the boy's picture turns sad.
class Level34Door : public FindTarget {
public:
    LB_OBJECT(Level34Door, FindTarget)
    static void Reflect(FieldsOf<Level34Door>& f);

    Ref<GameObject> objDoorOpen;
    Ref<Image> imgBoy;
    Ref<Sprite> spriteBoySad;
    Ref<GameObject> objKey;

    void OnTarget() override;
};

/// The wrong door: the wrong sound and a pulse of its wrong mark, as often as it is tried.
class Level34DoorWrong : public FindTarget {
public:
    LB_OBJECT(Level34DoorWrong, FindTarget)
    static void Reflect(FieldsOf<Level34DoorWrong>& f);

    /// Hidden until used.
    Ref<GameObject> tfWrong;

    void OnTarget() override;
    bool TakesKey() const override { return false; }

protected:
    void OnTfWrongScaleDone();
};

/// A door that only marks the picture; no behaviour.
class Level6Door : public Component {
public:
    LB_OBJECT(Level6Door, Component)
};

}  // namespace lb
