// The level grid.
#include "ui/ScreenSelectLevel.h"

#include "core/DataGame.h"
#include "core/LevelManager.h"
#include "foundation/LocalisationKeys.h"
#include "foundation/LocalisationSystem.h"
#include "foundation/PoolController.h"
#include "platform/render/Sprite.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AnalyticsEvent.h"
#include "services/AnalyticsManager.h"
#include "ui/ScreenManager.h"
#include "ui/SelectLevelItem.h"

namespace lb {

// Shows one button per level of the current mode and rebuilds them at each showing. OnShow reads
// the mode from the LevelManager, UpdateUi sets the title and picture for it, and SpawnAllLevel
// takes buttons from the pool and sets their state from the saved progress. The buttons handle
// their own clicks; this screen handles the way back through the ScreenManager's stack.
void ScreenSelectLevel::Reflect(FieldsOf<ScreenSelectLevel>& f) {
    f.Field("selectLevelItemPf", &ScreenSelectLevel::selectLevelItemPf)
        .Field("tmpMode", &ScreenSelectLevel::tmpMode)
        .Field("btnBack", &ScreenSelectLevel::btnBack)
        .Field("itemTf", &ScreenSelectLevel::itemTf)
        .Field("spriteMainMode", &ScreenSelectLevel::spriteMainMode)
        .Field("spriteSaveGirlMode", &ScreenSelectLevel::spriteSaveGirlMode)
        .Field("spriteEraseMode", &ScreenSelectLevel::spriteEraseMode)
        .Field("imgMode", &ScreenSelectLevel::imgMode);
}

void ScreenSelectLevel::OnInit() {
    if (btnBack) btnBack->onClick.Add(Action<>(this, &ScreenSelectLevel::OnBtnBackClick));
}

void ScreenSelectLevel::OnShow() {
    ScreenBase::OnShow();
    // The mode must be read before the two calls below, which both depend on it. Without a
    // LevelManager the mode of the last showing stays.
    if (LevelManager* levels = LevelManager::Instance()) mode = levels->gameMode;
    UpdateUi();
    SpawnAllLevel();
}

void ScreenSelectLevel::UpdateUi() {
    const char* key = nullptr;
    Sprite* picture = nullptr;
    switch (mode) {
        case GameMode::main:
            key = LocalisationKeys::main_campain;
            picture = spriteMainMode.Get();
            break;
        case GameMode::save:
            key = LocalisationKeys::save_them_all;
            picture = spriteSaveGirlMode.Get();
            break;
        case GameMode::erase:
            key = LocalisationKeys::color_erase;
            picture = spriteEraseMode.Get();
            break;
        // An unlisted mode leaves the title and picture as they were.
        default:
            return;
    }
    LocalisationSystem* localisation = LocalisationSystem::Instance();
    if (tmpMode && localisation) tmpMode->SetText(localisation->GetLocalisedValue(key));
    if (imgMode) imgMode->sprite = picture;
}

void ScreenSelectLevel::SpawnAllLevel() {
    PoolController* pools = PoolController::Instance();
    // The list is the record of which buttons are out of the pool, so they go back before it is
    // cleared.
    for (auto& item : selectLevelItemList)
        if (item && pools) pools->DespawnObject(item->gameObject());
    selectLevelItemList.clear();

    DataGame* data = DataGame::Current();
    if (!data) return;
    const int count = mode == GameMode::erase  ? data->maxEraseLevel
                      : mode == GameMode::save ? data->maxSgLevel
                                               : data->maxMainLevel;
    const int highest = data->GetHighestLevel(mode);
    if (count <= 0 || !selectLevelItemPf || !pools) return;

    const LevelManager* flow = LevelManager::Instance();
    const GameObject* original = selectLevelItemPf->gameObject();
    GameObject* parent = itemTf ? itemTf->gameObject() : gameObject();
    for (int i = 1; i <= count; ++i) {
        GameObject* button = pools->SpawnObject(original);
        SelectLevelItem* item = button ? button->GetComponent<SelectLevelItem>() : nullptr;
        if (!item) continue;
        button->SetActive(true);
        button->SetName("Level" + std::to_string(i));  // "@…/Content/Level3" for replays
        button->SetParent(parent, false);
        button->transform()->SetLocalScale(Vec3::One());
        button->transform()->SetLocalPosition(Vec3{});
        // OnInit comes first because SetLock prints the level number that it stores.
        item->OnInit(i, this, mode);
        // With highest = 4, levels 1 to 4 are passed, level 5 is open as the current one, and 6
        // onwards are locked.
        item->SetLock(i > highest + 1);
        item->SetPass(i < highest + 1);
        // Last of the three, since it overrides the face and the click state set above. Without a
        // LevelManager, every button shows as unavailable.
        item->SetAvailable(flow && flow->CanLoadLevel(mode, i));
        selectLevelItemList.emplace_back(item);
    }
}

void ScreenSelectLevel::OnBtnBackClick() {
    OnHide();
    // Shows the screen that was pushed before this one opened; with an empty stack nothing is
    // shown.
    if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowBackScreen();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogEventClickFeatureInGame(AnalyticsFeature::BackToHome(mode));
}

}  // namespace lb
