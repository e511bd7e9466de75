// The real start-up scene with the test level in every slot of every mode, run in this process.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/DirectStart.h"
#include "app/Game.h"
#include "core/DataGame.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "levels/test/TestLevel.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdService.h"
#include "platform/services/AdServiceOptions.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "services/AdsConsent.h"
#include "support/TestSupport.h"
#include "ui/PopupManager.h"
#include "ui/ScreenGame.h"
#include "ui/ScreenManager.h"

namespace lb::test {

/// The folder of the test level and its catalogue, laid over the shipped content.
inline std::string TestContentOverlay() {
    return LB_TEST_CONTENT_OVERLAY;
}

/// "Canvas/ScreenGame/TopBar": the names from the root down, as replays name objects.
inline std::string PathOf(const GameObject* g) {
    std::string path = g->name();
    for (const GameObject* p = g->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

/// Stand-in adverts of one second, so tests wait less.
inline AdServiceOptions ShortAdverts() {
    AdServiceOptions ads;
    ads.advertSeconds = 1;
    return ads;
}

class StartupSceneTest : public ::testing::Test {
protected:
    void Boot(AdServiceOptions ads = ShortAdverts(), std::string packagedDir = LB_TEST_PACKAGED_DIR) {
        if (answeredAdsQuestion_) AnswerAdsQuestion(data_.str());
        GameOptions options;
        options.dataDir = data_.str();
        options.contentDir = ContentDir();
        options.packagedDir = std::move(packagedDir);
        options.overlayDir = overlay_;
        options.ads = ads;
        options.cheats = cheats_;
        options.width = size_.first;
        options.height = size_.second;
        game_ = std::make_unique<Game>(options);
        ASSERT_TRUE(game_->Boot());
        Run(0.1f);
    }
    void Restart() {
        game_.reset();
        Boot();
    }
    /// Frames of 1/60 s for `seconds` of game time.
    void Run(float seconds) { game_->Run(seconds); }
    /// A click on a button as the UI would deliver it: nothing while it is not interactable or not shown.
    static bool Click(const Ref<Button>& button) {
        if (!button || !button->interactable || !button->gameObject()->activeInHierarchy()) return false;
        button->onClick.Invoke();
        return true;
    }
    void Play(GameMode mode, int level) { ASSERT_TRUE(StartLevelDirectly({mode, level})); }

    nlohmann::json State() const { return game_->DumpState(); }
    static LevelManager& Flow() { return *LevelManager::Instance(); }
    static DataGame& Progress() { return *DataManager::Instance()->GetData<DataGame>(); }
    static ScreenGame& Screen() { return *ScreenManager::Instance()->GetScreen<ScreenGame>(); }
    template <class T>
    static T* Popup() {
        return PopupManager::Instance()->GetPopup<T>();
    }
    template <class T>
    static bool IsOpen() {
        T* p = Popup<T>();
        return p && p->gameObject()->activeInHierarchy();
    }
    Engine& engine() { return game_->engine(); }

    TestLevel* Live() { return dynamic_cast<TestLevel*>(Flow().levelItem.Get()); }
    bool LiveShown() { return Live() && Live()->gameObject()->activeInHierarchy(); }
    /// How many analytics events of that name this run has logged.
    int Events(const std::string& name) {
        int n = 0;
        for (const auto& e : engine().analytics().Recorded()) n += e.name == name;
        return n;
    }
    /// Through the test level's win button: the win sequence, then the verdict when the pulse ends.
    void WinByButton() {
        ASSERT_TRUE(Live());
        ASSERT_TRUE(Click(Live()->btnWin));
        Run(1.1f);  // the done mark's pulse
        ASSERT_TRUE(Flow().isWin);
    }
    /// Waits out a shown rewarded advert and closes it.
    void WatchAdvert() {
        Run(1.2f);
        ASSERT_TRUE(engine().ads().IsShowing());
        GameObject* close = engine().scene().Find("AdvertPanel/Close");
        ASSERT_TRUE(close);
        ASSERT_TRUE(Click(close->GetComponent<Button>()));
        Run(0.2f);
    }

    /// A player past the first start's advert question ("no" to personalised adverts), unless the folder
    /// holds an answer already.
    static void AnswerAdsQuestion(const std::string& dataDir) {
        PrefStore prefs(dataDir);
        if (!prefs.HasKey(AdsConsent::PREF_ADS_PERSONALISED))
            prefs.SetInt(AdsConsent::PREF_ADS_PERSONALISED, 0);
    }

    TempDir data_;
    /// The next Boot finds the advert question answered (see AnswerAdsQuestion); false: a first start.
    bool answeredAdsQuestion_ = true;
    /// Laid over the content at the next Boot: the test level in every slot; empty plays the shipped levels.
    std::string overlay_ = TestContentOverlay();
    /// The next Boot is a designer run (--cheats).
    bool cheats_ = false;
    /// The screen of the next Boot, in pixels.
    std::pair<int, int> size_{540, 960};
    std::unique_ptr<Game> game_;
};

}  // namespace lb::test
