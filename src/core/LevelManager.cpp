// The level flow.
#include "core/LevelManager.h"

#include "core/BundledObjectLoader.h"
#include "core/LevelConfig.h"
#include "core/LevelItem.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace lb {

void LevelManager::Reflect(FieldsOf<LevelManager>& f) {
    f.Field("levelConfig", &LevelManager::levelConfig)
        .Field("gameMode", &LevelManager::gameMode)
        .Field("uiCam", &LevelManager::uiCam)
        .Field("loader", &LevelManager::loader)
        .Field("tfUiGame", &LevelManager::tfUiGame)
        .Field("canvas", &LevelManager::canvas);
}

void LevelManager::LoadLevel(int) {}
void LevelManager::ClearLevel() {}
void LevelManager::OnLoadLevel() {}
void LevelManager::ShowLevel() {}
void LevelManager::HideLevel() {}
void LevelManager::ReloadLevel() {}
void LevelManager::OnBackGame() {}
void LevelManager::SetMode(GameMode mode) { gameMode = mode; }
void LevelManager::OnWin() {}
void LevelManager::OnLose() {}
void LevelManager::CountTimePlayPerLevel() {}
void LevelManager::StopCountTask() {}
bool LevelManager::OnShowRewardedAds(const std::string&, AdType) { return false; }
void LevelManager::OnShowRewardedAdsComplete() {}
void LevelManager::I_ShowInterstitial() {}
Coroutine LevelManager::IOnInit() { co_return; }
Coroutine LevelManager::IShowPopupResult() { co_return; }
Coroutine LevelManager::I_Count() { co_return; }

}  // namespace lb
