// The shop.
#include "ui/ScreenShop.h"

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"

namespace lb {

void ScreenShop::Reflect(FieldsOf<ScreenShop>& f) {
    f.Field("btnClose", &ScreenShop::btnClose).Field("btnFreeItem", &ScreenShop::btnFreeItem);
}

void ScreenShop::OnInit() {}
void ScreenShop::OnBtnCloseClick() {}
void ScreenShop::OnBtnFreeItemClick() {}

}  // namespace lb
