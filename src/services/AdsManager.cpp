// The advert wrapper: service start-up, the banner, interstitial pacing and back-off, rewarded videos.
#include "services/AdsManager.h"

#include <algorithm>
#include <vector>

#include "core/LevelManager.h"
#include "platform/Engine.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/Network.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/services/AdService.h"
#include "services/ADKeys.h"
#include "services/AdsBuildSettings.h"
#include "services/AdsConsent.h"
#include "services/AnalyticsManager.h"
#include "ui/PopupConsent.h"
#include "ui/PopupManager.h"

namespace lb {
namespace {

// Sits between the game and the advert service: calls go out through Ads(), and results come back
// through the event handlers attached in OnEnable. Start-up passes on the tracking choice, starts
// the service and begins counting seconds. The stored answer gates the banner, interstitial and
// rewarded entry points, and an unanswered banner request is remembered until SetAdsPersonalised
// repeats it. The seconds counter and the win count together decide when an interstitial may show,
// and a reward is noted when reported but granted when the video closes.
constexpr const char* kInterKind = "Inter";
// Caps the reload delay at 2 to the power 6, which is 64 seconds.
constexpr int kMaxBackOffPower = 6;

AdService& Ads() {
    return Engine::Current().ads();
}

// Without a level manager the mode is reported as `main`, so an advert can be logged outside a
// level.
GameMode CurrentMode() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->gameMode : GameMode::main;
}

void LogShown(const std::string& kind) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogEventShowAds(kind, CurrentMode());
}

/// Adds `action` unless it is already attached, so that a manager enabled again is not called twice.
template <class... Args>
void AttachOnce(Event<Args...>& event, const Action<Args...>& action) {
    // This relies on two actions made from the same object and method counting as equal; OnDisable
    // removes its handlers the same way.
    event.Remove(action);
    event.Add(action);
}

}  // namespace

void AdsManager::Reflect(FieldsOf<AdsManager>&) {}

void AdsManager::OnInit() {
    appKey_Android = std::string(AdsBuildSettings::AppKey());
    // The key must be in place before InitService below, which passes it to the service.
    appKey = appKey_Android;
    Engine::Current().lifecycle().onPause.Add(Action<bool>(this, &AdsManager::OnApplicationPause));
    // The service learns the player's answer before it starts; until an answer is given, it is "no".
    Ads().SetAdTracking(AdsConsent::IsPersonalised());
    CheckInternetPossiblyAvailable();
    InitService();
    TimeToShowInterAd();
    if (!MayRequestAdverts()) StartCoroutine(IAskConsent());
}

Coroutine AdsManager::IAskConsent() {
    co_await NextFrame();  // the popup manager has registered and hidden every popup by then
    // Checked again because the answer may have arrived during the frame just waited.
    if (MayRequestAdverts()) co_return;
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup<PopupConsent>();
}

// A refusal counts as an answer too: adverts may then be requested, with tracking switched off.
bool AdsManager::MayRequestAdverts() {
    return AdsConsent::IsAnswered();
}

void AdsManager::SetAdsPersonalised(bool personalised) {
    // Stored first, because LoadBanner asks MayRequestAdverts, which reads the store; in the other
    // order the banner would go on waiting.
    AdsConsent::Store(personalised);
    Ads().SetAdTracking(personalised);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogEventAdsConsent(personalised);
    if (bannerWaitsForAnswer) LoadBanner();
}

void AdsManager::OnEnable() {
    AdService& ads = Ads();
    // The rewarded pair is detached again in OnDisable; the interstitial and banner handlers stay for good.
    ads.onRewardedVideoAdRewarded.Add(
        Action<const AdPlacement&>(this, &AdsManager::RewardedVideoAdRewardedEvent));
    ads.onRewardedVideoAdClosed.Add(Action<>(this, &AdsManager::RewardedVideoAdClosedEvent));

    AttachOnce(ads.onInterstitialAdReady, Action<>(this, &AdsManager::InterstitialAdReadyEvent));
    AttachOnce(ads.onInterstitialAdLoadFailed,
               Action<const AdError&>(this, &AdsManager::InterstitialAdLoadFailedEvent));
    AttachOnce(ads.onInterstitialAdShowFailed,
               Action<const AdError&>(this, &AdsManager::InterstitialAdShowFailedEvent));
    AttachOnce(ads.onInterstitialAdClosed, Action<>(this, &AdsManager::InterstitialAdClosedEvent));
    AttachOnce(ads.onBannerAdLoadFailed, Action<const AdError&>(this, &AdsManager::BannerAdLoadFailedEvent));
    AttachOnce(ads.onBannerAdClicked, Action<>(this, &AdsManager::BannerAdClickedEvent));

    // Comes after the handlers are attached, so that a failed load reaches
    // BannerAdLoadFailedEvent.
    LoadBanner();
}

void AdsManager::OnDisable() {
    // At shutdown the engine can be gone before this object, and Ads() needs a current engine.
    if (!Engine::Exists()) return;
    AdService& ads = Ads();
    ads.onRewardedVideoAdRewarded.Remove(
        Action<const AdPlacement&>(this, &AdsManager::RewardedVideoAdRewardedEvent));
    ads.onRewardedVideoAdClosed.Remove(Action<>(this, &AdsManager::RewardedVideoAdClosedEvent));
}

void AdsManager::OnApplicationPause(bool paused) {
    Ads().OnApplicationPause(paused);
}

void AdsManager::CheckInternetPossiblyAvailable() {
    internetPossiblyAvailable = Engine::Current().network().IsReachable();
}

void AdsManager::InitService() {
    AdService& ads = Ads();
    ads.ValidateIntegration();
    const std::vector<std::string> units = {AdUnits::RewardedVideo, AdUnits::Interstitial, AdUnits::Offerwall,
                                            AdUnits::Banner};
    ads.Init(appKey, units);
    ads.ShouldTrackNetworkState(true);
}

// Asks the network again only while it was last found unreachable, and gives up quietly if it
// still is; otherwise starts the service again with the same key and units.
void AdsManager::ReinitAds() {
    if (!internetPossiblyAvailable) {
        CheckInternetPossiblyAvailable();
        if (!internetPossiblyAvailable) return;
    }
    InitService();
}

void AdsManager::TimeToShowInterAd() {
    // A counter left running would add its own second each second, and `seconds` would rise twice
    // as fast.
    if (counterTask.IsRunning()) StopCoroutine(counterTask);
    counterTask = StartCoroutine(ICountSeconds());
}

Coroutine AdsManager::ICountSeconds() {
    seconds = 0;
    // Never finishes by itself; TimeToShowInterAd stops it through `counterTask` and starts
    // another from zero.
    while (true) {
        co_await WaitForSeconds(1.0f);
        ++seconds;
    }
}

// More than a query: when the question is answered but no video is available, it also tries to
// start the service again, for the benefit of a later request.
bool AdsManager::CanShowRewardedAds() {
    if (!MayRequestAdverts()) {
        Log::Error("Ads not ready! (the advert question is not answered yet)");
        return false;
    }
    if (Ads().IsRewardedVideoAvailable()) return true;
    Log::Error("Ads not ready!");
    ReinitAds();
    return false;
}

// Does not test availability itself; ShowRewardedAdsIfHas does so first and reports the outcome
// through `isHas`.
void AdsManager::ShowRewardedAd(const std::string& placementName) {
    Ads().ShowRewardedVideo(placementName);
    LogShown(placementName);
}

void AdsManager::ShowRewardedAdsIfHas(const std::string& placementName, bool& isHas) {
    isHas = CanShowRewardedAds();
    if (isHas) ShowRewardedAd(placementName);
}

void AdsManager::HandleReward() {
    // Counted even when there is no level manager to receive the reward.
    ++rewardsHandled;
    if (LevelManager* level = LevelManager::Instance()) level->OnShowRewardedAdsComplete();
}

void AdsManager::ShowInterstitial() {
    if (!MayRequestAdverts()) return;
    AdService& ads = Ads();
    if (!ads.IsInterstitialReady()) {
        // Nothing is shown this time; the reload is meant for a later call, and the seconds and
        // wins stay as they are.
        ReinitAds();
        ads.LoadInterstitial();
        Log::Error("Ad not ready");
        return;
    }
    // Either condition is enough: 12 seconds with 2 wins shows the advert, and so does 20 seconds
    // with none, but 12 seconds with 1 win does not.
    if (seconds < kInterstitialSeconds && levelPassCount <= 1) return;
    ads.ShowInterstitial();
    // Both measures restart together, so the next interstitial has to earn its place from zero
    // again.
    TimeToShowInterAd();
    levelPassCount = 0;
    LogShown(kInterKind);
}

void AdsManager::LoadBanner() {
    // Worked out anew on each call, so the flag clears itself on the first call after the answer.
    bannerWaitsForAnswer = !MayRequestAdverts();
    if (bannerWaitsForAnswer) {
        Log::Info("The banner waits for the answer to the advert question");
        return;
    }
    Log::Error("_----LOAD BANNER----");
    Ads().LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom, ADKeys::BANNER_KEY);
}

void AdsManager::ShowBanner() {
    Log::Error("Show banner");
    Ads().DisplayBanner();
}

void AdsManager::HideBanner() {
    Log::Error("Hide banner");
    Ads().HideBanner();
}

// Only notes the reward; the level flow hears of it in RewardedVideoAdClosedEvent, once the video
// is closed.
void AdsManager::RewardedVideoAdRewardedEvent(const AdPlacement&) {
    hasReward = true;
}

void AdsManager::RewardedVideoAdClosedEvent() {
    // A video closed without a reported reward gives nothing.
    if (!hasReward) return;
    HandleReward();
    hasReward = false;
}

void AdsManager::InterstitialAdReadyEvent() {
    // A successful load ends the run of failures, so the next failure waits 2 seconds again.
    interstitialRetryAttempt = 0;
}

void AdsManager::InterstitialAdLoadFailedEvent(const AdError& error) {
    ++interstitialRetryAttempt;
    // The wait doubles with each failure in a row: 2 seconds after the first, 8 after the third,
    // 64 from the sixth on. The cap also keeps the shift within the range of an int.
    const float delay = float(1 << std::min(kMaxBackOffPower, interstitialRetryAttempt));
    Log::Info("Interstitial failed to load with error code: ", error.ToString());
    StartCoroutine(IReloadInterstitial(delay));
}

Coroutine AdsManager::IReloadInterstitial(float delay) {
    co_await WaitForSeconds(delay);
    Ads().LoadInterstitial();
}

void AdsManager::InterstitialAdShowFailedEvent(const AdError&) {
    Ads().LoadInterstitial();
}

// An interstitial is used up once shown, so the next is requested straight away to be ready for a
// later ShowInterstitial.
void AdsManager::InterstitialAdClosedEvent() {
    Ads().LoadInterstitial();
}

void AdsManager::BannerAdLoadFailedEvent(const AdError& error) {
    // The service answers a load no sooner than its load time and in a later frame, so this cannot spin.
    Log::Error("__load banner failed: ", error.ToString(), " --des:", error.description);
    LoadBanner();
}

void AdsManager::BannerAdClickedEvent() {}

}  // namespace lb
