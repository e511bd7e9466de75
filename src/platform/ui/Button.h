// Button: a clickable element with click listeners and normal, pressed and disabled looks.
#pragma once

#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace lb {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    LB_OBJECT(Button, Component)
    static void Reflect(FieldsOf<Button>& f);

    bool interactable = true;
    /// The graphic that shows the state; the graphic on the same object when empty.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Called on a click while the button is interactable.
    Event<> onClick;

    /// Its own switch and every ray-blocking group above it allow interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

private:
    void ShowState();
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace lb
