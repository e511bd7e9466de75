// PopupLanguage: one entry per language; tapping one switches the game's language at once.
#pragma once

#include "ui/PopupBase.h"

namespace lb {

class Button;

class PopupLanguage : public PopupBase {
public:
    LB_OBJECT(PopupLanguage, PopupBase)
    static void Reflect(FieldsOf<PopupLanguage>& f);

    Ref<Button> btnClose;

    void OnInit() override;
    void OnBtnCloseClick();
};

}  // namespace lb
