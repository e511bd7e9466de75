// Enum names: each content enum lists its values and names once, for content, logs and analytics texts.
//
//     template <> struct EnumInfo<GameMode> {
//         static constexpr std::string_view name = "GameMode";
//         static constexpr std::pair<GameMode, std::string_view> values[] = {{GameMode::main, "main"}, ...};
//     };
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace lb {

template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::values;
    EnumInfo<E>::name;
};

/// The value's name; a value without a name is written as its number.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& [v, n] : EnumInfo<E>::values)
        if (v == value) return std::string(n);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumInfo<E>::values)
        if (n == name) return v;
    return std::nullopt;
}

template <NamedEnum E>
bool EnumHasValue(long long number) {
    for (const auto& [v, n] : EnumInfo<E>::values)
        if (static_cast<long long>(static_cast<std::underlying_type_t<E>>(v)) == number) return true;
    return false;
}

/// "main, save, erase".
template <NamedEnum E>
std::string EnumNameList() {
    std::string out;
    for (const auto& [v, n] : EnumInfo<E>::values) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

}  // namespace lb
