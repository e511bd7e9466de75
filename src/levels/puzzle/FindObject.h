// The find-object family: the handler that drags what the player finds, the findable pieces (keys, the boy
// who hides one, decoys), the targets that take a key, and the levels' root classes.
#pragma once

#include "core/LevelItem.h"
#include "input/InputHandler.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class Image;
class Sprite;

/// Base of what can be found and dragged: follows the finger. Content gives it a layout rectangle and a
/// 2D collider on its object, so the handler's hit test finds it.
class FindOject : public Component {
public:
    LB_OBJECT(FindOject, Component)
    static void Reflect(FieldsOf<FindOject>& f);

    virtual void OnSelect(Vec2 pos) { (void)pos; }
    /// Moves the piece to (pos.x, pos.y, 0), kept inside the level's play area.
    virtual void Ondrag(Vec2 pos);
    virtual void OnRelease() {}
};

/// A key: only keys are tried on targets.
class Level6Key : public FindOject {
public:
    LB_OBJECT(Level6Key, FindOject)

    /// Shows or hides the key's picture and switches its collider with it: a disabled key can be neither
    /// seen nor picked.
    void SetActive(bool isActive);
    /// Caught while it still falls, it stops falling and stays with the finger.
    void OnSelect(Vec2 pos) override;
};

/// A boy who holds a key out of sight. He turns towards the finger; tilted far enough either way, he drops
/// the key, once, and after that release he can no longer be grabbed. Let go, he turns back upright.
class FindBoy : public FindOject {
public:
    LB_OBJECT(FindBoy, FindOject)
    static void Reflect(FieldsOf<FindBoy>& f);

    /// The key he holds, or none once dropped.
    Ref<Level6Key> key;
    /// Compared with |z| of his rotation quaternion, sin(angle / 2): 0.5 is a tilt of 60 degrees.
    float maxAngle = 0.5f;
    /// From the boy to the finger, last computed.
    Vec2 diretion;
    /// How far below the boy the dropped key lands.
    float distanceDrop = 1;
    bool isKeyDown = false;

    void Awake() override;
    void OnSelect(Vec2 pos) override;
    void Ondrag(Vec2 pos) override;
    void OnRelease() override;

    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kTurnBackSeconds = 3.0f;

private:
    void DropKey();
};

/// A key taken out of another picture: picking it shows that picture without it.
class Lv19Bra : public Level6Key {
public:
    LB_OBJECT(Lv19Bra, Level6Key)
    static void Reflect(FieldsOf<Lv19Bra>& f);

    Ref<Image> imgGirl;
    Ref<Sprite> spriteGirlUnBra;

    void OnSelect(Vec2 pos) override;
};

/// A decoy: the wrong sound as soon as it is picked, and back to its place when let go.
class Lv19Meat : public FindOject {
public:
    LB_OBJECT(Lv19Meat, FindOject)

    /// Its anchored position when it was created (z 0).
    Vec3 positionCache;

    void OnSelect(Vec2 pos) override;
    void OnRelease() override;

protected:
    void Awake() override;
};

/// Another decoy, with nothing of its own.
class Lv19Sword : public Lv19Meat {
public:
    LB_OBJECT(Lv19Sword, Lv19Meat)
};

/// Picks a findable piece under the finger, drags it, and tries a released key on the target under it.
class FindObjectInput : public InputHandler {
public:
    LB_OBJECT(FindObjectInput, InputHandler)

    /// The piece the finger holds, or none.
    Ref<FindOject> selected;

    void OnSelect() override;
    void OnDrag() override;
    /// Lets go of the piece; a key over a target triggers it and plays the right sound when the target
    /// takes it as right, a key over no target plays the wrong sound and stays there.
    void OnRelease() override;
};

/// The levels themselves have nothing of their own: their pieces and handler do everything.
class Level_6 : public LevelItem {
    LB_OBJECT(Level_6, LevelItem)
};
class Level_19 : public LevelItem {
    LB_OBJECT(Level_19, LevelItem)
};
class Level_34 : public LevelItem {
    LB_OBJECT(Level_34, LevelItem)
};

}  // namespace lb
