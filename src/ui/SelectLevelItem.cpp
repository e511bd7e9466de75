// One level button.
#include "ui/SelectLevelItem.h"

#include <string>

#include "core/DataGame.h"
#include "foundation/LocalisationKeys.h"
#include "foundation/LocalisationSystem.h"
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

// Drives one pooled button of the level grid. ScreenSelectLevel calls OnInit to store the level,
// then SetLock, SetPass and SetAvailable in that order, each painting over what the one before it
// set. A click hides the grid, records the chosen level in DataGame and hands over to ScreenGame.
// Without a LocalisationSystem the translated labels come out blank.
std::string Localised(const char* key) {
    LocalisationSystem* texts = LocalisationSystem::Instance();
    return texts ? texts->GetLocalisedValue(key) : "";
}

}  // namespace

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
    // Added here and not in OnInit, because OnInit runs again whenever the grid is rebuilt; a
    // reused button would then gather handlers and start the level several times per click.
    if (btnLevel) btnLevel->onClick.Add(Action<>(this, &SelectLevelItem::OnBtnLevelClick));
}

void SelectLevelItem::OnInit(int newLevel, ScreenSelectLevel* screen, GameMode mode) {
    level = newLevel;
    screenSelectLevel = screen;
    gameMode = mode;
}

void SelectLevelItem::SetLock(bool isLock) {
    if (isLock) {
        if (tmpLevel) tmpLevel->SetText(Localised(LocalisationKeys::level_locked));
        if (imgBg) imgBg->sprite = spriteBgLock;
        if (imgIcon) imgIcon->sprite = spriteIconLock;
    } else {
        if (imgBg) imgBg->sprite = spriteBgCurrent;
        if (imgIcon) imgIcon->sprite = spriteIconCurrent;
        if (tmpLevel) tmpLevel->SetText(std::to_string(level));
    }
    // Written in both cases, as a reused button may still be disabled from its last use.
    if (btnLevel) btnLevel->interactable = !isLock;
}

void SelectLevelItem::SetPass(bool isPass) {
    // False keeps the locked or current face that SetLock chose; true changes the pictures but not
    // the text or the click state.
    if (!isPass) return;
    if (imgBg) imgBg->sprite = spriteBgPass;
    if (imgIcon) imgIcon->sprite = spriteIconPass;
}

void SelectLevelItem::SetAvailable(bool isAvailable) {
    if (isAvailable) return;
    if (tmpLevel) tmpLevel->SetText(Localised(LocalisationKeys::level_soon));
    if (imgBg) imgBg->sprite = spriteBgLock;
    if (imgIcon) imgIcon->sprite = spriteIconLock;
    if (btnLevel) btnLevel->interactable = false;
}

void SelectLevelItem::OnBtnLevelClick() {
    if (screenSelectLevel) screenSelectLevel->OnHide();
    if (DataGame* data = DataGame::Current()) data->OnSelectLevel(gameMode, level);
    ScreenManager* screens = ScreenManager::Instance();
    if (!screens) return;
    // The grid goes on the back stack so that ShowBackScreen can return to it from the game.
    screens->Push(screenSelectLevel.Get());
    if (ScreenGame* game = screens->ShowScreen<ScreenGame>()) game->PlayLevel(level);
}

}  // namespace lb
