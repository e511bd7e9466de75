// The home screen.
#include "ui/ScreenHome.h"

#include "core/DataGame.h"
#include "core/LevelManager.h"
#include "foundation/AudioManager.h"
#include "foundation/TextFormat.h"
#include "foundation/Vibration.h"
#include "platform/render/Sprite.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/PopupConsent.h"
#include "ui/PopupLanguage.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenSelectLevel.h"

namespace lb {

namespace {
// Shows the player's progress in the three modes, switches sound and vibration, and leads to the
// popups and the level list. OnInit wires the buttons and sets both off marks once; after that the
// click handlers keep the marks current. OnShow refreshes the progress and the lock on each visit
// through UpdateUi, since levels may have been passed in between. The mode buttons share OpenMode,
// which sets the mode before it opens the list.
constexpr const char* kProgressFormat = "<color=green>{0}</color>/{1}";
}  // namespace

void ScreenHome::Reflect(FieldsOf<ScreenHome>& f) {
    f.Field("tmpMain", &ScreenHome::tmpMain)
        .Field("tmpSaveThem", &ScreenHome::tmpSaveThem)
        .Field("tmpErase", &ScreenHome::tmpErase)
        .Field("btnMusic", &ScreenHome::btnMusic)
        .Field("musicSettingOff", &ScreenHome::musicSettingOff)
        .Field("btnLanguage", &ScreenHome::btnLanguage)
        .Field("btnAds", &ScreenHome::btnAds)
        .Field("btnVibrate", &ScreenHome::btnVibrate)
        .Field("vibrateSettingOff", &ScreenHome::vibrateSettingOff)
        .Field("btnMainCampaign", &ScreenHome::btnMainCampaign)
        .Field("btnSaveThem", &ScreenHome::btnSaveThem)
        .Field("btnErase", &ScreenHome::btnErase)
        .Field("spriteSaveGirlModeLock", &ScreenHome::spriteSaveGirlModeLock)
        .Field("spriteSaveGirlModeUnlock", &ScreenHome::spriteSaveGirlModeUnlock);
}

void ScreenHome::OnInit() {
    if (btnMusic) btnMusic->onClick.Add(Action<>(this, &ScreenHome::OnBtnMusicClick));
    if (btnVibrate) btnVibrate->onClick.Add(Action<>(this, &ScreenHome::OnBtnVibrateClick));
    if (btnMainCampaign) btnMainCampaign->onClick.Add(Action<>(this, &ScreenHome::OnBtnMainCampaignClick));
    if (btnSaveThem) btnSaveThem->onClick.Add(Action<>(this, &ScreenHome::OnBtnSaveThemClick));
    if (btnErase) btnErase->onClick.Add(Action<>(this, &ScreenHome::OnBtnEraseClick));
    if (btnLanguage) btnLanguage->onClick.Add(Action<>(this, &ScreenHome::OnBtnLanguageClick));
    if (btnAds) btnAds->onClick.Add(Action<>(this, &ScreenHome::OnBtnAdsClick));
    AudioManager* audio = AudioManager::Instance();
    // The marks stand for the off state, so each is active when its setting is off. Without an
    // AudioManager the music mark keeps the state it already has.
    if (musicSettingOff && audio) musicSettingOff->SetActive(!audio->isSoundOn);
    if (vibrateSettingOff) vibrateSettingOff->SetActive(!Vibration::IsOn());
}

void ScreenHome::OnShow() {
    ScreenBase::OnShow();
    UpdateUi();
}

// Reads the progress anew on each call. Without game data it returns early, and the labels and the
// lock keep their last state.
void ScreenHome::UpdateUi() {
    DataGame* data = DataGame::Current();
    if (!data) return;
    const struct {
        Label* label;
        GameMode mode;
        int count;
    } rows[] = {{tmpMain.Get(), GameMode::main, data->maxMainLevel},
                {tmpSaveThem.Get(), GameMode::save, data->maxSgLevel},
                {tmpErase.Get(), GameMode::erase, data->maxEraseLevel}};
    // A highest level of 12 out of 80 reads 12/80, with only the 12 in green. A missing label
    // skips its row without affecting the others.
    for (const auto& row : rows)
        if (row.label)
            row.label->SetText(FormatText(kProgressFormat, {std::to_string(data->GetHighestLevel(row.mode)),
                                                            std::to_string(row.count)}));
    // Only the save mode has a lock here. The click state and the picture are set from the same
    // flag so that they agree; a button without an Image still gets its click state.
    if (btnSaveThem) {
        const bool unlocked = data->IsUnLockMode(GameMode::save);
        btnSaveThem->interactable = unlocked;
        if (Image* face = btnSaveThem->GetComponent<Image>())
            face->sprite = unlocked ? spriteSaveGirlModeUnlock : spriteSaveGirlModeLock;
    }
}

// One button changes both sound and music. The mark follows isSoundOn alone, so it must be read
// after IsSoundChange; without an AudioManager the click does nothing.
void ScreenHome::OnBtnMusicClick() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    audio->IsSoundChange();
    audio->IsMusicChange();
    if (musicSettingOff) musicSettingOff->SetActive(!audio->isSoundOn);
}

void ScreenHome::OnBtnVibrateClick() {
    // The mark follows the value Toggle returns, so the state is not queried a second time.
    const bool on = Vibration::Toggle();
    if (vibrateSettingOff) vibrateSettingOff->SetActive(!on);
}

void ScreenHome::OnBtnLanguageClick() {
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup<PopupLanguage>();
}

void ScreenHome::OnBtnAdsClick() {
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup<PopupConsent>();
}

// The mode is set before ShowScreen, so the level list opens with the chosen mode already in
// place. Without a LevelManager the list still opens, but no mode is set.
void ScreenHome::OpenMode(GameMode mode) {
    OnHide();
    if (LevelManager* levels = LevelManager::Instance()) levels->SetMode(mode);
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->ShowScreen<ScreenSelectLevel>();
        // Puts home on the screen stack, so that the way back from the level list can lead here.
        screens->Push(this);
    }
}

}  // namespace lb
