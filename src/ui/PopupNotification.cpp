// The notice popup.
#include "ui/PopupNotification.h"

#include "foundation/LocalisationSystem.h"
#include "platform/scene/FieldCodec.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupManager.h"

namespace lb {

// Shows a short notice that slides upward or downward to endShowValue and closes itself on
// arrival. ShowLocalised is the static way in: it opens the popup through PopupManager, then fills
// in the text.
void PopupNotification::Reflect(FieldsOf<PopupNotification>& f) {
    f.Field("tmpNotiContent", &PopupNotification::tmpNotiContent)
        .Field("endShowValue", &PopupNotification::endShowValue);
}

void PopupNotification::OnShow() {
    PopupBase::OnShow();
    RectTransform* panel = mainPanel.Get();
    if (!panel) return;
    // A slide left from an earlier showing would otherwise complete and hide this notice too soon.
    Tweens::Kill(panel);
    panel->SetAnchoredPosition({0, kStartY});
    const auto close = [] {
        if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup<PopupNotification>();
    };
    Tweens::AnchorPosY(panel, endShowValue, kSlideSeconds).OnComplete(Action<>::Bind(this, close));
}

void PopupNotification::SetNotification(const std::string& text) {
    if (tmpNotiContent) tmpNotiContent->SetText(text);
}

void PopupNotification::ShowLocalised(const char* key) {
    PopupManager* popups = PopupManager::Instance();
    PopupNotification* notice = popups ? popups->ShowPopup<PopupNotification>() : nullptr;
    // No manager or no registered notice means nothing is shown.
    if (!notice) return;
    LocalisationSystem* texts = LocalisationSystem::Instance();
    // Without a localisation system the text is emptied, so an earlier notice's words do not stay.
    notice->SetNotification(texts ? texts->GetLocalisedValue(key) : "");
}

}  // namespace lb
