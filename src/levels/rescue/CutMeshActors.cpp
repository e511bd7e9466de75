// The characters of the cutting levels.
#include "levels/rescue/CutMeshActors.h"

#include "core/LevelItem.h"
#include "levels/dragdrop/LevelSounds.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lb {

// Turns contacts with cutting objects into the end of the level. Both characters put trigger and
// collision contacts through this one tag test; the first match lays the character down and starts
// a delayed coroutine that reports to the level. A dying zombie also has the girl show her win
// picture, but IWin reads her isLose again after its wait, so her death in between still makes the
// level a loss.
bool IsCutting(const Collider2D* other) {
    if (!other) return false;
    if (other->gameObject()->CompareTag(kCuttingTag)) return true;
    const Rigidbody2D* body = other->attachedRigidbody();
    return body && body->gameObject()->CompareTag(kCuttingTag);
}

namespace {

/// Lays a character down at its death marker with its dead picture, out of every further contact.
void LayDown(Component& who, SpriteRenderer* sprite, CapsuleCollider2D* capsule, const Transform* at,
             const Ref<Sprite>& picture) {
    if (at) who.transform()->SetPosition(at->position());
    if (sprite) sprite->sprite = picture;
    if (capsule) capsule->SetEnabled(false);
}

}  // namespace

void CutMeshGirl::Reflect(FieldsOf<CutMeshGirl>& f) {
    f.Field("tfDie", &CutMeshGirl::tfDie)
        .Field("spriteWin", &CutMeshGirl::spriteWin)
        .Field("spriteLose", &CutMeshGirl::spriteLose)
        .Field("isLose", &CutMeshGirl::isLose);
}

void CutMeshGirl::Awake() {
    // isLose is also a reflected field, so this makes her start alive whatever value was loaded
    // into it.
    isLose = false;
    sprite = GetComponent<SpriteRenderer>();
    capsule = GetComponent<CapsuleCollider2D>();
}

void CutMeshGirl::OnWin() {
    if (isLose) return;
    if (SpriteRenderer* s = sprite.Get()) s->sprite = spriteWin;
}

void CutMeshGirl::Die() {
    // Several contacts can arrive for one death; without this check each would replay the sound
    // and start another ILose.
    if (isLose) return;
    LayDown(*this, sprite.Get(), capsule.Get(), tfDie.Get(), spriteLose);
    isLose = true;
    PlayOnce(AudioType::CLICK_WRONG);
    StartCoroutine(ILose());
}

Coroutine CutMeshGirl::ILose() {
    co_await WaitForSeconds(kLoseSeconds);
    // The verdict belongs to this copy of the level: once it has been reloaded, it does nothing.
    if (LevelItem* level = LevelItem::Of(this)) level->Lose();
}

void CutMeshGirl::OnTriggerEnter2D(Collider2D* other) {
    if (IsCutting(other)) Die();
}

void CutMeshGirl::OnCollisionEnter2D(const Collision2D& collision) {
    if (IsCutting(collision.otherCollider)) Die();
}

void CutMeshZombie::Reflect(FieldsOf<CutMeshZombie>& f) {
    f.Field("girl", &CutMeshZombie::girl)
        .Field("tfDie", &CutMeshZombie::tfDie)
        .Field("spriteLose", &CutMeshZombie::spriteLose);
}

void CutMeshZombie::Awake() {
    sprite = GetComponent<SpriteRenderer>();
    capsule = GetComponent<CapsuleCollider2D>();
}

void CutMeshZombie::Die() {
    if (dead_) return;
    dead_ = true;
    // With no girl set the zombie still dies and the win still follows.
    if (CutMeshGirl* g = girl.Get()) g->OnWin();
    LayDown(*this, sprite.Get(), capsule.Get(), tfDie.Get(), spriteLose);
    StartCoroutine(IWin());
}

Coroutine CutMeshZombie::IWin() {
    co_await WaitForSeconds(kWinSeconds);
    const CutMeshGirl* g = girl.Get();
    // If the zombie dies at 0 s and the girl at 2 s, this wakes at 3 s, sees isLose and leaves;
    // her own Lose follows at 3.5 s.
    if (g && g->isLose) co_return;
    PlayOnce(AudioType::CLICK_RIGHT);
    if (LevelItem* level = LevelItem::Of(this)) level->RunWinSequence();
}

void CutMeshZombie::OnTriggerEnter2D(Collider2D* other) {
    if (IsCutting(other)) Die();
}

void CutMeshZombie::OnCollisionEnter2D(const Collision2D& collision) {
    if (IsCutting(collision.otherCollider)) Die();
}

}  // namespace lb
