// The find-object pieces and their handler.
#include "levels/puzzle/FindObject.h"

#include <cmath>

#include "levels/dragdrop/LevelSounds.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "levels/puzzle/FindTarget.h"
#include "levels/puzzle/SceneTouch.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

// Turns touches into drags of findable pieces and tries a released key on the target under the
// finger. FindObjectInput hit-tests on press and keeps the piece in `selected`; drag and release
// act on that reference and do nothing when the press found no piece. The pieces react through the
// virtual OnSelect, Ondrag and OnRelease. The boy's key starts hidden with its collider off, and
// becomes a piece like the others once his tilt makes him drop it.
constexpr float kDegrees = 180.0f / 3.14159265f;

/// An angle in degrees brought into (-180, 180], so that turning back to 0 is the shortest turn.
float Wrapped(float degrees) {
    // fmod keeps the sign of its input, so the value now lies within (-360, 360) and one
    // correction is enough: 270 becomes -90, and -180 becomes 180.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

}  // namespace

void FindOject::Reflect(FieldsOf<FindOject>& f) {
    f.Requires<RectTransform>().Requires<Collider2D>();
}

void FindOject::Ondrag(Vec2 pos) {
    const RectTransform* rect = LayoutOf(*this);
    const Vec2 kept = rect ? InsidePlayArea(*rect, pos) : pos;
    transform()->SetPosition({kept.x, kept.y, 0});
}

void Level6Key::SetActive(bool isActive) {
    if (Image* picture = GetComponent<Image>()) picture->SetEnabled(isActive);
    if (Collider2D* collider = GetComponent<Collider2D>()) collider->SetEnabled(isActive);
}

void Level6Key::OnSelect(Vec2) {
    Tweens::Kill(transform());
}

void FindBoy::Reflect(FieldsOf<FindBoy>& f) {
    f.Field("key", &FindBoy::key)
        .Field("maxAngle", &FindBoy::maxAngle)
        .Field("distanceDrop", &FindBoy::distanceDrop)
        .Requires<BoxCollider2D>();
}

void FindBoy::Awake() {
    if (Level6Key* held = key.Get()) held->SetActive(false);
    isKeyDown = false;
}

void FindBoy::OnSelect(Vec2) {
    Tweens::Kill(transform());
}

void FindBoy::Ondrag(Vec2 pos) {
    diretion = pos - transform()->position().XY();
    // His up direction along `diretion`: up turned by a is (-sin a, cos a). A finger on his pivot leaves
    // him as he is.
    if (diretion == Vec2{}) return;
    const float angle = Wrapped(std::atan2(-diretion.x, diretion.y) * kDegrees);
    transform()->SetEulerAngles({0, 0, angle});
    const float quaternionZ = std::sin(angle / kDegrees / 2);
    // The test of `key` guards DropKey, which uses it unchecked. A finger straight to his right
    // gives an angle of -90 and a z of about -0.71; its size is over 0.5, so the key drops.
    if (key && std::fabs(quaternionZ) >= maxAngle) DropKey();
}

void FindBoy::DropKey() {
    Level6Key* held = key.Get();
    Transform* tf = held->transform();
    // The key becomes the boy's sibling, so that his turn back upright does not swing it along.
    held->gameObject()->SetParent(gameObject()->parent(), true);
    tf->SetLocalEulerAngles({});
    const Vec3 at = tf->position();
    tf->SetPosition({at.x, at.y, -1});
    // The landing height is measured from the boy, not from the key: with him at y 2 and a
    // distanceDrop of 1, the key lands at y 1 wherever it hung.
    Tweens::Move(tf, {at.x, transform()->position().y - distanceDrop, -1}, kDropSeconds);
    held->SetActive(true);
    key = nullptr;
    isKeyDown = true;
}

void FindBoy::OnRelease() {
    Tweens::Rotate(transform(), {0, 0, 0}, kTurnBackSeconds);
    // Decided on release, so the drag during which the key fell can go on turning him until the
    // finger lifts.
    if (BoxCollider2D* box = GetComponent<BoxCollider2D>()) box->SetEnabled(!isKeyDown);
}

void Lv19Bra::Reflect(FieldsOf<Lv19Bra>& f) {
    f.Field("imgGirl", &Lv19Bra::imgGirl).Field("spriteGirlUnBra", &Lv19Bra::spriteGirlUnBra);
}

void Lv19Bra::OnSelect(Vec2 pos) {
    Level6Key::OnSelect(pos);
    if (Image* picture = GetComponent<Image>()) picture->SetEnabled(true);
    transform()->SetPosition({pos.x, pos.y, 0});
    // Nothing here puts the old sprite back, so the picture stays changed even if the key is then
    // dropped on no target.
    if (Image* girl = imgGirl.Get()) girl->sprite = spriteGirlUnBra;
}

void Lv19Meat::Awake() {
    // Without a layout rectangle the cached place is zero, but OnRelease needs the rectangle too
    // and then moves nothing.
    const RectTransform* rect = LayoutOf(*this);
    const Vec2 at = rect ? rect->anchoredPosition() : Vec2{};
    positionCache = {at.x, at.y, 0};
}

void Lv19Meat::OnSelect(Vec2) {
    SignalWrongAnswer();
}

void Lv19Meat::OnRelease() {
    if (RectTransform* rect = LayoutOf(*this)) rect->SetAnchoredPosition({positionCache.x, positionCache.y});
}

void FindObjectInput::OnSelect() {
    touchPosWorld2D = TouchInCanvas();
    selected = FirstHitWith<FindOject>(touchPosWorld2D);
    if (FindOject* piece = selected.Get()) piece->OnSelect(touchPosWorld2D);
}

void FindObjectInput::OnDrag() {
    FindOject* piece = selected.Get();
    if (!piece) return;
    touchPosWorld2D = TouchInCanvas();
    piece->Ondrag(touchPosWorld2D);
}

void FindObjectInput::OnRelease() {
    FindOject* piece = selected.Get();
    if (!piece) return;
    piece->OnRelease();
    // The boy and the decoys fail this cast, so letting them go is never tried on a target nor
    // judged as a miss.
    if (dynamic_cast<Level6Key*>(piece)) {
        touchPosWorld2D = TouchInCanvas();
        if (FindTarget* target = FirstHitWith<FindTarget>(touchPosWorld2D)) {
            target->OnTarget();
            // A target that refuses the key gets no sound from here; the wrong door signals the
            // mistake in its own OnTarget.
            if (target->TakesKey()) PlayOnce(AudioType::CLICK_RIGHT);
        } else {
            SignalWrongAnswer();
        }
    }
    selected = nullptr;
}

}  // namespace lb
