// UIButtonEffect: a press-and-click feel and a click sound for a button.
#pragma once

#include "foundation/AudioType.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"

namespace lb {

class Button;

class UIButtonEffect : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    LB_OBJECT(UIButtonEffect, Component)
    static void Reflect(FieldsOf<UIButtonEffect>& f);

    /// The amplitude of the click kick.
    static constexpr Vec3 PunchScaleEff{0.075f, 0.075f, 1.0f};

    /// Found on the same object when empty.
    Ref<Button> button;
    AudioType audioType = AudioType::UI_CLICK_BUTTON;
    bool hasEffect = true;
    /// The rest scale, taken from the node when the component is created.
    Vec3 defaultScale = Vec3::One();

    void Awake() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnClick_Button();

private:
    // The press and the click kick, stopped when the pointer goes up so the rest scale holds.
    TweenHandle pressTween_, punchTween_;
};

}  // namespace lb
