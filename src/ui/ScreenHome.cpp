// The home screen.
#include "ui/ScreenHome.h"

#include "platform/render/Sprite.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace lb {

void ScreenHome::Reflect(FieldsOf<ScreenHome>& f) {
    f.Field("tmpMain", &ScreenHome::tmpMain)
        .Field("tmpSaveThem", &ScreenHome::tmpSaveThem)
        .Field("tmpErase", &ScreenHome::tmpErase)
        .Field("btnMusic", &ScreenHome::btnMusic)
        .Field("musicSettingOff", &ScreenHome::musicSettingOff)
        .Field("btnLanguage", &ScreenHome::btnLanguage)
        .Field("btnVibrate", &ScreenHome::btnVibrate)
        .Field("btnMainCampaign", &ScreenHome::btnMainCampaign)
        .Field("btnSaveThem", &ScreenHome::btnSaveThem)
        .Field("btnErase", &ScreenHome::btnErase)
        .Field("spriteSaveGirlModeLock", &ScreenHome::spriteSaveGirlModeLock)
        .Field("spriteSaveGirlModeUnlock", &ScreenHome::spriteSaveGirlModeUnlock);
}

void ScreenHome::OnInit() {}
void ScreenHome::OnShow() { ScreenBase::OnShow(); }
void ScreenHome::UpdateUi() {}
void ScreenHome::OnBtnMusicClick() {}
void ScreenHome::OnBtnLanguageClick() {}
void ScreenHome::OpenMode(GameMode) {}

}  // namespace lb
