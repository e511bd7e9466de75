// The advert question.
#include "ui/PopupConsent.h"

#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AdsConsent.h"
#include "services/AdsManager.h"

namespace lb {

// Puts the advert question and holds the player to it: until an answer is stored, the close button
// is hidden and OnBack does nothing. OnInit wires the buttons, OnShow reads the stored answer each
// time, and both choices end in Answer.
void PopupConsent::Reflect(FieldsOf<PopupConsent>& f) {
    f.Field("btnYes", &PopupConsent::btnYes)
        .Field("btnNo", &PopupConsent::btnNo)
        .Field("btnClose", &PopupConsent::btnClose)
        .Field("objYesSelected", &PopupConsent::objYesSelected)
        .Field("objNoSelected", &PopupConsent::objNoSelected);
}

void PopupConsent::OnInit() {
    if (btnYes) btnYes->onClick.Add(Action<>(this, &PopupConsent::OnBtnYesClick));
    if (btnNo) btnNo->onClick.Add(Action<>(this, &PopupConsent::OnBtnNoClick));
    if (btnClose) btnClose->onClick.Add(Action<>(this, &PopupConsent::OnBtnCloseClick));
}

void PopupConsent::OnShow() {
    PopupBase::OnShow();
    const bool answered = AdsConsent::IsAnswered();
    const bool personalised = AdsConsent::IsPersonalised();
    if (btnClose) btnClose->gameObject()->SetActive(answered);
    // Both marks also depend on answered, so that neither choice looks preselected at the first
    // showing.
    if (objYesSelected) objYesSelected->SetActive(answered && personalised);
    if (objNoSelected) objNoSelected->SetActive(answered && !personalised);
}

void PopupConsent::OnBack() {
    if (AdsConsent::IsAnswered()) OnHide();
}

void PopupConsent::Answer(bool personalised) {
    if (AdsManager* ads = AdsManager::Instance())
        ads->SetAdsPersonalised(personalised);
    else
        AdsConsent::Store(personalised);
    OnHide();
}

}  // namespace lb
