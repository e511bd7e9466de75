// ScreenShop: a free item, 50 brains for a rewarded advert; shown over the game screen.
#pragma once

#include "ui/ScreenBase.h"

namespace lb {

class Button;

class ScreenShop : public ScreenBase {
public:
    LB_OBJECT(ScreenShop, ScreenBase)
    static void Reflect(FieldsOf<ScreenShop>& f);

    Ref<Button> btnClose, btnFreeItem;

    void OnInit() override;
    void OnBtnCloseClick();
    void OnBtnFreeItemClick();
    /// The back action closes the shop.
    void OnBack() override { OnBtnCloseClick(); }
};

}  // namespace lb
