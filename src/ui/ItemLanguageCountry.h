// ItemLanguageCountry: one language of the picker: its own name, its name in the current language, and
// the selected mark.
#pragma once

#include "foundation/CountryCode.h"
#include "foundation/Observer.h"
#include "platform/scene/Component.h"

namespace lb {

class Button;
class Image;
class Label;
class TextLocaliserUI;

class ItemLanguageCountry : public Component {
public:
    LB_OBJECT(ItemLanguageCountry, Component)
    static void Reflect(FieldsOf<ItemLanguageCountry>& f);

    /// The language's name in the language itself.
    Ref<Label> tmpCountryName;
    /// Its name in the current language, filled by textLocaliserUI.
    Ref<Label> tmpCountryNameTranslate;
    Ref<Button> btnSelect;
    Ref<Image> imgSlected;
    Ref<TextLocaliserUI> textLocaliserUI;
    CountryCode countryCode = CountryCode::EN;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void ChangeLanguage(CountryCode code);
    void OnBtnSelectClick();
    void Show() {}

private:
    void OnLanguageChange(EventParam param);

    /// The one "LANGUAGE_CHANGE" callback, added on enable and removed on disable.
    EventCallback languageChangeHandle;
};

}  // namespace lb
