// One level button.
#include "ui/SelectLevelItem.h"

#include "platform/render/Sprite.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/ScreenSelectLevel.h"

namespace lb {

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

void SelectLevelItem::Awake() {}
void SelectLevelItem::OnInit(int, ScreenSelectLevel*, GameMode) {}
void SelectLevelItem::SetLock(bool) {}
void SelectLevelItem::SetPass(bool) {}
void SelectLevelItem::OnBtnLevelClick() {}

}  // namespace lb
