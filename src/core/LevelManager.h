// LevelManager: runs one level at a time: its live copy, the reveal behind the game screen's cover, the
// verdict, the first-pass reward, the result popup, the play-seconds count and the rewarded-advert purposes.
#pragma once

#include <string>

#include "core/GameMode.h"
#include "foundation/Singleton.h"
#include "services/AdType.h"

namespace lb {

class BundledObjectLoader;
class Camera;
class Canvas;
class LevelConfig;
class LevelItem;
class RectTransform;
class Transform;

class LevelManager : public Singleton<LevelManager> {
public:
    LB_OBJECT(LevelManager, Singleton<LevelManager>)
    static void Reflect(FieldsOf<LevelManager>& f);

    static constexpr float kResultDelay = 1.5f;

    /// The level catalogue (content).
    Ref<LevelConfig> levelConfig;
    GameMode gameMode = GameMode::main;
    /// The camera that draws the user interface; every level's own canvas gets it.
    Ref<Camera> uiCam;
    /// Used only by IOnInit.
    Ref<BundledObjectLoader> loader;
    /// The live copy; empty between levels.
    Ref<LevelItem> levelItem;
    /// The template of levelItem, owned by the catalogue or the loader.
    Ref<LevelItem> currentLevelPf;
    bool isWin = false;
    /// The first verdict on a live copy was given; later ones do nothing.
    bool isShowResult = false;
    /// Where a level built from widgets is placed, inside the main canvas.
    Ref<Transform> tfUiGame;
    /// The main canvas.
    Ref<Canvas> canvas;
    /// The area between the game screen's bars: where the dragged items of a level built from widgets stay,
    /// unless the level sets its own.
    Ref<RectTransform> playArea;
    int currentLevel = 0;
    /// The purpose of the last rewarded-advert request; kept after the reward.
    AdType currentAdsKey = AdType::None;
    /// From a level start until the game screen is left.
    bool isInGame = false;
    TaskHandle countTask;
    int playSeconds = 0;

    /// Whether the catalogue has a template for this level of the mode, that is whether LoadLevel can play
    /// it. Logs nothing.
    bool CanLoadLevel(GameMode mode, int level) const;
    /// A live copy exists (from its load until it is cleared).
    bool HasLiveLevel() const { return bool(levelItem); }

    void LoadLevel(int level);
    void ClearLevel();
    void OnLoadLevel();
    void ShowLevel();
    void HideLevel();
    /// A restart: a fresh copy, shown at once (or at the end of a cover fade still running).
    void ReloadLevel();
    void OnBackGame();
    void SetMode(GameMode mode);
    /// The verdicts on the live copy. Levels give theirs through LevelItem, which ties each to its copy.
    void OnWin();
    void OnLose();
    void CountTimePlayPerLevel();
    void StopCountTask();
    /// True when an advert is being shown; otherwise the "ad_not_yet" notice is.
    bool OnShowRewardedAds(const std::string& adValue, AdType adType);
    void OnShowRewardedAdsComplete();
    void I_ShowInterstitial();
    /// The bundle path: cover, wait for the loader, then play what it loaded.
    Coroutine IOnInit();

private:
    Coroutine IShowPopupResult();
    Coroutine I_Count();
};

}  // namespace lb
