// LocalisationKeys: the localisation table's keys that the code asks for, and the preference key of the
// player's language. Every other key is set on labels by content.
#pragma once

#include <array>
#include <string>

#include "foundation/CountryCode.h"

namespace lb {

struct LocalisationKeys {
    /// The game screen's title; "{0}" receives the level number.
    static constexpr const char* level = "level";
    /// The notice shown when no rewarded advert is ready.
    static constexpr const char* ad_not_yet = "ad_not_yet";
    /// The level-select screen's title, one per game mode.
    static constexpr const char* main_campain = "main_campain";
    static constexpr const char* save_them_all = "save_them_all";
    static constexpr const char* color_erase = "color_erase";
    /// A language's name; the language picker looks each up in the language's own map too.
    static constexpr const char* language_EN = "language_EN";
    static constexpr const char* language_IDN = "language_IDN";
    static constexpr const char* language_INDIA = "language_INDIA";
    static constexpr const char* language_BRA = "language_BRA";
    /// A locked level button of the grid.
    static constexpr const char* level_locked = "level_locked";
    /// A level button of the grid whose level the catalogue does not have (yet).
    static constexpr const char* level_soon = "level_soon";

    /// Every key above, for checks of the shipped table.
    static constexpr std::array<const char*, 11> all = {
        level,        ad_not_yet,     main_campain, save_them_all, color_erase, language_EN,
        language_IDN, language_INDIA, language_BRA, level_locked,  level_soon};

    /// "language_" followed by the code's name ("language_IDN").
    static std::string LanguageKey(CountryCode code) { return "language_" + EnumName(code); }
};

/// The preference key that holds the player's language (a CountryCode integer; absent means EN).
struct LanguagePrefKey {
    static constexpr const char* CurrentLanguage = "CurrentLanguage";
};

}  // namespace lb
