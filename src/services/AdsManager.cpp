// The advert wrapper.
#include "services/AdsManager.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

void AdsManager::Reflect(FieldsOf<AdsManager>&) {}

void AdsManager::OnInit() {}
void AdsManager::OnEnable() {}
void AdsManager::OnDisable() {}
void AdsManager::OnApplicationPause(bool) {}
void AdsManager::CheckInternetPossiblyAvailable() {}
void AdsManager::ReinitAds() {}
void AdsManager::TimeToShowInterAd() {}
bool AdsManager::CanShowRewardedAds() { return false; }
void AdsManager::ShowRewardedAd(const std::string&) {}
void AdsManager::ShowRewardedAdsIfHas(const std::string&, bool& isHas) { isHas = false; }
void AdsManager::HandleReward() {}
void AdsManager::ShowInterstitial() {}
void AdsManager::LoadBanner() {}
void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
void AdsManager::RewardedVideoAdRewardedEvent(const AdPlacement&) {}
void AdsManager::RewardedVideoAdClosedEvent() {}
void AdsManager::InterstitialAdReadyEvent() {}
void AdsManager::InterstitialAdLoadFailedEvent(const AdError&) {}
void AdsManager::InterstitialAdShowFailedEvent(const AdError&) {}
void AdsManager::InterstitialAdClosedEvent() {}
void AdsManager::BannerAdLoadFailedEvent(const AdError&) {}
void AdsManager::BannerAdClickedEvent() {}

}  // namespace lb
