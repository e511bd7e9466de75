// CountryCode and Language: the game's four languages. A code's name is also the text that marks its
// column in the localisation table's header.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/scene/Enum.h"

namespace lb {

/// The language identifier used everywhere: the stored value and the index of the per-language maps.
enum class CountryCode : std::int32_t {
    EN = 0,
    IDN = 1,
    INDIA = 2,
    BRA = 3,
};

template <>
struct EnumInfo<CountryCode> {
    static constexpr std::string_view name = "CountryCode";
    static constexpr std::pair<CountryCode, std::string_view> values[] = {{CountryCode::EN, "EN"},
                                                                          {CountryCode::IDN, "IDN"},
                                                                          {CountryCode::INDIA, "INDIA"},
                                                                          {CountryCode::BRA, "BRA"}};
};

/// The same numbering; only the payload of the first-start "LANGUAGE_CHANGE" post, which listeners read
/// as a CountryCode.
enum class Language : std::int32_t {
    English = 0,
    Indonesian = 1,
    India = 2,
    Brazil = 3,
};

template <>
struct EnumInfo<Language> {
    static constexpr std::string_view name = "Language";
    static constexpr std::pair<Language, std::string_view> values[] = {{Language::English, "English"},
                                                                       {Language::Indonesian, "Indonesian"},
                                                                       {Language::India, "India"},
                                                                       {Language::Brazil, "Brazil"}};
};

}  // namespace lb
