// The find-object targets.
#include "levels/puzzle/FindTarget.h"

#include "core/LevelItem.h"
#include "foundation/GameUltility.h"
#include "levels/dragdrop/LevelSounds.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "levels/puzzle/SceneTouch.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

// Carries out what a dropped key does to its target: win the level, swap scene objects or mark a
// mistake. RunWin finds the level a target belongs to and starts its win sequence, or does nothing
// without one. The base OnTarget wins and hides the target; an override that replaces it must call
// RunWin itself to win. Scene references may be left empty, since Show skips those.
void RunWin(const Component* part) {
    if (LevelItem* level = LevelItem::Of(part)) level->RunWinSequence();
}

void Show(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.Get()) o->SetActive(shown);
}

}  // namespace

void FindTarget::Reflect(FieldsOf<FindTarget>& f) {
    f.Requires<Collider2D>();
}

void FindTarget::OnTarget() {
    RunWin(this);
    gameObject()->SetActive(false);
}

void Level19Door::Reflect(FieldsOf<Level19Door>& f) {
    f.Field("objDoorOpen", &Level19Door::objDoorOpen)
        .Field("objDoor", &Level19Door::objDoor)
        .Field("objCurtains", &Level19Door::objCurtains)
        .Field("objGirlShadow", &Level19Door::objGirlShadow);
}

// The base is not called, so this target's own object is not hidden unless it is, or lies under,
// one of the objects switched off below.
void Level19Door::OnTarget() {
    RunWin(this);
    Show(objDoorOpen, true);
    Show(objDoor, false);
    Show(objCurtains, false);
    Show(objGirlShadow, false);
    PlayOnce(AudioType::CLICK_RIGHT);
}

void Lv19Zombie::Reflect(FieldsOf<Lv19Zombie>& f) {
    f.Field("rtfBra", &Lv19Zombie::rtfBra)
        .Field("rtfBraDone", &Lv19Zombie::rtfBraDone)
        .Field("inputHandler", &Lv19Zombie::inputHandler);
}

void Lv19Zombie::OnTarget() {
    if (InputHandler* input = inputHandler.Get()) input->isActive = false;
    // With either rectangle unset the piece stays where it was dropped, and the level is still
    // won.
    if (rtfBra && rtfBraDone) rtfBra->SetAnchoredPosition(rtfBraDone->anchoredPosition());
    RunWin(this);
}

void Level34Door::Reflect(FieldsOf<Level34Door>& f) {
    f.Field("objDoorOpen", &Level34Door::objDoorOpen)
        .Field("imgBoy", &Level34Door::imgBoy)
        .Field("spriteBoySad", &Level34Door::spriteBoySad)
        .Field("objKey", &Level34Door::objKey);
}

void Level34Door::OnTarget() {
    // The base has already deactivated this object when the next lines run; it still exists, so
    // its references can be used.
    FindTarget::OnTarget();
    Show(objKey, false);
    Show(objDoorOpen, true);
    if (Image* boy = imgBoy.Get()) boy->sprite = spriteBoySad;
    PlayOnce(AudioType::CLICK_RIGHT);
}

void Level34DoorWrong::Reflect(FieldsOf<Level34DoorWrong>& f) {
    f.Field("tfWrong", &Level34DoorWrong::tfWrong);
}

void Level34DoorWrong::OnTarget() {
    SignalWrongAnswer();
    GameObject* mark = tfWrong.Get();
    if (!mark) return;
    // The mark's own pulse: the done pulse would also block the game screen's buttons for the level run.
    Tweens::Kill(mark->transform());
    // A new try can cut a pulse off midway and leave the mark at an in-between size; resetting it
    // gives each pulse the same start.
    mark->transform()->SetLocalScale(Vec3::One());
    mark->SetActive(true);
    GameUltility::PlayPulse(mark->transform(), Action<>(this, &Level34DoorWrong::OnTfWrongScaleDone));
}

// Handed to the pulse as its callback, this hides the mark again until the next wrong try.
void Level34DoorWrong::OnTfWrongScaleDone() {
    Show(tfWrong, false);
}

}  // namespace lb
