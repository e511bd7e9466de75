// AdsManager: starts the advert service, keeps a banner loaded, paces interstitials between levels and
// reports granted rewarded videos to the level flow. No advert is asked for until the player has answered
// whether adverts may be personalised (PopupConsent, opened at the first start).
#pragma once

#include <string>

#include "foundation/Singleton.h"

namespace lb {

struct AdError;
struct AdPlacement;

class AdsManager : public Singleton<AdsManager> {
public:
    LB_OBJECT(AdsManager, Singleton<AdsManager>)
    static void Reflect(FieldsOf<AdsManager>& f);

    /// Seconds since the last interstitial below which one is shown only after two counted wins.
    static constexpr int kInterstitialSeconds = 20;

    /// The application key of the build (AdsBuildSettings); content may not change it.
    std::string appKey_Android;
    /// The key in use, taken from appKey_Android at start-up.
    std::string appKey;
    /// A reward was reported for the video being shown.
    bool hasReward = false;
    /// Consecutive failed interstitial loads.
    int interstitialRetryAttempt = 0;
    bool internetPossiblyAvailable = false;
    TaskHandle counterTask;
    /// Whole seconds since start-up or the last interstitial.
    int seconds = 0;
    /// Wins (of levels above 2) since the last interstitial.
    int levelPassCount = 0;
    /// Rewards handed on to the level flow since start-up (diagnostics and tests).
    int rewardsHandled = 0;
    /// The banner was asked for before the player's answer; it loads when the answer comes.
    bool bannerWaitsForAnswer = false;

    /// Sets the service's tracking switch from the stored answer, starts the service and the seconds
    /// counter; without an answer, opens the advert question once the screens are up.
    void OnInit() override;
    /// Attaches the service's event handlers and loads the banner.
    void OnEnable() override;
    /// Detaches the two rewarded-video handlers.
    void OnDisable() override;
    void OnApplicationPause(bool paused);

    void CheckInternetPossiblyAvailable();
    void ReinitAds();
    void TimeToShowInterAd();
    bool CanShowRewardedAds();
    void ShowRewardedAd(const std::string& placementName);
    void ShowRewardedAdsIfHas(const std::string& placementName, bool& isHas);
    void HandleReward();
    void ShowInterstitial();
    void LoadBanner();
    void ShowBanner();
    void HideBanner();

    void RewardedVideoAdRewardedEvent(const AdPlacement& placement);
    void RewardedVideoAdClosedEvent();
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const AdError& error);
    void InterstitialAdShowFailedEvent(const AdError& error);
    void InterstitialAdClosedEvent();
    void BannerAdLoadFailedEvent(const AdError& error);
    void BannerAdClickedEvent();

    /// Adverts may be asked for: the player has answered the advert question, in this run or an earlier one.
    static bool MayRequestAdverts();
    /// The player's answer (PopupConsent): stores it, sets the service's tracking switch, logs the choice
    /// and loads the banner that was waiting for it.
    void SetAdsPersonalised(bool personalised);

private:
    void InitService();
    Coroutine ICountSeconds();
    Coroutine IReloadInterstitial(float delay);
    Coroutine IAskConsent();
};

}  // namespace lb
