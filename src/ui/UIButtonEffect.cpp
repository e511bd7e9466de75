// Button feel.
#include "ui/UIButtonEffect.h"

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"

namespace lb {

void UIButtonEffect::Reflect(FieldsOf<UIButtonEffect>& f) {
    f.Field("button", &UIButtonEffect::button)
        .Field("audioType", &UIButtonEffect::audioType)
        .Field("hasEffect", &UIButtonEffect::hasEffect);
}

void UIButtonEffect::Awake() {}
void UIButtonEffect::OnPointerDown(PointerEventData&) {}
void UIButtonEffect::OnPointerUp(PointerEventData&) {}
void UIButtonEffect::OnClick_Button() {}

}  // namespace lb
