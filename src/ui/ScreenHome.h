// ScreenHome: the three game modes with the player's progress in each, the sound and vibration switches, the
// language button and the advert button (the personalised-adverts question again).
#pragma once

#include "core/GameMode.h"
#include "ui/ScreenBase.h"

namespace lb {

class Button;
class Label;
class Sprite;

class ScreenHome : public ScreenBase {
public:
    LB_OBJECT(ScreenHome, ScreenBase)
    static void Reflect(FieldsOf<ScreenHome>& f);

    Ref<Label> tmpMain, tmpSaveThem, tmpErase;
    Ref<Button> btnMusic;
    /// The sound switch's off mark; may be empty.
    Ref<GameObject> musicSettingOff;
    Ref<Button> btnLanguage;
    /// Opens the advert question to change the answer.
    Ref<Button> btnAds;
    /// The vibration switch and its off mark (may be empty).
    Ref<Button> btnVibrate;
    Ref<GameObject> vibrateSettingOff;
    Ref<Button> btnMainCampaign, btnSaveThem, btnErase;
    Ref<Sprite> spriteSaveGirlModeLock, spriteSaveGirlModeUnlock;

    void OnInit() override;
    void OnShow() override;
    void UpdateUi();

    void OnBtnMusicClick();
    void OnBtnVibrateClick();
    void OnBtnMainCampaignClick() { OpenMode(GameMode::main); }
    void OnBtnSaveThemClick() { OpenMode(GameMode::save); }
    void OnBtnEraseClick() { OpenMode(GameMode::erase); }
    void OnBtnLanguageClick();
    void OnBtnAdsClick();

private:
    void OpenMode(GameMode mode);
};

}  // namespace lb
