// Level 15.
#include "levels/puzzle/Level15.h"

#include <algorithm>

#include "levels/dragdrop/LevelSounds.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

struct Box {
    Vec2 min, max;
};

Box WorldBox(const RectTransform& rect) {
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    Box b{corners[0].XY(), corners[0].XY()};
    for (const Vec3& c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

/// How far [lo, hi] must move to lie inside [areaLo, areaHi].
float Into(float lo, float hi, float areaLo, float areaHi) {
    if (hi - lo > areaHi - areaLo) return (areaLo + areaHi - lo - hi) / 2;
    if (lo < areaLo) return areaLo - lo;
    if (hi > areaHi) return areaHi - hi;
    return 0;
}

RectTransform* RectOf(Component* c) {
    Transform* tf = c->transform();
    return tf->IsRect() ? static_cast<RectTransform*>(tf) : nullptr;
}

}  // namespace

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
    if (RectTransform* rect = RectOf(this)) {
        const Vec2 anchored = rect->anchoredPosition();
        positionCache = {anchored.x, anchored.y, 0};
    } else {
        ZoomSelect::Awake();
    }
}

void Level_15_Car::OnDrag(Vec2 positon) {
    ZoomSelect::OnDrag(positon);
    // The car stays whole inside the level's play area, never under the game screen's bars.
    RectTransform* rect = RectOf(this);
    const LevelItem* level = LevelItem::Of(this);
    const RectTransform* area = level ? level->PlayArea() : nullptr;
    if (!rect || !area) return;
    const Box car = WorldBox(*rect);
    const Box room = WorldBox(*area);
    const Vec2 shift{Into(car.min.x, car.max.x, room.min.x, room.max.x),
                     Into(car.min.y, car.max.y, room.min.y, room.max.y)};
    if (shift != Vec2{}) transform()->SetPosition(transform()->position() + Vec3(shift));
}

void Level_15_Car::OnRelease() {
    const RectTransform* rect = RectOf(this);
    const Vec2 at = rect ? rect->anchoredPosition() : transform()->position().XY();
    if ((at - positionCache.XY()).Length() >= distace) PlayOnce(AudioType::CLICK_RIGHT);
}

void Level_15_Car::OnTriggerExit2D(Collider2D* other) {
    if (!other) return;
    GameObject* owner = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
    Button* button = owner->GetComponent<Button>();
    if (!button) button = other->gameObject()->GetComponent<Button>();
    if (button) button->interactable = true;
}

}  // namespace lb
