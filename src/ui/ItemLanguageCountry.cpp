// One entry of the language picker.
#include "ui/ItemLanguageCountry.h"

#include "foundation/TextLocaliserUI.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lb {

void ItemLanguageCountry::Reflect(FieldsOf<ItemLanguageCountry>& f) {
    f.Field("tmpCountryName", &ItemLanguageCountry::tmpCountryName)
        .Field("tmpCountryNameTranslate", &ItemLanguageCountry::tmpCountryNameTranslate)
        .Field("btnSelect", &ItemLanguageCountry::btnSelect)
        .Field("imgSlected", &ItemLanguageCountry::imgSlected)
        .Field("textLocaliserUI", &ItemLanguageCountry::textLocaliserUI)
        .Field("countryCode", &ItemLanguageCountry::countryCode);
}

void ItemLanguageCountry::OnEnable() {}
void ItemLanguageCountry::OnDisable() {}
void ItemLanguageCountry::Start() {}
void ItemLanguageCountry::ChangeLanguage(CountryCode) {}
void ItemLanguageCountry::OnBtnSelectClick() {}
void ItemLanguageCountry::OnLanguageChange(EventParam) {}

}  // namespace lb
