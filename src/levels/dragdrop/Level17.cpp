// Level 17.
#include "levels/dragdrop/Level17.h"

#include "levels/dragdrop/LevelSounds.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace lb {

namespace {

// Wins after this many pictures are revealed, counted in the shared manager because each picture
// has its own handle. Here isDone means armed, not finished: stay reports from the resting light
// set it and an exit clears it. A tap counts only while armed, then reveals the picture and sends
// it to its target.
constexpr int kPicturesToFind = 3;
constexpr int kRevealedSortingOrder = 10;
constexpr float kFlySeconds = 1;

// Sets the world z to 0 and leaves x and y alone.
void FlatZ(Transform* tf) {
    Vec3 p = tf->position();
    p.z = 0;
    tf->SetPosition(p);
}

}  // namespace

void Level17Handle::Reflect(FieldsOf<Level17Handle>& f) {
    f.Field("target", &Level17Handle::target).Field("btnItem", &Level17Handle::btnItem);
}

void Level17Handle::Awake() {
    sprite = GetComponent<SpriteRenderer>();
    if (btnItem) btnItem->onClick.Add(Action<>(this, &Level17Handle::OnClickItem));
}

void Level17Handle::OnTriggerStay2D(Collider2D* other) {
    auto* item = ItemOn<Level17ItemDragAndDrop>(other);
    if (item && !item->isDragging) isDone = true;
}

// Whatever collider leaves disarms the picture; if the light is still resting there, its next stay
// report arms it again.
void Level17Handle::OnTriggerExit2D(Collider2D*) {
    isDone = false;
}

void Level17Handle::OnClickItem() {
    if (!isDone) return;
    PlayOnce(AudioType::CLICK_RIGHT);
    // The button is switched off at the first valid tap, so one picture cannot add to the amount
    // twice.
    if (btnItem) btnItem->interactable = false;
    if (SpriteRenderer* s = sprite.Get()) {
        s->sortingOrder = kRevealedSortingOrder;
        s->maskInteraction = SpriteMaskInteraction::None;
    }
    Transform* tf = transform();
    FlatZ(tf);
    if (target) {
        // The move ends at the target's own z, so the picture is flattened again on arrival.
        Tweens::Move(tf, target->position(), kFlySeconds).OnComplete(Action<>::Bind(this, [tf] {
            FlatZ(tf);
        }));
    }
    Level17Manager* manager = Level17Manager::instance.Get();
    if (!manager) return;
    ++manager->amount;
    // The amount is raised first, so the third reveal reads 3 and wins without waiting for the
    // flight.
    if (manager->amount >= kPicturesToFind) OnCompletedLevelHandle();
}

void Level17Manager::Reflect(FieldsOf<Level17Manager>& f) {
    f.Field("amount", &Level17Manager::amount);
}

}  // namespace lb
