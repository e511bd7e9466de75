// LocalisationSystem: the per-language texts of the localisation table, the player's language in the
// preference store, and the text of a key in that language.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/CSVLoader.h"
#include "foundation/CountryCode.h"
#include "foundation/Singleton.h"

namespace lb {

/// The table is read and the maps are built once, when the system starts or at the first
/// GetLocalisedValue, whichever comes first. A language change is SaveGameChangeLanguage followed by a
/// "LANGUAGE_CHANGE" post from the caller.
class LocalisationSystem : public Singleton<LocalisationSystem> {
public:
    LB_OBJECT(LocalisationSystem, Singleton<LocalisationSystem>)

    /// The language last read from or written to the store.
    CountryCode currCountryCode = CountryCode::EN;
    bool isInit = false;
    CSVLoader csvLoader;
    /// One map per CountryCode, at the index of the code's value.
    std::vector<std::map<std::string, std::string>> allCountriesTrans;

    /// LoadCSV, GetDictionaryByCountry, DefaultLanguage, then the stored language; isInit from then on.
    void Init();
    /// Appends the map of each CountryCode, in ascending order, to allCountriesTrans.
    void GetDictionaryByCountry();
    /// The text of `key` in the stored language (read again on every call): empty when the key is missing
    /// from that language, the key itself when the stored language is none of the four.
    std::string GetLocalisedValue(const std::string& key);
    /// The stored language; EN when none is stored.
    CountryCode GetCurrentLanguage() const;
    /// Only when no language is stored: stores EN, then posts "LANGUAGE_CHANGE" with English (0).
    void DefaultLanguage();
    /// Sets currCountryCode and stores the language. Posts nothing.
    void SaveGameChangeLanguage(CountryCode newLanguage);

    /// Reads the table again (a designer's reload of the content) and posts "LANGUAGE_CHANGE" with the
    /// current language, so every label shows its new text.
    void Reload();

    void Start() override;

private:
    bool initRunning_ = false;
};

}  // namespace lb
