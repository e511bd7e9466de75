// One entry of the language picker.
#include "ui/ItemLanguageCountry.h"

#include "foundation/EventsKey.h"
#include "foundation/LocalisationKeys.h"
#include "foundation/LocalisationSystem.h"
#include "foundation/TextLocaliserUI.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lb {

// Shows one language and lets the player choose it. While enabled, the entry listens to its button
// and to the language event; a click saves the choice and broadcasts it, and the entry updates
// itself through that broadcast like any other listener. ChangeLanguage does all the drawing, from
// Start and from the event.
void ItemLanguageCountry::Reflect(FieldsOf<ItemLanguageCountry>& f) {
    f.Field("tmpCountryName", &ItemLanguageCountry::tmpCountryName)
        .Field("tmpCountryNameTranslate", &ItemLanguageCountry::tmpCountryNameTranslate)
        .Field("btnSelect", &ItemLanguageCountry::btnSelect)
        .Field("imgSlected", &ItemLanguageCountry::imgSlected)
        .Field("textLocaliserUI", &ItemLanguageCountry::textLocaliserUI)
        .Field("countryCode", &ItemLanguageCountry::countryCode);
}

void ItemLanguageCountry::OnEnable() {
    if (btnSelect) btnSelect->onClick.Add(Action<>(this, &ItemLanguageCountry::OnBtnSelectClick));
    // Kept in a member because OnDisable must hand the bus the same callback to remove.
    languageChangeHandle = EventCallback(this, &ItemLanguageCountry::OnLanguageChange);
    if (Observer* bus = Observer::Instance())
        bus->AddListener(EventsKey::LANGUAGE_CHANGE, languageChangeHandle);
}

void ItemLanguageCountry::OnDisable() {
    if (btnSelect) btnSelect->onClick.Remove(Action<>(this, &ItemLanguageCountry::OnBtnSelectClick));
    if (Observer* bus = Observer::Instance())
        bus->RemoveListener(EventsKey::LANGUAGE_CHANGE, languageChangeHandle);
}

void ItemLanguageCountry::Start() {
    // Draws the first state, since no language event need have come before.
    if (LocalisationSystem* localisation = LocalisationSystem::Instance())
        ChangeLanguage(localisation->GetCurrentLanguage());
}

void ItemLanguageCountry::ChangeLanguage(CountryCode code) {
    const bool selected = code == countryCode;
    if (imgSlected) imgSlected->gameObject()->SetActive(selected);
    // The chosen language already shows its own name, so the translated one is hidden: an EN entry
    // hides it when the code is EN.
    if (tmpCountryNameTranslate) tmpCountryNameTranslate->gameObject()->SetActive(!selected);

    const std::string key = LocalisationKeys::LanguageKey(countryCode);
    if (textLocaliserUI) {
        textLocaliserUI->SetKey(key);
        // The label may have started before this entry and shown an empty key; show the new one now.
        textLocaliserUI->ChangeLanguage(code);
    }

    LocalisationSystem* localisation = LocalisationSystem::Instance();
    if (!localisation) return;
    // The translation tables are read just below, so the system has to be initialised first.
    if (!localisation->isInit) localisation->Init();
    if (tmpCountryName) {
        std::string native;
        const auto index = static_cast<std::size_t>(countryCode);
        // The country code serves as index into the tables; a code beyond them, or a table without
        // the key, leaves the name empty.
        if (index < localisation->allCountriesTrans.size()) {
            const auto& texts = localisation->allCountriesTrans[index];
            if (auto it = texts.find(key); it != texts.end()) native = it->second;
        }
        tmpCountryName->SetText(native);
    }
    // The system's current language has the last word on the mark; the one set above from the
    // passed code stands only when there is no system.
    if (imgSlected) imgSlected->gameObject()->SetActive(localisation->currCountryCode == countryCode);
}

void ItemLanguageCountry::OnBtnSelectClick() {
    // Saved before the broadcast, because the listeners' ChangeLanguage reads the localisation
    // system again.
    if (LocalisationSystem* localisation = LocalisationSystem::Instance())
        localisation->SaveGameChangeLanguage(countryCode);
    if (Observer* bus = Observer::Instance())
        bus->InvokeEvent(EventsKey::LANGUAGE_CHANGE, static_cast<int>(countryCode));
}

void ItemLanguageCountry::OnLanguageChange(EventParam param) {
    // The event carries the country code as an int, as OnBtnSelectClick sends it.
    ChangeLanguage(static_cast<CountryCode>(ParamAsInt(param)));
}

}  // namespace lb
