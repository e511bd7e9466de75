// The character of the rescue levels.
#include "levels/rescue/SgGirl.h"

#include "core/LevelItem.h"
#include "levels/dragdrop/LevelSounds.h"
#include "levels/rescue/Hazards.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lb {

// Shows the outcome on the character and turns an enemy's touch into a lost level. Trigger and
// collision reports both pass through TouchedBy, so a hazard counts whether its contact is solid
// or not. A hit runs OnLose, which changes her at once and leaves the verdict to ILose after the
// delay. Both outcomes use the renderer cached in Awake and the isDead flag.
void Sg_girl::Reflect(FieldsOf<Sg_girl>& f) {
    f.Field("objShadow", &Sg_girl::objShadow)
        .Field("spriteWin", &Sg_girl::spriteWin)
        .Field("spriteLose", &Sg_girl::spriteLose)
        .Field("tfLose", &Sg_girl::tfLose);
}

void Sg_girl::Awake() {
    sprite = GetComponent<SpriteRenderer>();
    box = GetComponent<BoxCollider2D>();
}

void Sg_girl::OnEnable() {
    isDead = false;
}

void Sg_girl::OnWin() {
    // Death comes first: a countdown that ends during the delay before the verdict must not
    // replace her losing picture.
    if (isDead) return;
    if (SpriteRenderer* s = sprite.Get()) s->sprite = spriteWin;
}

void Sg_girl::OnLose() {
    isDead = true;
    if (SpriteRenderer* s = sprite.Get()) s->sprite = spriteLose;
    // With the box off, it brings no further contacts while the verdict is pending.
    if (BoxCollider2D* b = box.Get()) b->SetEnabled(false);
    if (objShadow) objShadow->SetActive(false);
    if (tfLose) transform()->SetPosition(tfLose->position());
    PlayOnce(AudioType::CLICK_WRONG);
    StartCoroutine(ILose());
}

Coroutine Sg_girl::ILose() {
    co_await WaitForSeconds(kLoseSeconds);
    // The verdict belongs to this copy of the level: once it has been reloaded, it does nothing.
    if (LevelItem* level = LevelItem::Of(this)) level->Lose();
}

void Sg_girl::TouchedBy(const Collider2D* other) {
    if (other && IsEnemy(*other)) OnLose();
}

void Sg_girl::OnTriggerEnter2D(Collider2D* other) {
    TouchedBy(other);
}

void Sg_girl::OnCollisionEnter2D(const Collision2D& collision) {
    TouchedBy(collision.otherCollider);
}

}  // namespace lb
