// The dice level.
#include "levels/puzzle/Dice.h"

#include "levels/dragdrop/LevelSounds.h"
#include "platform/render/Sprite.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

/// Entry `index` of `list`, or none when the content has fewer pictures.
Sprite* PictureOf(const std::vector<Ref<Sprite>>& list, int index) {
    // An index of -1, the value of clickCount before the first roll, also gives none. The sign is
    // checked before the cast to an unsigned size.
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)].Get() : nullptr;
}

// A missing picture leaves the current one in place instead of blanking the image.
void Show(Image* image, Sprite* picture) {
    if (image && picture) image->sprite = picture;
}

}  // namespace

void Level_8::Reflect(FieldsOf<Level_8>& f) {
    f.Field("btnRollGirl", &Level_8::btnRollGirl)
        .Field("btnRollBoy", &Level_8::btnRollBoy)
        .Field("imgBoy", &Level_8::imgBoy)
        .Field("imgGirl", &Level_8::imgGirl)
        .Field("imgDiceGirl", &Level_8::imgDiceGirl)
        .Field("imgDiceBoy", &Level_8::imgDiceBoy)
        .Field("spriteGirlList", &Level_8::spriteGirlList)
        .Field("spriteBoyList", &Level_8::spriteBoyList)
        .Field("spriteDiceGirlList", &Level_8::spriteDiceGirlList)
        .Field("spriteDiceBoyList", &Level_8::spriteDiceBoyList)
        .Field("maxClick", &Level_8::maxClick)
        .Field("distance", &Level_8::distance)
        .Field("speed", &Level_8::speed);
}

void Level_8::OnInit() {
    LevelItem::OnInit();
    if (Button* girl = btnRollGirl.Get()) girl->onClick.Add(Action<>(this, &Level_8::OnBtnRollClick));
    if (Button* boy = btnRollBoy.Get()) boy->onClick.Add(Action<>(this, &Level_8::OnBtnRollClick));
    // Starts one below zero because a roll increments the count before using it, so the first roll
    // shows entry 0.
    clickCount = -1;
    rtfBtnRollGirl = btnRollGirl ? btnRollGirl->GetComponent<RectTransform>() : nullptr;
    rtfBtnRollBoy = btnRollBoy ? btnRollBoy->GetComponent<RectTransform>() : nullptr;
    // The resting places are recorded before any jump. Each jump is measured from them and not
    // from the current position, so repeated rolls cannot make the buttons drift.
    if (rtfBtnRollGirl) anchorCacheGirl = rtfBtnRollGirl->anchoredPosition();
    if (rtfBtnRollBoy) anchorCacheBoy = rtfBtnRollBoy->anchoredPosition();
}

void Level_8::OnBtnRollClick() {
    if (btnRollGirl) btnRollGirl->interactable = false;
    if (btnRollBoy) btnRollBoy->interactable = false;
    // Must come before the pictures, the jumps and the sound, which all read the new count. With
    // maxClick at 4, the presses give 0, 1, 2, 3 and 4, so the fifth one wins; the second, with
    // count 1, plays the wrong sound.
    ++clickCount;
    OnUpdateSkin();
    Jump(rtfBtnRollBoy.Get(), anchorCacheBoy, Action<>(this, &Level_8::OnBoyBack));
    Jump(rtfBtnRollGirl.Get(), anchorCacheGirl, Action<>(this, &Level_8::OnGirlBack));
    PlayOnce(clickCount == 1 ? AudioType::CLICK_WRONG : AudioType::CLICK_RIGHT);
}

void Level_8::Jump(RectTransform* button, Vec2 home, Action<> landed) {
    // A missing button counts as landed at once, so the callback still runs and a level without
    // the girl's button can still be won.
    if (!button) {
        landed();
        return;
    }
    // Copied so that the way down uses the same speed as the way up. Being speed based, the tween
    // takes distance / speed: 100 / 20 is 5 seconds each way with the default values.
    const float rate = speed;
    Tweens::AnchorPos(button, home + Vec2{0, distance}, rate)
        .SetSpeedBased()
        .OnComplete(Action<>::Bind(this, [button, home, rate, landed] {
            Tweens::AnchorPos(button, home, rate).SetSpeedBased().OnComplete(landed);
        }));
}

void Level_8::OnBoyBack() {
    // On the winning roll the count equals maxClick, so the button stays disabled.
    if (btnRollBoy && clickCount < maxClick) btnRollBoy->interactable = true;
}

void Level_8::OnGirlBack() {
    // Only the girl's landing starts the win. Both buttons land on every roll, so doing it in both
    // callbacks would start the sequence twice.
    if (clickCount == maxClick) {
        RunWinSequence();
        return;
    }
    if (btnRollGirl) btnRollGirl->interactable = true;
}

void Level_8::OnUpdateSkin() {
    Show(imgDiceGirl.Get(), PictureOf(spriteDiceGirlList, clickCount));
    Show(imgDiceBoy.Get(), PictureOf(spriteDiceBoyList, clickCount));
    Show(imgBoy.Get(), PictureOf(spriteBoyList, clickCount));
    Sprite* girl = PictureOf(spriteGirlList, clickCount);
    Show(imgGirl.Get(), girl);
    // The girl's rectangle is resized to each new picture, so pictures of different sizes are not
    // stretched into the old one.
    if (girl && imgGirl)
        if (auto* rt = imgGirl->GetComponent<RectTransform>()) rt->SetSizeDelta(girl->pixelSize());
    // A negative x scale mirrors the boy from the second roll on; the first roll, with count 0,
    // leaves his scale alone.
    if (imgBoy && clickCount > 0) imgBoy->transform()->SetLocalScale({-1, 1, 1});
}

}  // namespace lb
