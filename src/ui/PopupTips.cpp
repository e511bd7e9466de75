// The tip popup.
#include "ui/PopupTips.h"

#include "core/DataGame.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/TipsConfig.h"
#include "foundation/LocalisationSystem.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AnalyticsEvent.h"
#include "services/AnalyticsManager.h"

namespace lb {

// Shows the hint for the current level and offers a rewarded advert beside it. OnShow looks the
// tip up by level and mode and passes it to Setup, which shows either the picture or the text and
// hides the other. The advert button works once per opening: its handler hides it and the next
// OnShow brings it back.
void PopupTips::Reflect(FieldsOf<PopupTips>& f) {
    f.Field("tmpTips", &PopupTips::tmpTips)
        .Field("imgTips", &PopupTips::imgTips)
        .Field("btnShowAds", &PopupTips::btnShowAds)
        .Field("btnClose", &PopupTips::btnClose);
}

void PopupTips::OnInit() {
    if (btnShowAds) btnShowAds->onClick.Add(Action<>(this, &PopupTips::OnBtnShowAdsClick));
    if (btnClose) btnClose->onClick.Add(Action<>(this, &PopupTips::OnBtnCloseClick));
}

void PopupTips::OnShow() {
    PopupBase::OnShow();
    if (btnShowAds) btnShowAds->gameObject()->SetActive(true);
    DataManager* dataManager = DataManager::Instance();
    DataGame* data = DataGame::Current();
    const TipsConfig* tips = dataManager ? dataManager->GetDataConfig<TipsConfig>() : nullptr;
    LevelManager* flow = LevelManager::Instance();
    const GameMode mode = flow ? flow->gameMode : GameMode::main;
    // Without game data or a TipsConfig, Setup is not called and the popup opens with its earlier
    // content.
    if (data && tips) Setup(tips->GetTipOfLevelInMode(data->GetCurrentLevel(mode), mode));
}

void PopupTips::Setup(const TipConfigData& tipData) {
    // The parameter is auto because the label and the image are Refs of different types; an unset
    // one is skipped.
    const auto show = [](auto& widget, bool on) {
        if (widget) widget->gameObject()->SetActive(on);
    };
    switch (tipData.tipType) {
        case TipType::Image:
            if (imgTips) imgTips->sprite = tipData.sprTip;
            show(imgTips, true);
            show(tmpTips, false);
            break;
        case TipType::Text: {
            LocalisationSystem* texts = LocalisationSystem::Instance();
            // strTip is a lookup key, not the text itself. Without a localisation system the label
            // is shown empty.
            if (tmpTips) tmpTips->SetText(texts ? texts->GetLocalisedValue(tipData.strTip) : "");
            show(tmpTips, true);
            show(imgTips, false);
            break;
        }
        case TipType::None:
            break;  // keeps what it showed last
    }
}

void PopupTips::OnBtnCloseClick() {
    OnHide();
}

void PopupTips::OnBtnShowAdsClick() {
    // Hidden before the advert is requested, so a second tap cannot ask for another during this
    // opening.
    if (btnShowAds) btnShowAds->gameObject()->SetActive(false);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogEventClickFeatureInGame(AnalyticsFeature::TIPS_50_BRAINS_BTN);
    if (LevelManager* flow = LevelManager::Instance())
        flow->OnShowRewardedAds("", AdType::TIPS_SHOW_50_BRAINS);
}

}  // namespace lb
