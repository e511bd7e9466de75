// The localisation system: building the maps, the stored language and lookups.
#include "foundation/LocalisationSystem.h"

#include "foundation/EventsKey.h"
#include "foundation/LocalisationKeys.h"
#include "foundation/Observer.h"
#include "platform/store/PrefStore.h"

namespace lb {

// Loads the localisation table, builds one text map per CountryCode and answers lookups in the
// language held by the preference store. Start or the first lookup runs Init, which needs its
// order: the table before the maps, and the maps before DefaultLanguage, whose post can make
// labels ask for texts. A map's position in allCountriesTrans equals its code's number, so a
// lookup indexes with the stored integer. Reload repeats the set-up and then announces the current
// language.
void LocalisationSystem::Start() {
    if (!isInit) Init();
}

void LocalisationSystem::Init() {
    // The first-start post reaches labels that read their text back through GetLocalisedValue; that
    // nested call must use the maps being built here rather than build a second set.
    if (initRunning_) return;
    initRunning_ = true;
    csvLoader.LoadCSV();
    GetDictionaryByCountry();
    DefaultLanguage();
    currCountryCode = GetCurrentLanguage();
    isInit = true;
    initRunning_ = false;
}

void LocalisationSystem::Reload() {
    // GetDictionaryByCountry appends, so without this the new maps would land at indexes 4 to 7
    // and lookups at 0 to 3 would keep giving the old texts.
    allCountriesTrans.clear();
    isInit = false;
    Init();
    if (Observer* bus = Observer::Instance())
        bus->InvokeEvent(EventsKey::LANGUAGE_CHANGE, static_cast<int>(currCountryCode));
}

void LocalisationSystem::GetDictionaryByCountry() {
    // The listed order has to match the enum's numbers, since the position becomes the index: EN
    // goes to 0 and BRA to 3.
    for (const auto& [code, name] : EnumInfo<CountryCode>::values)
        allCountriesTrans.push_back(csvLoader.GetDictionaryValues(std::string(name)));
}

std::string LocalisationSystem::GetLocalisedValue(const std::string& key) {
    if (!isInit) Init();
    currCountryCode = GetCurrentLanguage();
    // Kept signed so that a negative stored value is caught by the range test; a stored 7 with
    // four maps also fails it and gives back the key.
    const auto index = static_cast<long long>(currCountryCode);
    if (index < 0 || index >= static_cast<long long>(allCountriesTrans.size())) return key;
    const auto& texts = allCountriesTrans[std::size_t(index)];
    const auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
}

CountryCode LocalisationSystem::GetCurrentLanguage() const {
    if (!PlayerPrefs::HasKey(LanguagePrefKey::CurrentLanguage)) return CountryCode::EN;
    return static_cast<CountryCode>(PlayerPrefs::GetInt(LanguagePrefKey::CurrentLanguage));
}

void LocalisationSystem::DefaultLanguage() {
    if (PlayerPrefs::HasKey(LanguagePrefKey::CurrentLanguage)) return;
    // Stored before the post, so that a listener looking up a text already finds a language in the
    // store.
    SaveGameChangeLanguage(CountryCode::EN);
    if (Observer* bus = Observer::Instance())
        bus->InvokeEvent(EventsKey::LANGUAGE_CHANGE, static_cast<int>(Language::English));
}

void LocalisationSystem::SaveGameChangeLanguage(CountryCode newLanguage) {
    currCountryCode = newLanguage;
    PlayerPrefs::SetInt(LanguagePrefKey::CurrentLanguage, static_cast<int>(newLanguage));
}

}  // namespace lb
