// Buttons.
#include "platform/ui/Button.h"

#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace lb {

// Tints a graphic to show the button's state and forwards clicks while it is interactable. Pointer
// events set two flags, from which ShowState picks the tint. LateUpdate repeats that choice, so
// changes to interactable or to a surrounding group show up without a notification.
void Button::Reflect(FieldsOf<Button>& f) {
    f.Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::Interactable(gameObject());
}

void Button::Awake() {
    // A graphic assigned beforehand is kept; otherwise the one on the same object is used.
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Button::ShowState() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!IsInteractable())
        g->stateTint = disabledColor;
    else if (pressed_ && inside_)
        g->stateTint = pressedColor;
    else
        g->stateTint = normalColor;
}

void Button::LateUpdate() {
    ShowState();
}

void Button::OnDisable() {
    // Clears the press, so the button does not come back looking held.
    pressed_ = inside_ = false;
    ShowState();
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = inside_ = true;
    ShowState();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ShowState();
}

void Button::OnPointerEnter(PointerEventData&) {
    inside_ = true;
}

void Button::OnPointerExit(PointerEventData&) {
    inside_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace lb
