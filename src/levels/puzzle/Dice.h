// The dice level: the girl's and the boy's dice; every roll changes the pictures, and one roll wins.
#pragma once

#include <vector>

#include "core/LevelItem.h"
#include "platform/math/Vector.h"
#include "platform/scene/Action.h"

namespace lb {

class Button;
class Image;
class Sprite;

class Level_8 : public LevelItem {
public:
    LB_OBJECT(Level_8, LevelItem)
    static void Reflect(FieldsOf<Level_8>& f);

    Ref<Button> btnRollGirl;
    Ref<Button> btnRollBoy;
    /// Rolls so far minus one.
    int clickCount = -1;
    Ref<Image> imgBoy;
    Ref<Image> imgGirl;
    Ref<Image> imgDiceGirl;
    Ref<Image> imgDiceBoy;
    /// The pictures of each roll, indexed by clickCount; maxClick + 1 of each.
    std::vector<Ref<Sprite>> spriteGirlList;
    std::vector<Ref<Sprite>> spriteBoyList;
    std::vector<Ref<Sprite>> spriteDiceGirlList;
    std::vector<Ref<Sprite>> spriteDiceBoyList;
    /// The roll whose clickCount equals it wins.
    int maxClick = 4;
    Vec2 anchorCacheGirl;
    Vec2 anchorCacheBoy;
    /// How far a button jumps up, in canvas units, and how fast (units per second).
    float distance = 100;
    float speed = 20;
    Ref<RectTransform> rtfBtnRollGirl;
    Ref<RectTransform> rtfBtnRollBoy;

    /// The base's set-up, then both buttons roll and their places are recorded.
    void OnInit() override;

private:
    /// Disables both buttons, shows the next roll, jumps both buttons and plays its sound.
    void OnBtnRollClick();
    void OnUpdateSkin();
    /// Up by `distance` and back; `back` runs when it has landed.
    void Jump(RectTransform* button, Vec2 home, Action<> landed);
    void OnBoyBack();
    void OnGirlBack();
};

}  // namespace lb
