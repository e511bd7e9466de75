// SelectLevelItem: one button of the level grid, passed, current or locked.
#pragma once

#include "core/GameMode.h"
#include "foundation/PoolElement.h"

namespace lb {

class Button;
class Image;
class Label;
class ScreenSelectLevel;
class Sprite;

class SelectLevelItem : public PoolElement {
public:
    LB_OBJECT(SelectLevelItem, PoolElement)
    static void Reflect(FieldsOf<SelectLevelItem>& f);

    Ref<Label> tmpLevel;
    Ref<Button> btnLevel;
    int level = 0;
    Ref<ScreenSelectLevel> screenSelectLevel;
    Ref<Image> imgBg, imgIcon;
    Ref<Sprite> spriteBgPass, spriteBgLock, spriteBgCurrent, spriteIconPass, spriteIconLock,
        spriteIconCurrent;
    GameMode gameMode = GameMode::main;

    /// Adds the click handler.
    void Awake() override;
    void OnInit(int level, ScreenSelectLevel* screenSelectLevel, GameMode gameMode);
    void SetLock(bool isLock);
    void SetPass(bool isPass);
    /// Not available: the catalogue has no template for the level. The button shows the locked face with
    /// "level_soon" and takes no click, whatever SetLock and SetPass said.
    void SetAvailable(bool isAvailable);
    void OnBtnLevelClick();
};

}  // namespace lb
