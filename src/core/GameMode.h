// GameMode: the three game modes; as text, the value's name ("main", "save", "erase").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Enum.h"

namespace lb {

enum class GameMode : std::int32_t {
    main = 0,   // the main campaign
    save = 1,   // the rescue mode (save them all)
    erase = 2,  // the colour-erase mode
};

template <>
struct EnumInfo<GameMode> {
    static constexpr std::string_view name = "GameMode";
    static constexpr std::pair<GameMode, std::string_view> values[] = {
        {GameMode::main, "main"}, {GameMode::save, "save"}, {GameMode::erase, "erase"}};
};

/// "main", "save" or "erase"; another value as its number.
inline std::string GameModeName(GameMode mode) {
    return EnumName(mode);
}

}  // namespace lb
