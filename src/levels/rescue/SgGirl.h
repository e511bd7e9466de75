// Sg_girl: the character a rescue level protects; anything marked EnemyOject that touches her kills her.
#pragma once

#include "platform/scene/Component.h"

namespace lb {

class BoxCollider2D;
class Sprite;
class SpriteRenderer;
class Transform;

class Sg_girl : public Component {
public:
    LB_OBJECT(Sg_girl, Component)
    static void Reflect(FieldsOf<Sg_girl>& f);

    static constexpr float kLoseSeconds = 1.5f;

    /// May be empty.
    Ref<GameObject> objShadow;
    Ref<Sprite> spriteWin;
    Ref<Sprite> spriteLose;
    /// Where her body lies after she dies.
    Ref<Transform> tfLose;
    bool isDead = false;

    void Awake() override;
    void OnEnable() override;
    /// The countdown ran out: a living girl shows her win picture.
    void OnWin();
    /// She dies where she was hit (the hazard stays to show it), and the level is lost 1.5 s later.
    void OnLose();
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    Coroutine ILose();
    void TouchedBy(const Collider2D* other);

    Ref<SpriteRenderer> sprite;
    Ref<BoxCollider2D> box;
};

}  // namespace lb
