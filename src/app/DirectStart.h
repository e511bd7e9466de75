// Going straight into a level (--start MODE:LEVEL), as if the player had come through home and the grid.
#pragma once

#include <optional>
#include <string>

#include "core/GameMode.h"

namespace lb {

struct LevelChoice {
    GameMode mode = GameMode::main;
    int level = 1;
};

/// "main:3", "save:1", "erase:12"; none for anything else, with what is wrong in `error` when given.
std::optional<LevelChoice> ParseLevelChoice(const std::string& text, std::string* error = nullptr);

/// Hides the loading screen, leaves home and the level grid on the back stack, stores the choice and plays
/// the level on the game screen. False (with a line logged) when the shell is not there, or when the
/// catalogue has no such level (the level grid of the mode is shown instead).
bool StartLevelDirectly(const LevelChoice& choice);

}  // namespace lb
