// The shop.
#include "ui/ScreenShop.h"

#include "core/LevelManager.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"

namespace lb {

// Hooks up the shop's two buttons: one hides the screen, the other asks the LevelManager for a
// rewarded advert marked FREE_ITEM_SHOP, and the reward itself is not given in this class.
void ScreenShop::Reflect(FieldsOf<ScreenShop>& f) {
    f.Field("btnClose", &ScreenShop::btnClose).Field("btnFreeItem", &ScreenShop::btnFreeItem);
}

void ScreenShop::OnInit() {
    if (btnClose) btnClose->onClick.Add(Action<>(this, &ScreenShop::OnBtnCloseClick));
    if (btnFreeItem) btnFreeItem->onClick.Add(Action<>(this, &ScreenShop::OnBtnFreeItemClick));
}

void ScreenShop::OnBtnCloseClick() {
    OnHide();
}

void ScreenShop::OnBtnFreeItemClick() {
    if (LevelManager* levels = LevelManager::Instance())
        levels->OnShowRewardedAds("", AdType::FREE_ITEM_SHOP);
}

}  // namespace lb
