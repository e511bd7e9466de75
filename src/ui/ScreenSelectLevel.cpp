// The level grid.
#include "ui/ScreenSelectLevel.h"

#include "platform/render/Sprite.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/SelectLevelItem.h"

namespace lb {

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

void ScreenSelectLevel::OnInit() {}
void ScreenSelectLevel::OnShow() { ScreenBase::OnShow(); }
void ScreenSelectLevel::UpdateUi() {}
void ScreenSelectLevel::SpawnAllLevel() {}
void ScreenSelectLevel::OnBtnBackClick() {}

}  // namespace lb
