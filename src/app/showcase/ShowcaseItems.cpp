// Showcase toys.
#include "app/showcase/ShowcaseItems.h"

#include "foundation/AudioManager.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace lb {

// Lets a picture be dragged onto an area, counts taps on a button and starts the music. Picture
// and area meet through `placed`: OnDrop sets it, and OnEndDrag then leaves the picture where it
// is instead of sending it home, which relies on the drop arriving before the end of the drag. The
// home position is the one found in Awake.
void ShowcaseDraggable::Awake() {
    rect_ = dynamic_cast<RectTransform*>(transform());
    group_ = gameObject()->GetComponent<CanvasGroup>();
    if (rect_) home_ = rect_->anchoredPosition();
}

void ShowcaseDraggable::OnBeginDrag(PointerEventData&) {
    if (placed) return;
    // Stops a flight home that is still under way, which would otherwise pull against the finger.
    Tweens::Kill(transform());
    // Rays pass through the picture while it is carried, so the area beneath it gets the drop.
    if (group_) group_->blocksRaycasts = false;
}

void ShowcaseDraggable::OnDrag(PointerEventData& e) {
    if (placed || !rect_) return;
    Canvas* canvas = nullptr;
    // Climbs to the nearest Canvas, whose scale turns the pointer's movement into the picture's
    // units: at a scale of 2, a movement of 10 becomes 5.
    for (GameObject* g = gameObject(); g && !canvas; g = g->parent()) canvas = g->GetComponent<Canvas>();
    const float s = canvas ? canvas->scaleFactor() : 1;
    rect_->SetAnchoredPosition(rect_->anchoredPosition() + e.delta / s);
}

void ShowcaseDraggable::OnEndDrag(PointerEventData&) {
    // Comes before the test of `placed`, so that a picture that was dropped well also blocks rays
    // again.
    if (group_) group_->blocksRaycasts = true;
    if (placed || !rect_) return;
    // The tween wants a world position, so home_ is converted through the parent at this moment.
    const Vec3 back = rect_->parent()->TransformPoint(Vec3(home_));
    Tweens::Move(transform(), back, 0.35f);
}

void ShowcaseDropArea::Reflect(FieldsOf<ShowcaseDropArea>& f) {
    f.Field("doneMark", &ShowcaseDropArea::doneMark).Field("celebration", &ShowcaseDropArea::celebration);
}

void ShowcaseDropArea::OnDrop(PointerEventData& e) {
    GameObject* dragged = e.pointerDrag.Get();
    auto* item = dragged ? dragged->GetComponent<ShowcaseDraggable>() : nullptr;
    // Something other than a showcase picture, or one already placed, is ignored, so the
    // celebration plays once per picture.
    if (!item || item->placed) return;
    item->placed = true;
    Tweens::Move(item->transform(), transform()->position(), 0.2f);
    if (doneMark) doneMark->SetActive(true);
    Tweens::PunchScale(transform(), Vec3(0.15f, 0.15f, 0), 0.4f);
    if (celebration) celebration->Play();
}

void ShowcaseCounter::Reflect(FieldsOf<ShowcaseCounter>& f) {
    f.Field("taps", &ShowcaseCounter::taps)
        .Field("bulb", &ShowcaseCounter::bulb)
        .Field("sparkles", &ShowcaseCounter::sparkles)
        .Field("counter", &ShowcaseCounter::counter);
}

void ShowcaseCounter::Awake() {
    if (auto* button = gameObject()->GetComponent<Button>())
        button->onClick.Add(Action<>::Bind(this, [this] { OnTap(); }));
}

void ShowcaseCounter::OnTap() {
    ++taps;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOnceShoot(AudioType::UI_CLICK_BUTTON, 1);
    if (bulb) {
        // Ends the punch of the previous tap first, so that quick taps do not pile their scales
        // up.
        Tweens::Kill(bulb->transform(), true);
        Tweens::PunchScale(bulb->transform(), Vec3(0.25f, 0.25f, 0), 0.5f);
    }
    if (sparkles) sparkles->Play();
    if (counter) counter->SetText("🧠 × " + std::to_string(taps));
}

void ShowcaseMusic::Start() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicBG();
}

}  // namespace lb
