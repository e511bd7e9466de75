// ScreenSelectLevel: the level grid of one mode, rebuilt from the stored progress at every showing.
#pragma once

#include <vector>

#include "core/GameMode.h"
#include "ui/ScreenBase.h"

namespace lb {

class Button;
class Image;
class Label;
class SelectLevelItem;
class Sprite;
class Transform;

class ScreenSelectLevel : public ScreenBase {
public:
    LB_OBJECT(ScreenSelectLevel, ScreenBase)
    static void Reflect(FieldsOf<ScreenSelectLevel>& f);

    /// The level button template.
    Ref<SelectLevelItem> selectLevelItemPf;
    Ref<Label> tmpMode;
    Ref<Button> btnBack;
    GameMode mode = GameMode::main;
    std::vector<Ref<SelectLevelItem>> selectLevelItemList;
    /// The grid's parent node.
    Ref<Transform> itemTf;
    Ref<Sprite> spriteMainMode, spriteSaveGirlMode, spriteEraseMode;
    Ref<Image> imgMode;

    void OnInit() override;
    void OnShow() override;
    void UpdateUi();
    /// Gives the old buttons back to the pool and places one per level of the mode.
    void SpawnAllLevel();
    void OnBtnBackClick();
    /// The back action does what the back button does.
    void OnBack() override { OnBtnBackClick(); }
};

}  // namespace lb
