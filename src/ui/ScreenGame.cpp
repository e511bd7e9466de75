// The game screen.
#include "ui/ScreenGame.h"

#include <array>

#include "core/DataGame.h"
#include "core/DataKey.h"
#include "core/LevelManager.h"
#include "foundation/AudioManager.h"
#include "foundation/EventsKey.h"
#include "foundation/GameUltility.h"
#include "foundation/LocalisationKeys.h"
#include "foundation/LocalisationSystem.h"
#include "foundation/TextFormat.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AnalyticsEvent.h"
#include "services/AnalyticsManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupResult.h"
#include "ui/PopupTips.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenShop.h"

namespace lb {

namespace {

// Runs the screen a level is played on: it starts levels, hides the load behind a fading cover and
// offers tips and skips for brains or adverts. PlayLevel hands the number to LevelManager.
// ShowCover and HideCover then work together through isShowingCover, isLoadDone and callback, so
// that the reveal waits for the fade, whichever of fade and load ends first. Brain changes and
// click blocking arrive as Observer events registered in OnInit. The balance is compared with the
// prices when the button faces are drawn and again on the click.
int Brains() {
    DataGame* data = DataGame::Current();
    return data ? data->brain : 0;
}

void LogFeature(const std::string& feature) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogEventClickFeatureInGame(feature);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void ScreenGame::Reflect(FieldsOf<ScreenGame>& f) {
    f.Field("btnReset", &ScreenGame::btnReset)
        .Field("btnHome", &ScreenGame::btnHome)
        .Field("btnBack", &ScreenGame::btnBack)
        .Field("btnBrain", &ScreenGame::btnBrain)
        .Field("btnTip", &ScreenGame::btnTip)
        .Field("btnSkip", &ScreenGame::btnSkip)
        .Field("btnAddBrain", &ScreenGame::btnAddBrain)
        .Field("btnShop", &ScreenGame::btnShop)
        .Field("tmpBrain", &ScreenGame::tmpBrain)
        .Field("tmpLevel", &ScreenGame::tmpLevel)
        .Field("imgCover", &ScreenGame::imgCover)
        .Field("tipViewAdGO", &ScreenGame::tipViewAdGO)
        .Field("tipBrainGO", &ScreenGame::tipBrainGO)
        .Field("skipViewAdGO", &ScreenGame::skipViewAdGO)
        .Field("tmpNumberAdToSkip", &ScreenGame::tmpNumberAdToSkip)
        .Field("skipBrainGO", &ScreenGame::skipBrainGO)
        .Field("imgBg", &ScreenGame::imgBg)
        .Field("tfDone", &ScreenGame::tfDone);
}

ScreenGame* ScreenGame::Current() {
    ScreenManager* screens = ScreenManager::Instance();
    return screens ? screens->GetScreen<ScreenGame>() : nullptr;
}

// The one list of clickable buttons: OnInit takes the handlers from it and IsInteractable switches
// the buttons through it, so an entry added here gets both. The pointers refer to members of this
// screen.
std::array<ScreenGame::ButtonHandler, 8> ScreenGame::Buttons() {
    return {{{&btnReset, &ScreenGame::OnBtnResetClick},
             {&btnHome, &ScreenGame::OnBtnHomeClick},
             {&btnBack, &ScreenGame::OnBtnBackClick},
             {&btnBrain, &ScreenGame::OnBtnBrainClick},
             {&btnTip, &ScreenGame::OnBtnTipClick},
             {&btnSkip, &ScreenGame::OnBtnSkipClick},
             {&btnAddBrain, &ScreenGame::OnBtnAddBrainClick},
             {&btnShop, &ScreenGame::OnBtnShopClick}}};
}

void ScreenGame::OnInit() {
    for (const auto& [button, handler] : Buttons())
        if (*button) (*button)->onClick.Add(Action<>(this, handler));
    // Each handle is stored and tested first, so a repeated OnInit does not register the same
    // listener twice.
    if (Observer* bus = Observer::Instance()) {
        if (!updateBrainHandle) {
            updateBrainHandle = EventCallback(this, &ScreenGame::OnBrainUpdate);
            bus->AddListener(EventsKey::ON_BRAIN_UPDATE, updateBrainHandle);
        }
        if (!onDoneGameHandle) {
            onDoneGameHandle = EventCallback(this, &ScreenGame::OnBlockClick);
            bus->AddListener(EventsKey::BLOCK_CLICK, onDoneGameHandle);
        }
    }
    // The listener reacts only to later changes, so the starting balance is drawn here.
    UpdateBrainText();
}

void ScreenGame::OnBrainUpdate(EventParam) {
    UpdateBrainText();
}

// The event's value means that clicks are allowed: false disables the buttons and true enables
// them, although the key speaks of blocking.
void ScreenGame::OnBlockClick(EventParam param) {
    IsInteractable(ParamAsBool(param));
}

void ScreenGame::OnShow() {
    ScreenBase::OnShow();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayGameMG();
}

// Hiding the screen also ends the game in LevelManager, closes a result popup and changes the
// music. The home and back handlers rely on this and call it before they clear the in-game data.
void ScreenGame::OnHide() {
    ScreenBase::OnHide();
    if (LevelManager* flow = LevelManager::Instance()) flow->OnBackGame();
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup<PopupResult>();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicBG();
}

void ScreenGame::PlayLevel(int levelNumber) {
    // Stored before LoadLevel, so a HideCover reached during the load already writes the new
    // number into the title. OnBtnTipClick also compares it with the paid tip.
    level = levelNumber;
    LevelManager* flow = LevelManager::Instance();
    if (!flow) return;
    flow->LoadLevel(levelNumber);
    // Only a level above the saved record is logged and timed. With a record of 5, level 6 counts,
    // while replaying 5 or 3 does not.
    if (GetHighestLevel() < levelNumber) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogEventLevelPlay(levelNumber, flow->gameMode);
        flow->CountTimePlayPerLevel();
    }
}

// Each mode has its own saved record. A missing one reads as 0, so level 1 then counts as new.
int ScreenGame::GetHighestLevel() const {
    LevelManager* flow = LevelManager::Instance();
    switch (flow ? flow->gameMode : GameMode::main) {
        case GameMode::main:
            return PlayerPrefs::GetInt(DataKey::HighestMainLevel, 0);
        case GameMode::save:
            return PlayerPrefs::GetInt(DataKey::HighestSgLevel, 0);
        case GameMode::erase:
            return PlayerPrefs::GetInt(DataKey::HighestEraseLevel, 0);
    }
    return 0;
}

// A setter, despite its name: it writes the flag to each button that is present.
void ScreenGame::IsInteractable(bool isCanClick) {
    for (const auto& [button, handler] : Buttons())
        if (*button) (*button)->interactable = isCanClick;
}

// Begins a new start: a reveal left over from an earlier one is dropped and both flags are reset
// before the fade. Without a cover image isShowingCover falls back to false, so HideCover runs its
// action at once.
void ScreenGame::ShowCover() {
    callback = {};
    isShowingCover = true;
    isLoadDone = false;
    if (Image* cover = imgCover.Get()) {
        cover->gameObject()->SetActive(true);
        // A fade still running from an earlier start must not end this one early.
        Tweens::Kill(cover);
        // Only alpha moves, from 1 to 0; the cover keeps its red, green and blue.
        Color opaque = cover->color;
        opaque.a = 1;
        cover->color = opaque;
        Color clear = opaque;
        clear.a = 0;
        Tweens::GraphicColor(cover, clear, kCoverSeconds)
            .OnComplete(Action<>(this, &ScreenGame::OnCoverFaded));
    } else {
        isShowingCover = false;
    }
    UpdateBottomButtonsUI();
    IsInteractable(true);
}

// When the fade ends before the load, the cover object stays active, though fully transparent,
// until HideCover switches it off.
void ScreenGame::OnCoverFaded() {
    isShowingCover = false;
    if (imgCover) imgCover->gameObject()->SetActive(!isLoadDone);
    // Taken out of the member before it runs. Clearing the member afterwards would wipe a new
    // action stored by a reveal that starts another level.
    Action<> reveal = std::move(callback);
    callback = {};
    if (reveal) reveal();
}

// Marks the load as done. During the fade the action waits in callback for OnCoverFaded, which
// also removes the cover; after the fade the action runs here first and the cover object goes
// next.
void ScreenGame::HideCover(Action<> onHidden) {
    if (isShowingCover) {
        callback = std::move(onHidden);
    } else {
        if (onHidden) onHidden();
        if (imgCover) imgCover->gameObject()->SetActive(false);
    }
    if (Label* title = tmpLevel.Get()) {
        LocalisationSystem* texts = LocalisationSystem::Instance();
        const std::string format = texts ? texts->GetLocalisedValue(LocalisationKeys::level) : "";
        title->SetText(FormatText(format, {std::to_string(level)}));
    }
    // OnCoverFaded reads this flag; if it stayed false, the cover object would remain active after
    // the fade.
    isLoadDone = true;
    IsInteractable(true);
}

void ScreenGame::SetBgColor(Color color) {
    if (imgBg) imgBg->color = color;
}

void ScreenGame::ShowBg(bool isShow) {
    if (imgBg) imgBg->gameObject()->SetActive(isShow);
}

// A saved count of 1 gives "(1/2)"; with nothing saved it reads "(0/2)".
void ScreenGame::UpdateNumberAdToSkip() {
    if (tmpNumberAdToSkip)
        tmpNumberAdToSkip->SetText(
            FormatText("({0}/2)", {std::to_string(PlayerPrefs::GetInt(DataKey::AdAmountToSkip, 0))}));
}

void ScreenGame::UpdateBrainText() {
    if (tmpBrain) tmpBrain->SetText(ShortCount(Brains()));
    UpdateBottomButtonsUI();
}

// Each button shows exactly one face. With 70 brains the tip shows its price of 50, while the
// skip, at 100, shows the advert face; at exactly 100 both show prices.
void ScreenGame::UpdateBottomButtonsUI() {
    const int brains = Brains();
    SetActive(tipViewAdGO, brains < kTipPrice);
    SetActive(tipBrainGO, brains >= kTipPrice);
    SetActive(skipViewAdGO, brains < kSkipPrice);
    SetActive(skipBrainGO, brains >= kSkipPrice);
    // The counter belongs to the advert face, so it is refreshed only while that face is shown.
    if (brains < kSkipPrice) UpdateNumberAdToSkip();
}

void ScreenGame::OnBtnResetClick() {
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup<PopupResult>();
    if (tfDone) tfDone->gameObject()->SetActive(false);
    // The reload is expected to end this block. Without a LevelManager nothing is reloaded, so the
    // buttons are given back below.
    GameUltility::BlockClick();
    LevelManager* flow = LevelManager::Instance();
    if (flow)
        flow->ReloadLevel();  // gives the buttons back, also when the level's template is missing
    else
        IsInteractable(true);
}

// Hides the screen first, so the level is left before its data is cleared. Emptying the stack
// makes home the start of a new path.
void ScreenGame::OnBtnHomeClick() {
    OnHide();
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->ShowScreen<ScreenHome>();
        screens->ClearStack();
    }
    if (DataGame* data = DataGame::Current()) data->ClearInGameData();
    LogFeature(AnalyticsFeature::INGAME_BACK_TO_HOME);
}

// Unlike the home button, this leaves the choice of screen to ShowBackScreen and does not clear
// the stack.
void ScreenGame::OnBtnBackClick() {
    OnHide();
    if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowBackScreen();
    if (DataGame* data = DataGame::Current()) data->ClearInGameData();
    LogFeature(AnalyticsFeature::INGAME_BACK_TO_LEVEL_LIST);
}

void ScreenGame::OnBack() {
    // The button must also be visible in the hierarchy, so the back key cannot leave the level
    // while the button itself is hidden.
    if (btnBack && btnBack->IsInteractable() && btnBack->gameObject()->activeInHierarchy()) OnBtnBackClick();
}

void ScreenGame::OnBtnBrainClick() {
    if (LevelManager* flow = LevelManager::Instance()) flow->OnShowRewardedAds("", AdType::BRAINS_INGAME);
    LogFeature(AnalyticsFeature::INGAME_50_BRAINS_BTN);
}

bool ScreenGame::HasLiveLevel() {
    LevelManager* flow = LevelManager::Instance();
    return flow && flow->HasLiveLevel();
}

// With a live level there are three cases: a tip already paid for opens free, enough brains buy
// it, and otherwise an advert is requested. DataKey::Tip holds one number, so buying the tip of
// level 8 replaces that of level 7, which then costs brains or an advert again.
void ScreenGame::OnBtnTipClick() {
    const int paidTip = PlayerPrefs::GetInt(DataKey::Tip, 0);
    PopupManager* popups = PopupManager::Instance();
    if (!HasLiveLevel()) {
        // No level to give a tip for (it could not be loaded): nothing is charged.
    } else if (paidTip == level) {
        if (popups) popups->ShowPopup<PopupTips>();
    } else if (Brains() >= kTipPrice) {
        PrefBatch batch;  // the paid tip and its price reach the file together
        PlayerPrefs::SetInt(DataKey::Tip, level);
        if (popups) popups->ShowPopup<PopupTips>();
        if (DataGame* data = DataGame::Current()) data->AddBrain(-kTipPrice);
    } else if (LevelManager* flow = LevelManager::Instance()) {
        flow->OnShowRewardedAds("", AdType::TIPS_INGAME);
    }
    LogFeature(AnalyticsFeature::INGAME_TIP_BTN);
}

// With 120 brains the skip costs 100, leaves 20 and wins the level at once. With 99 no brains are
// taken and an advert is requested instead.
void ScreenGame::OnBtnSkipClick() {
    LevelManager* flow = LevelManager::Instance();
    if (!HasLiveLevel()) {
        // Nothing to skip: no brains, no advert, no blocked buttons.
    } else if (Brains() >= kSkipPrice) {
        PrefBatch batch;  // the price and the win it buys reach the file together
        // Clicks are blocked before the charge, so a second tap cannot pay for the same skip
        // again.
        GameUltility::BlockClick();
        if (DataGame* data = DataGame::Current()) data->AddBrain(-kSkipPrice);
        if (flow) flow->OnWin();
    } else if (flow) {
        flow->OnShowRewardedAds("", AdType::SKIP_INGAME);
    }
    LogFeature(AnalyticsFeature::INGAME_SKIP_BTN);
}

void ScreenGame::OnBtnAddBrainClick() {
    if (DataGame* data = DataGame::Current()) data->AddBrain(kFreeBrains);
}

// Does not call OnHide, unlike the home and back handlers, so this handler does not itself end the
// level.
void ScreenGame::OnBtnShopClick() {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowScreen<ScreenShop>();
}

}  // namespace lb
