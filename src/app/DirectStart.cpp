// Going straight into a level.
#include "app/DirectStart.h"

#include <charconv>

#include "core/DataGame.h"
#include "core/LevelManager.h"
#include "platform/log/Log.h"
#include "ui/ScreenGame.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenLoad.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenSelectLevel.h"

namespace lb {

// Parsing checks only the form of the text: a known mode name, a colon and a whole number from 1
// up. Whether the level exists is asked of the catalogue later, in StartLevelDirectly. That step
// needs the live screen manager, level flow and saved data, so it can only run once the scene's
// objects have started. It pushes home before the grid, so the back stack holds them in the order
// a player would have visited them.
std::optional<LevelChoice> ParseLevelChoice(const std::string& text, std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<LevelChoice> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const auto colon = text.find(':');
    const auto mode =
        colon == std::string::npos ? std::nullopt : EnumFromName<GameMode>(text.substr(0, colon));
    // This return also guards the code below: without a colon, find gives npos, and colon + 1
    // would wrap round to 0.
    if (!mode) return fail("expected MODE:LEVEL with MODE main, save or erase, like main:3");
    int level = 0;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    // from_chars stops at the first character that is no digit, so "main:3x" reads 3 but leaves
    // end short of last and is refused, as is a number too large for int.
    const auto [end, parseError] = std::from_chars(first, last, level);
    if (parseError != std::errc() || end != last || first == last)
        return fail("expected MODE:LEVEL with LEVEL a whole number, like main:3");
    if (level < 1) return fail("the level must be 1 or more, like " + GameModeName(*mode) + ":1");
    return LevelChoice{*mode, level};
}

bool StartLevelDirectly(const LevelChoice& choice) {
    ScreenManager* screens = ScreenManager::Instance();
    LevelManager* flow = LevelManager::Instance();
    DataGame* data = DataGame::Current();
    ScreenHome* home = screens ? screens->GetScreen<ScreenHome>() : nullptr;
    ScreenSelectLevel* grid = screens ? screens->GetScreen<ScreenSelectLevel>() : nullptr;
    if (!flow || !data || !home || !grid) {
        Log::Error("--start: the start-up scene has no level flow or screens to start a level with");
        return false;
    }
    screens->HideScreen<ScreenLoad>();
    home->OnHide();
    flow->SetMode(choice.mode);
    screens->Push(home);
    // Home is already on the back stack here, so the grid shown for an unknown level still has a
    // screen behind it.
    if (!flow->CanLoadLevel(choice.mode, choice.level)) {
        Log::Error("--start ", GameModeName(choice.mode), ":", choice.level,
                   ": the level catalogue has no such level; showing the level grid");
        screens->ShowScreen<ScreenSelectLevel>();
        return false;
    }
    grid->OnHide();
    screens->Push(grid);
    data->OnSelectLevel(choice.mode, choice.level);
    if (ScreenGame* game = screens->ShowScreen<ScreenGame>()) game->PlayLevel(choice.level);
    return true;
}

}  // namespace lb
