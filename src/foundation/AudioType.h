// AudioType: the identifiers of the game's sounds. Content refers to sounds by these numbers, so the values
// and their gaps never change.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/scene/Enum.h"

namespace lb {

enum class AudioType : std::int32_t {
    NONE = 0,  // never played: a request for it is ignored
    UI_CLICK_BUTTON = 1,
    UI_WIN = 2,
    UI_FAIL = 3,
    CLICK_RIGHT = 50,  // a level's right answer or step
    CLICK_WRONG = 51,  // a level's wrong answer or step
    BG_MUSIC = 100,    // menu music
    GAME_MUSIC = 101,  // in-level music
};

template <>
struct EnumInfo<AudioType> {
    static constexpr std::string_view name = "AudioType";
    static constexpr std::pair<AudioType, std::string_view> values[] = {
        {AudioType::NONE, "NONE"},
        {AudioType::UI_CLICK_BUTTON, "UI_CLICK_BUTTON"},
        {AudioType::UI_WIN, "UI_WIN"},
        {AudioType::UI_FAIL, "UI_FAIL"},
        {AudioType::CLICK_RIGHT, "CLICK_RIGHT"},
        {AudioType::CLICK_WRONG, "CLICK_WRONG"},
        {AudioType::BG_MUSIC, "BG_MUSIC"},
        {AudioType::GAME_MUSIC, "GAME_MUSIC"}};
};

}  // namespace lb
