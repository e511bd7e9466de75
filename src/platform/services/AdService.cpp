// The stand-in ad-mediation service: fill rules, loads, the shown advert's countdown, and the event queue.
#include "platform/services/AdService.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/device/Network.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdvertViews.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace lb {
namespace {

// Simulates adverts with timers and scene objects. After Init(), each kind of advert is asked for
// through Request(), which checks the unit, the network and the fill rule. Interstitial and banner
// loads store that outcome with a due time, and Tick() reports it later. OnInput() drives the
// frame: it delivers callbacks queued in earlier frames, runs Tick(), then decides whether the
// game gets input. Rewarded videos and interstitials share one panel and its countdown, while the
// banner keeps separate state.
constexpr const char* kLog = "Ad service (stand-in): ";

std::string Join(const std::set<std::string, std::less<>>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

std::string AdError::ToString() const {
    return Concat("AdError ", code, ": ", description);
}

// Binds the network listener without attaching it. ShouldTrackNetworkState() adds and removes this
// one stored action.
AdService::AdService(Engine& engine) : engine_(engine) {
    networkListener_ = Action<NetworkReachability>::Bind(
        nullptr, [](NetworkReachability r) { Log::Info(kLog, "network now ", NetworkReachabilityName(r)); });
}

// Removes the listener whatever trackNetwork_ says, so the engine's network keeps no listener of a
// service that is gone.
AdService::~AdService() {
    engine_.network().onReachabilityChanged.Remove(networkListener_);
}

// Tests the form only. Capitals fail, so "ABCDEF12" is refused although it is valid hexadecimal.
bool AdService::IsValidAppKey(std::string_view key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Has a meaning only once Init() has set initTime_, which is why Request() checks initialised_
// before calling it.
double AdService::SecondsSinceInit() const {
    return engine_.clock().Time() - initTime_;
}

// The frame stamp makes OnInput() hold the callback back until a later frame, so it does not run
// inside the call that queued it.
void AdService::Enqueue(std::function<void()> deliver) {
    queue_.push_back({engine_.clock().FrameCount(), std::move(deliver)});
}

// Start-up.

void AdService::ValidateIntegration() {
    Log::Info(kLog, "integration check");
    Log::Info(kLog, "  fill rules ", options_.fill.ToString(), "; adverts run ", options_.advertSeconds,
              " s, loads take ", options_.loadSeconds, " s");
    Log::Info(kLog, "  network ", NetworkReachabilityName(engine_.network().reachability()), ", tracking ",
              trackNetwork_ ? "on" : "off");
    Log::Info(kLog, "  personalised adverts ", adTracking_ ? "allowed" : "not allowed");
    if (initialised_)
        Log::Info(kLog, "  initialised for ", Join(units_), "; the application key has the expected form");
    else
        Log::Info(kLog, "  not initialised yet");
    // Events nobody listens to are left out: counts of 1, 0 and 2 for opened, started and ended
    // give "opened (1), ended (2)".
    auto listened = [](std::initializer_list<std::pair<const char*, std::size_t>> events) {
        std::string out;
        for (const auto& [name, count] : events)
            if (count) out += Concat(out.empty() ? "" : ", ", name, " (", count, ")");
        return out.empty() ? std::string("none") : out;
    };
    Log::Info(kLog, "  rewarded video listeners: ",
              listened({{"opened", onRewardedVideoAdOpened.Count()},
                        {"started", onRewardedVideoAdStarted.Count()},
                        {"ended", onRewardedVideoAdEnded.Count()},
                        {"rewarded", onRewardedVideoAdRewarded.Count()},
                        {"closed", onRewardedVideoAdClosed.Count()},
                        {"show failed", onRewardedVideoAdShowFailed.Count()}}));
    Log::Info(kLog, "  interstitial listeners: ",
              listened({{"ready", onInterstitialAdReady.Count()},
                        {"load failed", onInterstitialAdLoadFailed.Count()},
                        {"opened", onInterstitialAdOpened.Count()},
                        {"show succeeded", onInterstitialAdShowSucceeded.Count()},
                        {"show failed", onInterstitialAdShowFailed.Count()},
                        {"closed", onInterstitialAdClosed.Count()}}));
    Log::Info(kLog, "  banner listeners: ",
              listened({{"loaded", onBannerAdLoaded.Count()},
                        {"load failed", onBannerAdLoadFailed.Count()},
                        {"clicked", onBannerAdClicked.Count()}}));
}

void AdService::Init(std::string_view appKey, const std::vector<std::string>& units) {
    // A refused key returns before units_ or initialised_ is touched.
    if (!IsValidAppKey(appKey)) {
        // The key itself is not written out: logs leave the device.
        Log::Error(kLog, "the application key must be 8 lower-case hexadecimal digits, and the one given (",
                   appKey.size(), " characters) is not; adverts stay off");
        return;
    }
    std::vector<std::string> added;
    for (const std::string& unit : units) {
        if (unit != AdUnits::RewardedVideo && unit != AdUnits::Interstitial && unit != AdUnits::Offerwall &&
            unit != AdUnits::Banner) {
            Log::Error(kLog, "unknown advert unit \"", unit, "\" skipped");
            continue;
        }
        // insert reports false for a unit already held, so `added` lists just the units new in
        // this call and duplicates are ignored.
        if (units_.insert(unit).second) added.push_back(unit);
    }
    // The start time is set once. A later Init() can add units, but the seconds handed to the fill
    // rules still count from the first one. Being initialised does not open every unit, as
    // Request() also looks the unit up in units_.
    if (!initialised_) {
        initialised_ = true;
        initTime_ = engine_.clock().Time();
        Log::Info(kLog, "initialised for ", Join(units_), "; fill ", options_.fill.ToString());
    } else {
        Log::Info(kLog, "already initialised", added.empty() ? "" : "; more units added");
    }
}

void AdService::ShouldTrackNetworkState(bool track) {
    // Without this test, a repeated call with true would add the listener a second time.
    if (track == trackNetwork_) return;
    trackNetwork_ = track;
    auto& changed = engine_.network().onReachabilityChanged;
    if (track)
        changed.Add(networkListener_);
    else
        changed.Remove(networkListener_);
}

void AdService::SetAdTracking(bool allowed) {
    if (allowed == adTracking_) return;
    adTracking_ = allowed;
    Log::Info(kLog, "personalised adverts now ", allowed ? "allowed" : "not allowed");
}

// The texts are refreshed here because Tick() returns before its own refresh while paused, so
// "Paused" would otherwise not appear.
void AdService::OnApplicationPause(bool paused) {
    paused_ = paused;
    UpdatePanelTexts();
}

// Decides whether an advert can be had, filling `error` on refusal if it is not null. The checks
// run in a fixed order, so the first one that fails gives the reported code.
bool AdService::Request(Kind kind, AdError* error) {
    auto refuse = [error](int code, const char* description) {
        if (error) *error = {code, description};
        return false;
    };
    int& asked = kind == Kind::Rewarded       ? asked_.rewarded
                 : kind == Kind::Interstitial ? asked_.interstitial
                                              : asked_.banner;
    // Counts every ask, even those refused below, while requests_ counts only those that reach the
    // fill rule. If the first of three asks is made offline, asked_ ends at 3 and the rule has
    // seen requests 1 and 2.
    ++asked;
    const char* unit = kind == Kind::Rewarded       ? AdUnits::RewardedVideo
                       : kind == Kind::Interstitial ? AdUnits::Interstitial
                                                    : AdUnits::Banner;
    if (!initialised_ || !units_.contains(unit))
        return refuse(AdError::NotInitialised, "the advert service is not initialised for this advert unit");
    if (!engine_.network().IsReachable()) return refuse(AdError::NoNetwork, "no network connection");
    // Applies to rewarded videos alone: an interstitial or banner may load while another advert is
    // on screen.
    if (kind == Kind::Rewarded && IsShowing())
        return refuse(AdError::AdvertOnScreen, "an advert is already on screen");
    const int request = ++requests_[int(kind)];
    const AdFillRule& rule = kind == Kind::Rewarded       ? options_.fill.rewarded
                             : kind == Kind::Interstitial ? options_.fill.interstitial
                                                          : options_.fill.banner;
    if (!rule.Fills(request, SecondsSinceInit())) return refuse(AdError::NoFill, "no advert to show");
    return true;
}

// Rewarded video.

bool AdService::IsRewardedVideoAvailable() {
    // Not a plain query. A call that reaches the fill rule uses up a request number, and each call
    // replaces the previous answer, so polling it changes which requests are filled.
    rewardedAvailable_ = Request(Kind::Rewarded, nullptr);
    return rewardedAvailable_;
}

void AdService::ShowRewardedVideo(const std::string& placementName) {
    // Tested before availability, so a refusal here leaves rewardedAvailable_ as it was.
    if (IsShowing()) {
        Raise(onRewardedVideoAdShowFailed,
              AdError{AdError::AdvertOnScreen, "an advert is already on screen"});
        return;
    }
    if (!rewardedAvailable_) {
        Raise(onRewardedVideoAdShowFailed, AdError{AdError::NotReady, "no rewarded video is available"});
        return;
    }
    // One positive answer pays for one show; IsRewardedVideoAvailable() must be asked again before
    // the next.
    rewardedAvailable_ = false;
    placement_ = AdPlacement{placementName};
    OpenPanel(Showing::Rewarded);
    Raise(onRewardedVideoAdOpened);
    Raise(onRewardedVideoAdStarted);
}

// Interstitial.

void AdService::LoadInterstitial() {
    // The state returns to None when a load fails or the interstitial is shown, and only then is a
    // new load accepted.
    if (interstitial_.state != LoadState::None) {
        Log::Info(kLog, "an interstitial is already ",
                  interstitial_.state == LoadState::Ready ? "ready" : "loading");
        return;
    }
    AdError error;
    // The outcome is fixed now, and Tick() announces it at the due time. At time 10 with loads of
    // 2 seconds, even a refusal for lack of network is reported at about 12, and a connection lost
    // in between changes nothing.
    const bool fills = Request(Kind::Interstitial, &error);
    interstitial_ = {LoadState::Loading, engine_.clock().Time() + options_.loadSeconds, fills, error};
}

void AdService::ShowInterstitial() {
    if (IsShowing()) {
        Raise(onInterstitialAdShowFailed, AdError{AdError::AdvertOnScreen, "an advert is already on screen"});
        return;
    }
    if (interstitial_.state != LoadState::Ready) {
        Raise(onInterstitialAdShowFailed, AdError{AdError::NotReady, "no interstitial is ready"});
        return;
    }
    // Emptying the slot lets the next interstitial load while this one is on screen.
    interstitial_ = {};
    // Interstitials carry no placement, and OpenPanel() would otherwise show the name left by an
    // earlier rewarded video.
    placement_ = {};
    OpenPanel(Showing::Interstitial);
    Raise(onInterstitialAdOpened);
    Raise(onInterstitialAdShowSucceeded);
}

// Banner.

void AdService::LoadBanner(AdBannerSize size, AdBannerPosition position, const std::string& placementName) {
    // While a banner is loading or loaded, a further call changes neither its size, its position
    // nor its placement.
    if (banner_.state != LoadState::None) {
        Log::Info(kLog, "a banner is already ", banner_.state == LoadState::Ready ? "loaded" : "loading");
        return;
    }
    AdError error;
    const bool fills = Request(Kind::Banner, &error);
    banner_ = {LoadState::Loading, engine_.clock().Time() + options_.loadSeconds, fills, error};
    bannerSize_ = size;
    bannerPosition_ = position;
    bannerPlacement_ = placementName;
}

// May be called before the banner exists: the flag is remembered and ShowBannerObject() applies
// it. The same holds for HideBanner().
void AdService::DisplayBanner() {
    bannerHidden_ = false;
    if (GameObject* g = bannerObject_.Get()) g->SetActive(true);
}

void AdService::HideBanner() {
    bannerHidden_ = true;
    if (GameObject* g = bannerObject_.Get()) g->SetActive(false);
}

bool AdService::IsBannerShown() const {
    const GameObject* g = bannerObject_.Get();
    return g && g->activeSelf() && !g->IsDestroyed();
}

// Reuses the banner object if it still exists and otherwise builds one, in both cases honouring a
// HideBanner() made during loading.
void AdService::ShowBannerObject() {
    if (GameObject* g = bannerObject_.Get()) {
        g->SetActive(!bannerHidden_);
        return;
    }
    AdvertBannerView view = BuildAdvertBanner(kBannerName, kBannerSortingOrder, bannerSize_, bannerPosition_,
                                              bannerPlacement_, RoundedSprite());
    view.banner->onClick.Add(Action<>::Bind(view.banner, [this] { OnBannerClicked(); }));
    view.root->SetActive(!bannerHidden_);
    // view.root is moved from here, so the lines after it must use the returned pointer.
    GameObject* root = engine_.scene().AddRoot(std::move(view.root));
    engine_.scene().DontDestroyOnLoad(root);
    bannerObject_ = root;
}

void AdService::OnBannerClicked() {
    Log::Info(kLog, "banner clicked (", bannerPlacement_, ")");
    Raise(onBannerAdClicked);
}

// The shown advert.

Sprite* AdService::RoundedSprite() {
    // Made on first use and then shared by the banner and the panels. rounded_ keeps ownership and
    // the views get a bare pointer.
    if (!rounded_) rounded_ = MakeRoundedSprite();
    return rounded_.get();
}

// Callers must have checked IsShowing() and set placement_ first, since the panel and the log line
// read the placement.
void AdService::OpenPanel(Showing kind) {
    showing_ = kind;
    remaining_ = options_.advertSeconds;
    countdownDone_ = false;
    const bool rewarded = kind == Showing::Rewarded;
    AdvertPanelView view =
        BuildAdvertPanel(kPanelName, kPanelSortingOrder, rewarded ? "Rewarded video" : "Interstitial",
                         placement_.name, RoundedSprite());
    view.close->onClick.Add(Action<>::Bind(view.close, [this] { OnCloseClicked(); }));
    // A rewarded video can be closed at any time, at the cost of the reward. An interstitial's
    // button stays locked until Tick() ends the countdown.
    view.close->interactable = rewarded;
    countdownLabel_ = view.countdown;
    hintLabel_ = view.hint;
    closeButton_ = view.close;
    GameObject* root = engine_.scene().AddRoot(std::move(view.root));
    engine_.scene().DontDestroyOnLoad(root);
    panel_ = root;
    // Must follow the assignments above, because it reads showing_, remaining_ and the label
    // handles.
    UpdatePanelTexts();
    Log::Info(kLog, rewarded ? "rewarded video shown" : "interstitial shown",
              placement_.name.empty() ? "" : " for placement ", placement_.name);
}

void AdService::UpdatePanelTexts() {
    if (!IsShowing()) return;
    const bool rewarded = showing_ == Showing::Rewarded;
    // Rounds up, so 4.2 seconds left reads 5. Taking off the epsilon first stops a value a hair
    // above 4, left by float subtraction, from reading 5 as well.
    if (Label* countdown = countdownLabel_.Get())
        countdown->SetText(countdownDone_ ? std::string("Done")
                                          : std::to_string(int(std::ceil(remaining_ - kTimeEpsilon))));
    if (Label* hint = hintLabel_.Get()) {
        if (paused_ && !countdownDone_)
            hint->SetText("Paused");
        else if (rewarded)
            hint->SetText(countdownDone_ ? "Reward earned: close the advert to collect it"
                                         : "Watch to the end for the reward");
        else
            hint->SetText(countdownDone_ ? "You can close the advert now"
                                         : "You can close the advert in a moment");
    }
}

void AdService::OnCloseClicked() {
    // Enforces the interstitial's wait here too, independently of the button's interactable flag.
    if (!IsShowing() || (showing_ == Showing::Interstitial && !countdownDone_)) return;
    // Read before showing_ is cleared, since the log line and the choice of event below still
    // depend on the kind.
    const bool rewarded = showing_ == Showing::Rewarded;
    showing_ = Showing::None;
    remaining_ = 0;
    if (GameObject* g = panel_.Get()) engine_.scene().Destroy(g);
    panel_ = nullptr;
    Log::Info(kLog, rewarded ? "rewarded video closed" : "interstitial closed");
    Raise(rewarded ? onRewardedVideoAdClosed : onInterstitialAdClosed);
}

// The frame.

void AdService::Tick(float delta) {
    const double now = engine_.clock().Time();
    // Finishes a load once it is due and does nothing in other states. The epsilon accepts a clock
    // a hair short of the due time, which would otherwise cost one more frame.
    auto complete = [&](Load& load, Event<>& ready, Event<const AdError&>& failed, bool banner) {
        if (load.state != LoadState::Loading || now + kTimeEpsilon < load.due) return;
        if (!load.fills) {
            // Copied first because the reset on the next line wipes load.error. That reset also
            // makes the slot free for another attempt.
            const AdError error = load.error;
            load = {};
            Raise(failed, error);
            return;
        }
        load.state = LoadState::Ready;
        // The banner object is in the scene before its loaded event is raised.
        if (banner) ShowBannerObject();
        Raise(ready);
    };
    complete(interstitial_, onInterstitialAdReady, onInterstitialAdLoadFailed, false);
    complete(banner_, onBannerAdLoaded, onBannerAdLoadFailed, true);

    if (IsShowing() && !panel_) {
        // The panel was destroyed from outside (the scene was cleared).
        showing_ = Showing::None;
        // Without the reset above, IsShowing() would stay true and each later show would be
        // refused.
        return;
    }
    // Placed after the loads, so a pause freezes the countdown but not the loading.
    if (!IsShowing() || paused_ || countdownDone_) return;
    // Clamped so that a long frame cannot go below zero: 0.3 seconds left and a delta of 0.5 give
    // 0.
    remaining_ = std::max(0.0f, remaining_ - delta);
    if (remaining_ <= kTimeEpsilon) {
        remaining_ = 0;
        // Makes the test above return on later frames, so the end of the countdown, and with it
        // the reward, happens once per panel.
        countdownDone_ = true;
        if (showing_ == Showing::Rewarded) {
            Raise(onRewardedVideoAdEnded);
            Raise(onRewardedVideoAdRewarded, placement_);
        } else if (Button* close = closeButton_.Get()) {
            close->interactable = true;
        }
    }
    UpdatePanelTexts();
}

void AdService::OnInput() {
    const std::int64_t frame = engine_.clock().FrameCount();
    // Entries are appended in frame order, so everything before the first one stamped with this
    // frame is older. With stamps 7, 7 and 8 at frame 8, two are delivered and the third waits.
    const auto due =
        std::find_if(queue_.begin(), queue_.end(), [frame](const Queued& q) { return q.frame >= frame; });
    if (due != queue_.begin()) {
        // The due entries leave the queue before any of them runs, because a callback may enqueue
        // more and would then alter the queue during the loop.
        std::vector<Queued> now(std::make_move_iterator(queue_.begin()), std::make_move_iterator(due));
        queue_.erase(queue_.begin(), due);
        for (const Queued& q : now) q.deliver();
    }

    // Runs after the callbacks, so loads and panels they started are already taken into account
    // this frame.
    Tick(engine_.clock().DeltaTime());

    // A full-screen advert takes every finger that touches it, until that finger lifts.
    InputSystem& input = engine_.input();
    std::set<int> down;
    for (const Touch& t : input.touches()) down.insert(t.fingerId);
    // Forgets lifted fingers before adding new ones. The finger that closes an advert therefore
    // stays captured after the panel has gone, and the game gets no input until it lifts, so the
    // closing touch cannot also press something underneath.
    std::erase_if(capturedFingers_, [&](int id) { return !down.contains(id); });
    if (IsShowing()) capturedFingers_.insert(down.begin(), down.end());
    input.HoldFromGame(IsShowing() || !capturedFingers_.empty());
}

}  // namespace lb
