// PopupTips: the hint of the current level, as text or as a picture, and an advert for 50 brains.
#pragma once

#include "ui/PopupBase.h"

namespace lb {

class Button;
class Image;
class Label;
struct TipConfigData;

class PopupTips : public PopupBase {
public:
    LB_OBJECT(PopupTips, PopupBase)
    static void Reflect(FieldsOf<PopupTips>& f);

    Ref<Label> tmpTips;
    Ref<Image> imgTips;
    Ref<Button> btnShowAds;
    Ref<Button> btnClose;

    void OnInit() override;
    void OnShow() override;
    void Setup(const TipConfigData& tipData);

    void OnBtnShowAdsClick();
    void OnBtnCloseClick();
};

}  // namespace lb
