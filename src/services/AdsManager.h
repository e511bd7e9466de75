// AdsManager: starts the advert service, keeps a banner loaded, paces interstitials between levels and
// reports granted rewarded videos to the level flow.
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

private:
    void InitService();
    Coroutine ICountSeconds();
    Coroutine IReloadInterstitial(float delay);
};

}  // namespace lb
