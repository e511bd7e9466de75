// CutMeshGirl and CutMeshZombie: the two characters of a cutting level. Whatever is tagged "Cutting" kills
// the one it touches: the zombie's death wins the level, the girl's loses it.
#pragma once

#include "platform/scene/Component.h"

namespace lb {

class CapsuleCollider2D;
class Sprite;
class SpriteRenderer;
class Transform;

/// Tag of the pieces that kill: a cut-off piece keeps the tag of what it was cut from.
inline constexpr const char* kCuttingTag = "Cutting";

/// Whether a contact with `other` is one with a "Cutting" object (the collider's, or its body's).
bool IsCutting(const Collider2D* other);

class CutMeshGirl : public Component {
public:
    LB_OBJECT(CutMeshGirl, Component)
    static void Reflect(FieldsOf<CutMeshGirl>& f);

    static constexpr float kLoseSeconds = 1.5f;

    /// Where her body lies after she dies.
    Ref<Transform> tfDie;
    /// Her picture once the zombie is dead and she lives.
    Ref<Sprite> spriteWin;
    Ref<Sprite> spriteLose;
    bool isLose = false;

    void Awake() override;
    /// The zombie died: a living girl shows her win picture.
    void OnWin();
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    /// She dies where tfDie lies, with the wrong sound; the level is lost 1.5 s later.
    void Die();
    Coroutine ILose();

    Ref<SpriteRenderer> sprite;
    Ref<CapsuleCollider2D> capsule;
};

class CutMeshZombie : public Component {
public:
    LB_OBJECT(CutMeshZombie, Component)
    static void Reflect(FieldsOf<CutMeshZombie>& f);

    static constexpr float kWinSeconds = 3;

    Ref<CutMeshGirl> girl;
    /// Where the zombie's body lies after it dies.
    Ref<Transform> tfDie;
    Ref<Sprite> spriteLose;

    void Awake() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    /// Whether something has knocked it out (the win is then on its way).
    bool isDead() const { return dead_; }

private:
    void Die();
    /// The win sequence 3 s after the zombie died, unless the girl died meanwhile (her loss is on its way).
    Coroutine IWin();

    Ref<SpriteRenderer> sprite;
    Ref<CapsuleCollider2D> capsule;
    bool dead_ = false;
};

}  // namespace lb
