// AdService: the stand-in ad-mediation service. No advert network is reachable from this build, so the
// service fills requests by a configurable rule and shows its adverts as plain panels of the engine's UI.
//
// Every event is queued and delivered on the main thread in the input phase of a later frame (after the
// UI's pointer events), in the order it was raised; never from inside the call that caused it.
//
//   rewarded video  query IsRewardedVideoAvailable(), then ShowRewardedVideo(placement): opened and started
//                   at once; when the countdown reaches 0, ended and rewarded (watched to the end); the
//                   close button, at any time, closed. Closing before the end gives no reward.
//   interstitial    LoadInterstitial(): after the load time, ready or load failed (IsInterstitialReady()
//                   turns true when the load completes, the frame before its event). ShowInterstitial():
//                   opened and show succeeded, or show failed; the close button works once the countdown
//                   has reached 0, and gives closed.
//   banner          LoadBanner(size, edge, placement): after the load time, loaded (and the banner shows,
//                   unless HideBanner() hid it) or load failed. A click on it gives clicked.
//
// The countdown runs on game time and stands still while the app is paused (OnApplicationPause). While a
// full-screen advert is on screen it takes all input: widgets below get no pointer events and the game's
// Input functions see no touches.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/device/Network.h"
#include "platform/scene/Action.h"
#include "platform/scene/Object.h"
#include "platform/services/AdServiceOptions.h"

namespace lb {

class Button;
class GameObject;
class Label;
class Sprite;

/// The advert units Init takes.
namespace AdUnits {
inline constexpr const char* RewardedVideo = "rewardedvideo";
inline constexpr const char* Interstitial = "interstitial";
inline constexpr const char* Offerwall = "offerwall";
inline constexpr const char* Banner = "banner";
}  // namespace AdUnits

struct AdError {
    enum Code {
        NoFill = 1,          // the fill rule refused the request
        NoNetwork = 2,       // the network was not reachable
        NotInitialised = 3,  // Init has not succeeded for this kind of advert
        NotReady = 4,        // nothing loaded to show
        AdvertOnScreen = 5,  // a full-screen advert is already showing
    };
    int code = 0;
    std::string description;

    /// "AdError 1: no advert to show".
    std::string ToString() const;
};

struct AdPlacement {
    std::string name;
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

enum class AdBannerSize { Banner, Large, Rectangle, Smart };
enum class AdBannerPosition { Top, Bottom };

class AdService final : public EngineSystem {
public:
    /// Canvases of the full-screen advert and of the banner draw above everything else.
    static constexpr int kPanelSortingOrder = 32000;
    static constexpr int kBannerSortingOrder = 31000;
    /// Names of the root objects, for replays and tests (@AdvertPanel/Close, @AdvertBanner/Banner).
    static constexpr const char* kPanelName = "AdvertPanel";
    static constexpr const char* kBannerName = "AdvertBanner";

    explicit AdService(Engine& engine);
    ~AdService() override;

    void SetOptions(AdServiceOptions options) { options_ = std::move(options); }
    const AdServiceOptions& options() const { return options_; }

    /// The form the application key must have: 8 lower-case hexadecimal digits.
    static bool IsValidAppKey(std::string_view key);

    // Start-up.

    /// Logs what the service would rely on: its settings, the network, whether it is initialised (and for
    /// which units, and whether the key has the right form), and how many listeners each kind of advert has.
    void ValidateIntegration();
    /// Starts the service for the listed units (AdUnits). A key of the wrong form is logged as an error and
    /// nothing is initialised; unknown unit names are logged and skipped. A later call adds units; the
    /// time of the first successful call stays the start of the "after" rules.
    void Init(std::string_view appKey, const std::vector<std::string>& units);
    bool IsInitialised() const { return initialised_; }
    /// With tracking on, the service logs the network's reachability changes.
    void ShouldTrackNetworkState(bool track);
    bool IsTrackingNetworkState() const { return trackNetwork_; }
    /// The app's pause state; the countdown of a shown advert stands still while paused.
    void OnApplicationPause(bool paused);
    /// The tracking switch: whether the network may personalise adverts from what it knows of the player
    /// (the player's consent). Off until the game sets it; the stand-in logs it and fills alike either way.
    void SetAdTracking(bool allowed);
    bool IsAdTrackingAllowed() const { return adTracking_; }

    /// Requests asked for so far by kind (availability queries and loads, filled or not), for tests: a load
    /// asked for while one is loading or loaded is not a request.
    struct RequestCounts {
        int rewarded = 0, interstitial = 0, banner = 0;
        int total() const { return rewarded + interstitial + banner; }
    };
    const RequestCounts& requestsAsked() const { return asked_; }

    // Rewarded video.

    /// One request to the fill rule; the answer stands until the next query or show.
    bool IsRewardedVideoAvailable();
    /// Shows a rewarded video when the last query said yes; otherwise show failed.
    void ShowRewardedVideo(const std::string& placementName);

    // Interstitial.

    bool IsInterstitialReady() const { return interstitial_.state == LoadState::Ready; }
    /// One request to the fill rule, answered after the load time. Does nothing (but log) while one is
    /// loading or ready.
    void LoadInterstitial();
    /// Shows the ready interstitial; otherwise show failed.
    void ShowInterstitial();

    // Banner.

    /// One request to the fill rule, answered after the load time. Does nothing (but log) while a banner is
    /// loading or loaded.
    void LoadBanner(AdBannerSize size, AdBannerPosition position, const std::string& placementName);
    /// Shows a loaded banner (and a banner loaded later).
    void DisplayBanner();
    /// Hides the banner, also one loaded later, until DisplayBanner.
    void HideBanner();
    bool IsBannerLoaded() const { return banner_.state == LoadState::Ready; }
    bool IsBannerShown() const;

    /// A full-screen advert is on screen.
    bool IsShowing() const { return showing_ != Showing::None; }
    /// Game seconds left on the shown advert's countdown (0 when none).
    float countdown() const { return remaining_; }

    // Events, delivered in a later frame.

    Event<> onRewardedVideoAdOpened;
    Event<> onRewardedVideoAdStarted;
    Event<> onRewardedVideoAdEnded;
    Event<const AdPlacement&> onRewardedVideoAdRewarded;
    Event<> onRewardedVideoAdClosed;
    Event<const AdError&> onRewardedVideoAdShowFailed;

    Event<> onInterstitialAdReady;
    Event<const AdError&> onInterstitialAdLoadFailed;
    Event<> onInterstitialAdOpened;
    Event<> onInterstitialAdShowSucceeded;
    Event<const AdError&> onInterstitialAdShowFailed;
    Event<> onInterstitialAdClosed;

    Event<> onBannerAdLoaded;
    Event<const AdError&> onBannerAdLoadFailed;
    Event<> onBannerAdClicked;

    /// Delivers the events of earlier frames, then moves the countdown and the loads on.
    void OnInput() override;

private:
    enum class Kind { Rewarded, Interstitial, Banner };
    enum class Showing { None, Rewarded, Interstitial };
    enum class LoadState { None, Loading, Ready };
    struct Load {
        LoadState state = LoadState::None;
        double due = 0;
        bool fills = false;
        AdError error;
    };
    struct Queued {
        std::int64_t frame;
        std::function<void()> deliver;
    };

    /// Counts a request of `kind` and judges it; false with the reason in `error` when it is not filled.
    bool Request(Kind kind, AdError* error);
    void Enqueue(std::function<void()> deliver);
    template <class... Args, class... Values>
    void Raise(Event<Args...>& event, Values... values) {
        Enqueue([&event, values...] { event.Invoke(values...); });
    }
    void Tick(float delta);
    void OpenPanel(Showing kind);
    void OnCloseClicked();
    void ShowBannerObject();
    void OnBannerClicked();
    void UpdatePanelTexts();
    Sprite* RoundedSprite();
    double SecondsSinceInit() const;

    Engine& engine_;
    AdServiceOptions options_;
    bool initialised_ = false;
    double initTime_ = 0;
    std::set<std::string, std::less<>> units_;
    bool trackNetwork_ = false;
    bool adTracking_ = false;
    RequestCounts asked_;
    Action<NetworkReachability> networkListener_;
    bool paused_ = false;
    int requests_[3] = {};

    bool rewardedAvailable_ = false;
    Load interstitial_;
    Load banner_;
    AdBannerSize bannerSize_ = AdBannerSize::Banner;
    AdBannerPosition bannerPosition_ = AdBannerPosition::Bottom;
    std::string bannerPlacement_;
    bool bannerHidden_ = false;
    Ref<GameObject> bannerObject_;

    Showing showing_ = Showing::None;
    float remaining_ = 0;
    bool countdownDone_ = false;
    AdPlacement placement_;
    Ref<GameObject> panel_;
    Ref<Label> countdownLabel_;
    Ref<Label> hintLabel_;
    Ref<Button> closeButton_;
    /// Fingers that went down while a full-screen advert was on screen; the game never sees them.
    std::set<int> capturedFingers_;

    std::vector<Queued> queue_;
    std::unique_ptr<Sprite> rounded_;
};

}  // namespace lb
