// Level 15.
#include "levels/puzzle/Level15.h"

#include "levels/PlayAreaBounds.h"
#include "levels/dragdrop/LevelSounds.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace lb {

// Keeps the number pad as a false trail and wins through a separate tick button. OnInit lets the
// pad wire itself first, then adds the tick's listener; the pad's answer button reaches the
// OnAnswer override here, which never wins. The car enables a button whose collider leaves its
// trigger area, and that is how the covered tick becomes pressable. The sound for dragging the car
// far has no part in winning.
void Level_15::Reflect(FieldsOf<Level_15>& f) {
    f.Field("btnTick", &Level_15::btnTick).Field("objTick", &Level_15::objTick);
}

void Level_15::OnInit() {
    Level_35::OnInit();
    if (Button* tick = btnTick.Get()) tick->onClick.Add(Action<>(this, &Level_15::OnBtnTickClick));
}

void Level_15::OnAnswer() {
    PlayOnce(AudioType::CLICK_WRONG);
}

void Level_15::OnBtnTickClick() {
    PlayOnce(AudioType::CLICK_RIGHT);
    if (objTick) objTick->SetActive(true);
    RunWinSequence();
}

void Level_15_Car::Reflect(FieldsOf<Level_15_Car>& f) {
    f.Field("distace", &Level_15_Car::distace);
}

void Level_15_Car::Awake() {
    // OnRelease measures from this start in anchored units whenever there is a rectangle, so the
    // start is recorded in the same units.
    if (RectTransform* rect = OwnRect()) {
        const Vec2 anchored = rect->anchoredPosition();
        positionCache = {anchored.x, anchored.y, 0};
    } else {
        ZoomSelect::Awake();
    }
}

void Level_15_Car::OnDrag(Vec2 positon) {
    ZoomSelect::OnDrag(positon);
    // The car stays whole inside the level's play area, never under the game screen's bars.
    RectTransform* rect = OwnRect();
    const LevelItem* level = LevelItem::Of(this);
    const RectTransform* area = level ? level->PlayArea() : nullptr;
    if (!rect || !area) return;
    const Vec2 shift = ShiftInside(*rect, *area);
    if (shift != Vec2{}) transform()->SetPosition(transform()->position() + Vec3(shift));
}

void Level_15_Car::OnRelease() {
    const RectTransform* rect = OwnRect();
    const Vec2 at = rect ? rect->anchoredPosition() : transform()->position().XY();
    // From a start of (0, 0), a release at (600, 800) is exactly 1000 away and sounds with the
    // default distace; (600, 700) is about 922 away and stays silent.
    if ((at - positionCache.XY()).Length() >= distace) PlayOnce(AudioType::CLICK_RIGHT);
}

void Level_15_Car::OnTriggerExit2D(Collider2D* other) {
    if (!other) return;
    GameObject* owner =
        other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
    // The button may sit on the body's object or on the collider's own, so both are tried, the
    // body's first.
    Button* button = owner->GetComponent<Button>();
    if (!button) button = other->gameObject()->GetComponent<Button>();
    if (button) button->interactable = true;
}

}  // namespace lb
