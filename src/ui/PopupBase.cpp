// Popups: showing, hiding and the opening animation.
#include "ui/PopupBase.h"

#include "platform/scene/FieldCodec.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace lb {

void PopupBase::Reflect(FieldsOf<PopupBase>& f) {
    f.Field("mainPanel", &PopupBase::mainPanel)
        .Field("isAnim", &PopupBase::isAnim)
        .Field("isStack", &PopupBase::isStack);
}

void PopupBase::OnShow() {
    gameObject()->SetActive(true);
}
void PopupBase::OnHide() {
    gameObject()->SetActive(false);
}

void PopupBase::DoAppear() {
    if (!isAnim) return;
    if (RectTransform* panel = mainPanel.Get()) {
        // An opening still running from an earlier showing would finish first and cut this one short.
        Tweens::Kill(panel);
        panel->SetLocalScale(Vec3::All(0));
        Tweens::Scale(panel, Vec3::One(), 0.5f)
            .SetEase(Ease::OutBack)
            .SetUpdate(true)
            .OnComplete(Action<>::Bind(this, [this] { OnAppearDone.Invoke(); }));
        return;
    }
    OnAppearDone.Invoke();
}

void PopupBase::OnEnable() {
    if (!isStack) return;
    DoAppear();
    OnStart();
}

void PopupBase::OnDisable() {
    if (!isStack || !actionCloseBase) return;
    // Cleared before the call, so that a close action that sets a new one keeps it.
    Action<> close = std::move(actionCloseBase);
    actionCloseBase = Action<>();
    close.Invoke();
}

}  // namespace lb
