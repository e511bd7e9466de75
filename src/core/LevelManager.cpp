// The level flow.
#include "core/LevelManager.h"

#include "core/BundledObjectLoader.h"
#include "core/DataGame.h"
#include "core/DataKey.h"
#include "core/DataManager.h"
#include "core/LevelConfig.h"
#include "core/LevelItem.h"
#include "foundation/AudioManager.h"
#include "foundation/GameUltility.h"
#include "foundation/LocalisationKeys.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/ADKeys.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotification.h"
#include "ui/PopupResult.h"
#include "ui/PopupTips.h"
#include "ui/ScreenGame.h"

namespace lb {

namespace {

// Runs a level from loading to its verdict, and pays out rewarded adverts. LoadLevel looks up the
// template for gameMode, so SetMode has to come first; ClearLevel removes the old copy and
// OnLoadLevel makes the new one, hidden until the cover is gone. currentLevelPf keeps the template
// for restarts, levelItem is the live copy, and isShowResult lets one verdict through per copy. A
// win stores progress at once and shows the result popup after a delay; a loss reloads straight
// away.
void PlayOnce(AudioType type) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOnceShoot(type, 1.0f);
}

void AddBrains(int amount) {
    if (DataGame* data = DataGame::Current()) data->AddBrain(amount);
}

}  // namespace

void LevelManager::Reflect(FieldsOf<LevelManager>& f) {
    f.Field("levelConfig", &LevelManager::levelConfig)
        .Field("gameMode", &LevelManager::gameMode)
        .Field("uiCam", &LevelManager::uiCam)
        .Field("loader", &LevelManager::loader)
        .Field("tfUiGame", &LevelManager::tfUiGame)
        .Field("canvas", &LevelManager::canvas)
        .Field("playArea", &LevelManager::playArea);
}

bool LevelManager::CanLoadLevel(GameMode mode, int level) const {
    return levelConfig && levelConfig->HasLevel(mode, level);
}

void LevelManager::LoadLevel(int level) {
    // Set before the lookup, so that after a failed load ReloadLevel can try the same number
    // again.
    currentLevel = level;
    // Comes before the lookup, so the old copy is gone even when the new level turns out to be
    // missing.
    ClearLevel();
    currentLevelPf = levelConfig ? levelConfig->GetLevelItem(gameMode, level) : nullptr;
    if (!currentLevelPf) {
        // The catalogue has said which level is missing. No level will be revealed to give the game screen's
        // buttons back (a win or a restart blocked them), so they are given back now.
        if (ScreenGame* screen = ScreenGame::Current()) screen->IsInteractable(true);
        return;
    }
    if (ScreenGame* screen = ScreenGame::Current()) screen->ShowCover();
    OnLoadLevel();
}

void LevelManager::ClearLevel() {
    // Stops the result wait, the play-seconds count and a bundle read in one go.
    StopAllCoroutines();
    // OnLoadLevel refuses to run without this flag, so clearing also gets the manager ready for
    // the next load.
    isInGame = true;
    // A win sequence still pulsing belongs to the copy being cleared: its pulse ends here, unfinished.
    if (ScreenGame* screen = ScreenGame::Current())
        if (Transform* done = screen->tfDone.Get(); done && done->gameObject()->activeSelf()) {
            Tweens::Kill(done, false);
            done->gameObject()->SetActive(false);
        }
    if (LevelItem* live = levelItem.Get()) {
        HideLevel();
        Destroy(live->gameObject());
        // From here a late verdict of the old copy no longer matches levelItem, and LevelItem
        // drops it.
        levelItem = nullptr;
    }
}

void LevelManager::OnLoadLevel() {
    if (!isInGame || !currentLevelPf) return;
    // Both verdict flags are reset for each copy; with isShowResult left true, the new copy could
    // neither win nor restart on a loss.
    isWin = false;
    isShowResult = false;
    levelItem = Instantiate(*currentLevelPf.Get());
    LevelItem* live = levelItem.Get();
    if (!live) return;
    // The copy is set up first and then hidden; ShowLevel turns it on when the cover has gone, or
    // at once when there is no game screen.
    live->OnInit();
    HideLevel();
    if (ScreenGame* screen = ScreenGame::Current())
        screen->HideCover(Action<>(this, &LevelManager::ShowLevel));
    else
        ShowLevel();
    if (live->isUiGame && tfUiGame) {
        Transform* tf = live->transform();
        live->gameObject()->SetParent(tfUiGame->gameObject(), false);
        // Set after the change of parent, so the local scale is 1 under the level node whatever
        // the template had.
        tf->SetLocalScale(Vec3::One());
    }
}

// Works without a live level too: the screen's background is still turned on. ShowLevel is the
// exact reverse.
void LevelManager::HideLevel() {
    if (LevelItem* live = levelItem.Get()) live->gameObject()->SetActive(false);
    if (ScreenGame* screen = ScreenGame::Current()) screen->ShowBg(true);
}

void LevelManager::ShowLevel() {
    if (LevelItem* live = levelItem.Get()) live->gameObject()->SetActive(true);
    if (ScreenGame* screen = ScreenGame::Current()) screen->ShowBg(false);
}

void LevelManager::ReloadLevel() {
    // With a template in hand a restart skips the catalogue, which also works for a template that
    // came from the bundle loader. Without one, the full load runs and looks the level up again.
    if (!currentLevelPf) {
        LoadLevel(currentLevel);
        return;
    }
    ClearLevel();
    OnLoadLevel();
}

void LevelManager::OnBackGame() {
    ClearLevel();
    // Has to follow ClearLevel, which sets the flag to true; in the other order a later
    // OnLoadLevel would still make a level.
    isInGame = false;
}

void LevelManager::SetMode(GameMode mode) {
    gameMode = mode;
}

void LevelManager::OnWin() {
    LevelItem* live = levelItem.Get();
    if (isShowResult || !live) return;  // a verdict was given already, or it came after the level was gone
    PrefBatch batch;  // the reward, the pass and the cleared level run reach the file together
    live->SetActiveInput(false);
    isWin = true;
    isShowResult = true;
    // Only the wait begins here; the rest of this method runs long before the popup. Clearing the
    // level during the wait stops the coroutine, so no result appears for a level that was left.
    StartCoroutine(IShowPopupResult());
    DataGame* data = DataGame::Current();
    // Read before OnPassLevel, which raises the highest level. With highest 4 and level 5 this
    // gives true; asked afterwards, the same win would look like a repeat. Without progress data
    // it is false.
    const bool firstPass = data && !data->IsPass(gameMode, currentLevel);
    if (PopupManager* popups = PopupManager::Instance())
        if (PopupResult* result = popups->GetPopup<PopupResult>()) result->SetResult(true, firstPass);
    if (data) {
        data->OnPassLevel(gameMode, currentLevel);
        data->ClearInGameData();
    }
    StopCountTask();
    AdsManager* ads = AdsManager::Instance();
    // Wins on levels 1 and 2 are not counted, in any mode; level 3 is the first that is.
    if (ads && currentLevel > 2) ads->levelPassCount += 1;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->LogEventEndgame(gameMode, currentLevel);
        DataManager* dataManager = DataManager::Instance();
        analytics->LogEventPassedStageOnFirstDay(dataManager ? dataManager->firstTimeOnTheGame : DateTime{},
                                                 gameMode, currentLevel);
    }
}

Coroutine LevelManager::IShowPopupResult() {
    // The level stays visible during this wait and is hidden just before the popup opens.
    co_await WaitForSeconds(kResultDelay);
    PlayOnce(AudioType::UI_WIN);
    HideLevel();
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup<PopupResult>();
    if (ScreenGame* screen = ScreenGame::Current())
        if (screen->tfDone) screen->tfDone->gameObject()->SetActive(false);
}

void LevelManager::OnLose() {
    LevelItem* live = levelItem.Get();
    if (!live) return;  // no level to lose
    // After an earlier verdict, a loss only plays the sound. Otherwise the flag is true just for
    // the reload: OnLoadLevel sets it back to false for the new copy.
    if (!isShowResult) {
        live->SetActiveInput(false);
        isWin = false;
        isShowResult = true;
        ReloadLevel();
    }
    PlayOnce(AudioType::UI_FAIL);
}

void LevelManager::CountTimePlayPerLevel() {
    // A count still running is stopped first; two at once would add 2 for each second.
    if (countTask.IsRunning()) StopCoroutine(countTask);
    countTask = StartCoroutine(I_Count());
}

Coroutine LevelManager::I_Count() {
    playSeconds = 0;
    for (;;) {
        co_await WaitForSeconds(1.0f);
        // Added after each full wait, so a level won after about 3.7 seconds reports 3, and one
        // won within the first second reports nothing.
        playSeconds += 1;
    }
}

void LevelManager::StopCountTask() {
    if (playSeconds > 0) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogEventTimePlayPerLevel(gameMode, currentLevel, playSeconds);
        // Reported once: a later win with no count of its own reports nothing.
        playSeconds = 0;
    }
    if (countTask.IsRunning()) StopCoroutine(countTask);
}

bool LevelManager::OnShowRewardedAds(const std::string& adValue, AdType adType) {
    // The completion call takes no argument, so the kind of reward is remembered here until the
    // advert ends.
    currentAdsKey = adType;
    Log::Error("[DataManager]  OnShowRewardedAds ", adValue);
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->CanShowRewardedAds()) {
        ads->ShowRewardedAd(ADKeys::VIDEO_REWARD);
        return true;
    }
    PopupNotification::ShowLocalised(LocalisationKeys::ad_not_yet);
    return false;
}

void LevelManager::OnShowRewardedAdsComplete() {
    Log::Error("[DataManager]  OnShowRewardedAdsComplete ");
    PrefBatch batch;  // a second skip advert's count and the win it gives reach the file together
    switch (currentAdsKey) {
        case AdType::BRAINS_INGAME:
        case AdType::TIPS_SHOW_50_BRAINS:
        case AdType::FREE_ITEM_SHOP:
            AddBrains(50);
            break;
        case AdType::CONGRAT_75_BRAINS:
            AddBrains(75);
            break;
        case AdType::TIPS_INGAME:
            if (!HasLiveLevel()) break;  // the level it was for is gone
            // Stores the level number rather than a plain flag: on level 7 the value is 7, which
            // ties the paid tip to that level.
            PlayerPrefs::SetInt(DataKey::Tip, currentLevel);
            if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup<PopupTips>();
            break;
        case AdType::SKIP_INGAME: {
            if (!HasLiveLevel()) break;  // no level to skip: nothing is counted and no button is blocked
            const int watched = PlayerPrefs::GetInt(DataKey::AdAmountToSkip, 0);
            // Two adverts make a skip: the first finds 0 and stores 1, the second finds 1, resets
            // the count to 0 and wins the level.
            if (watched == 1) {
                GameUltility::BlockClick();
                PlayerPrefs::SetInt(DataKey::AdAmountToSkip, 0);
                OnWin();
            } else {
                PlayerPrefs::SetInt(DataKey::AdAmountToSkip, watched + 1);
            }
            // Runs after either branch, so the screen is refreshed once the new count is stored.
            if (ScreenGame* screen = ScreenGame::Current()) screen->UpdateNumberAdToSkip();
            break;
        }
        case AdType::None:
            break;
    }
}

void LevelManager::I_ShowInterstitial() {
    // The first two main levels show no advert between levels; save and erase can show one from
    // level 1.
    if (gameMode != GameMode::main || currentLevel > 2)
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

Coroutine LevelManager::IOnInit() {
    if (ScreenGame* screen = ScreenGame::Current()) screen->ShowCover();
    // The coroutine holds its own reference, so the wait and the code after it use the same loader
    // even if the field changes meanwhile.
    const Ref<BundledObjectLoader> source = loader;
    // A missing loader counts as done; otherwise the wait would never end and the error below
    // would not be logged.
    const auto loaded = [source] { return !source || source->isLoadDone; };
    co_await WaitUntil(loaded);
    // Checked again after the wait, since the player may have left the game while the bundle was
    // being read.
    if (source && source->itemRequire && isInGame) {
        // Kept as the current template, so a restart makes a new copy without reading the bundle
        // again.
        currentLevelPf = source->itemRequire;
        OnLoadLevel();
    } else {
        Log::Error("cound not load level");
    }
}

}  // namespace lb
