// PopupConsent: asks whether adverts may be personalised (yes or no). It opens by itself at the first start,
// before any advert is asked for, and from the home screen's advert button to change the answer.
#pragma once

#include "ui/PopupBase.h"

namespace lb {

class Button;

class PopupConsent : public PopupBase {
public:
    LB_OBJECT(PopupConsent, PopupBase)
    static void Reflect(FieldsOf<PopupConsent>& f);

    Ref<Button> btnYes, btnNo;
    /// Shown once an answer is stored: closing then keeps it. The first time the player must answer.
    Ref<Button> btnClose;
    /// The marks of the stored answer on its button; may be empty.
    Ref<GameObject> objYesSelected, objNoSelected;

    void OnInit() override;
    /// Shows the close button and the mark of the stored answer, if there is one.
    void OnShow() override;
    /// Closes only when an answer is stored (the close button's rule).
    void OnBack() override;

    void OnBtnYesClick() { Answer(true); }
    void OnBtnNoClick() { Answer(false); }
    void OnBtnCloseClick() { OnBack(); }

private:
    /// Hands the answer to the advert wrapper (which stores it) and closes.
    void Answer(bool personalised);
};

}  // namespace lb
