// The result popup.
#include "ui/PopupResult.h"

#include "core/CongratsConfig.h"
#include "core/DataGame.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/LevelManager.h"
#include "foundation/LocalisationSystem.h"
#include "foundation/TextFormat.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "services/AnalyticsEvent.h"
#include "services/AnalyticsManager.h"
#include "ui/ScreenGame.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenManager.h"

namespace lb {

namespace {

// Fills the popup that follows a won level and carries the player on to the next one. SetResult
// prepares the reward, the congratulation and the rating buttons before the popup is seen; the
// like and dislike handlers then only record a choice in amount. Both ways forward end in
// OnBtnNextClick, which hides the popup, moves the game on, reports the stored rating and resets
// amount and is75BrainsClick for the next result. The mode comes from LevelManager, with main used
// when there is no manager.
void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

}  // namespace

void PopupResult::Reflect(FieldsOf<PopupResult>& f) {
    f.Field("btnNext", &PopupResult::btnNext)
        .Field("btnAds75Brains", &PopupResult::btnAds75Brains)
        .Field("btnLike", &PopupResult::btnLike)
        .Field("btnDislike", &PopupResult::btnDislike)
        .Field("tmpBrainReward", &PopupResult::tmpBrainReward)
        .Field("tmpContent", &PopupResult::tmpContent)
        .Field("objReward", &PopupResult::objReward);
}

void PopupResult::OnInit() {
    // The table points at the Ref members, so an unset button is skipped and the others still get
    // their handlers.
    const std::pair<Ref<Button>*, void (PopupResult::*)()> handlers[] = {
        {&btnNext, &PopupResult::OnBtnNextClick},
        {&btnAds75Brains, &PopupResult::OnBtnAds75BrainsClick},
        {&btnLike, &PopupResult::OnBtnLikeClick},
        {&btnDislike, &PopupResult::OnBtnDislikeClick}};
    for (const auto& [button, handler] : handlers)
        if (*button) (*button)->onClick.Add(Action<>(this, handler));
    if (tmpBrainReward) tmpBrainReward->SetText("+" + std::to_string(GameConfig::BrainPerLevel));
}

// Brains are added only when both flags are true and there is game data. A second such call adds
// BrainPerLevel again, so call it once for each win.
void PopupResult::SetResult(bool isWin, bool isReward) {
    if (btnNext) btnNext->gameObject()->SetActive(isWin);
    if (objReward) objReward->SetActive(isReward);
    DataManager* dataManager = DataManager::Instance();
    DataGame* data = DataGame::Current();
    if (isWin && data) {
        if (isReward) data->AddBrain(GameConfig::BrainPerLevel);
        LevelManager* flow = LevelManager::Instance();
        const GameMode mode = flow ? flow->gameMode : GameMode::main;
        const CongratsConfig* congrats = dataManager->GetDataConfig<CongratsConfig>();
        // The congratulation is looked up before OnBtnNextClick selects the next level. Without a
        // CongratsConfig a default entry supplies the text key.
        const CongratConfigData congrat =
            congrats ? congrats->GetCongratsOfLevelInMode(data->GetCurrentLevel(mode), mode)
                     : CongratConfigData{};
        LocalisationSystem* texts = LocalisationSystem::Instance();
        if (tmpContent) tmpContent->SetText(texts ? texts->GetLocalisedValue(congrat.strContent) : "");
    }
    // The last rating left one of the two disabled, so both are opened again.
    SetInteractable(btnLike, true);
    SetInteractable(btnDislike, true);
}

// The chosen button is disabled and the other enabled, so the player can switch sides until
// leaving; only the last choice is logged.
void PopupResult::OnBtnLikeClick() {
    SetInteractable(btnLike, false);
    SetInteractable(btnDislike, true);
    amount = 1;
}

void PopupResult::OnBtnDislikeClick() {
    SetInteractable(btnLike, true);
    SetInteractable(btnDislike, false);
    amount = 0;
}

void PopupResult::OnBtnAds75BrainsClick() {
    if (LevelManager* flow = LevelManager::Instance()) flow->OnShowRewardedAds("", AdType::CONGRAT_75_BRAINS);
    // Must be set before OnBtnNextClick, which reads it to choose the logged feature and to leave
    // out the interstitial.
    is75BrainsClick = true;
    OnBtnNextClick();
}

void PopupResult::OnBtnNextClick() {
    OnHide();
    LevelManager* flow = LevelManager::Instance();
    const GameMode mode = flow ? flow->gameMode : GameMode::main;
    DataGame* data = DataGame::Current();
    ScreenManager* screens = ScreenManager::Instance();
    // Taken before PlayLevel loads another level through flow, as the rating is logged after that.
    const int ratedLevel = flow ? flow->currentLevel : 0;
    if (data && data->IsMaxLevel(mode)) {
        if (screens) {
            screens->HideScreen<ScreenGame>();
            screens->ShowScreen<ScreenHome>();
            screens->ClearStack();
        }
    } else if (data) {
        data->OnSelectNextlevel(mode);
        const int next = data->GetCurrentLevel(mode);
        if (flow && !flow->CanLoadLevel(mode, next)) {
            // A gap in the catalogue: back to the grid, which marks the level as not available.
            if (screens) {
                screens->HideScreen<ScreenGame>();
                screens->ShowBackScreen();
            }
        } else if (ScreenGame* game = ScreenGame::Current()) {
            game->PlayLevel(next);
        }
    }
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    // The rating belongs to the level just played, not to the one that starts now.
    if (analytics && (amount == 1 || amount == 0))
        analytics->LogEventLikeOrDislike(
            FormatText(amount == 1 ? AnalyticsEvent::LIKES : AnalyticsEvent::DISLIKES, {GameModeName(mode)}),
            ratedLevel);
    // Reset even without analytics; a like kept here would be logged again for the next level.
    amount = -1;
    const char* feature = AnalyticsFeature::NEXT_BTN;
    // The rewarded path has already asked for an advert, so the interstitial is requested only on
    // a plain next click.
    if (is75BrainsClick) {
        is75BrainsClick = false;
        feature = AnalyticsFeature::BRAINS_75_BTN;
    } else if (flow) {
        flow->I_ShowInterstitial();
    }
    if (analytics) analytics->LogEventClickFeatureInGame(feature);
}

}  // namespace lb
