// One level button.
#include "ui/SelectLevelItem.h"

#include <string>

#include "core/DataGame.h"
#include "platform/render/Sprite.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/ScreenGame.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenSelectLevel.h"

namespace lb {

namespace {
constexpr const char* kLockedLabel = "Lock";
}

void SelectLevelItem::Reflect(FieldsOf<SelectLevelItem>& f) {
    f.Field("tmpLevel", &SelectLevelItem::tmpLevel)
        .Field("btnLevel", &SelectLevelItem::btnLevel)
        .Field("imgBg", &SelectLevelItem::imgBg)
        .Field("imgIcon", &SelectLevelItem::imgIcon)
        .Field("spriteBgPass", &SelectLevelItem::spriteBgPass)
        .Field("spriteBgLock", &SelectLevelItem::spriteBgLock)
        .Field("spriteBgCurrent", &SelectLevelItem::spriteBgCurrent)
        .Field("spriteIconPass", &SelectLevelItem::spriteIconPass)
        .Field("spriteIconLock", &SelectLevelItem::spriteIconLock)
        .Field("spriteIconCurrent", &SelectLevelItem::spriteIconCurrent);
}

void SelectLevelItem::Awake() {
    if (btnLevel) btnLevel->onClick.Add(Action<>(this, &SelectLevelItem::OnBtnLevelClick));
}

void SelectLevelItem::OnInit(int newLevel, ScreenSelectLevel* screen, GameMode mode) {
    level = newLevel;
    screenSelectLevel = screen;
    gameMode = mode;
}

void SelectLevelItem::SetLock(bool isLock) {
    if (isLock) {
        if (tmpLevel) tmpLevel->SetText(kLockedLabel);
        if (imgBg) imgBg->sprite = spriteBgLock;
        if (imgIcon) imgIcon->sprite = spriteIconLock;
    } else {
        if (imgBg) imgBg->sprite = spriteBgCurrent;
        if (imgIcon) imgIcon->sprite = spriteIconCurrent;
        if (tmpLevel) tmpLevel->SetText(std::to_string(level));
    }
    if (btnLevel) btnLevel->interactable = !isLock;
}

void SelectLevelItem::SetPass(bool isPass) {
    if (!isPass) return;
    if (imgBg) imgBg->sprite = spriteBgPass;
    if (imgIcon) imgIcon->sprite = spriteIconPass;
}

void SelectLevelItem::OnBtnLevelClick() {
    if (screenSelectLevel) screenSelectLevel->OnHide();
    if (DataGame* data = DataGame::Current()) data->OnSelectLevel(gameMode, level);
    ScreenManager* screens = ScreenManager::Instance();
    if (!screens) return;
    screens->Push(screenSelectLevel.Get());
    if (ScreenGame* game = screens->ShowScreen<ScreenGame>()) game->PlayLevel(level);
}

}  // namespace lb
