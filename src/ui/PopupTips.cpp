// The tip popup.
#include "ui/PopupTips.h"

#include "core/TipsConfig.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lb {

void PopupTips::Reflect(FieldsOf<PopupTips>& f) {
    f.Field("tmpTips", &PopupTips::tmpTips)
        .Field("imgTips", &PopupTips::imgTips)
        .Field("btnShowAds", &PopupTips::btnShowAds)
        .Field("btnClose", &PopupTips::btnClose);
}

void PopupTips::OnInit() {}
void PopupTips::OnShow() { PopupBase::OnShow(); }
void PopupTips::Setup(const TipConfigData&) {}
void PopupTips::OnBtnShowAdsClick() {}
void PopupTips::OnBtnCloseClick() {}

}  // namespace lb
