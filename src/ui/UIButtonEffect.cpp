// Button feel.
#include "ui/UIButtonEffect.h"

#include "foundation/AudioManager.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace lb {

// Shrinks a button while it is pressed, kicks its scale on a click and plays the click sound. Both
// tweens work on the same node scale, so defaultScale, read once in Awake, is the value they
// return to.
void UIButtonEffect::Reflect(FieldsOf<UIButtonEffect>& f) {
    f.Field("button", &UIButtonEffect::button)
        .Field("audioType", &UIButtonEffect::audioType)
        .Field("hasEffect", &UIButtonEffect::hasEffect);
}

void UIButtonEffect::Awake() {
    defaultScale = transform()->localScale();
    if (!button) button = GetComponent<Button>();
    if (button) button->onClick.Add(Action<>(this, &UIButtonEffect::OnClick_Button));
}

void UIButtonEffect::OnPointerDown(PointerEventData&) {
    if (!hasEffect) return;
    pressTween_.Kill();
    // The change is relative: a scale of 1.0 goes to 0.95.
    pressTween_ = Tweens::Scale(transform(), Vec3::All(-0.05f), 0.03f).SetRelative();
}

void UIButtonEffect::OnPointerUp(PointerEventData&) {
    if (!hasEffect) return;
    // Both tweens stop before the scale is reset, or a running one would overwrite it.
    pressTween_.Kill();
    punchTween_.Kill();
    transform()->SetLocalScale(defaultScale);
}

void UIButtonEffect::OnClick_Button() {
    if (hasEffect) {
        punchTween_.Kill();
        punchTween_ =
            Tweens::PunchScale(transform(), PunchScaleEff, 0.1f, 10, 1)
                .OnComplete(Action<>::Bind(this, [this] { transform()->SetLocalScale(defaultScale); }));
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOnceShoot(audioType, 1.0f);
}

}  // namespace lb
