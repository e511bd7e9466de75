// Game: boots the start-up scene on an engine, opens the display and runs the frame loop, optionally
// driven by a replay.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/DirectStart.h"
#include "app/Replay.h"
#include "platform/services/AdServiceOptions.h"

namespace lb {

class Engine;
class Display;
class LevelReload;
class RenderSystem;

struct GameOptions {
    std::string dataDir;      // empty: the system's per-user folder
    std::string contentDir;   // empty: the game's "content" (FindContentDir)
    std::string packagedDir;  // empty: the game's "data", the level bundle's folder (FindPackagedDir)
    std::string overlayDir;   // files here replace the content's files of the same path (test levels)
    float frameSeconds = 1.0f / 60.0f;
    /// No window and no sound; frames run at a fixed step as fast as the machine allows.
    bool headless = true;
    int width = 540, height = 960;
    unsigned seed = 1;
    /// Headless: draws every frame, as a window does, instead of only the frames something reads (for
    /// measuring drawing, and for comparing a run with and without it).
    bool drawEveryFrame = false;
    /// Draws the physics outlines over the scene (F2 switches them too).
    bool showColliders = false;
    /// Shows the frame-time overlay of the start-up scene's DisplayFps (F3 switches it too).
    bool showFps = false;
    /// "main:3": straight into a level (needs the level flow). Such a run is a designer's: F5 reloads the
    /// level being played from the content folder (LevelReload).
    std::string start;
    /// With `start`: the level is reloaded by itself whenever one of its files changes.
    bool watch = false;
    /// The stand-in advert service's fill rules and lengths.
    AdServiceOptions ads;
    /// Starts with the network unreachable (the stand-in adverts then fill nothing).
    bool offline = false;
    /// A designer run: the objects the content tags "Cheat" (the game screen's free brains) are shown.
    bool cheats = false;
};

class Game {
public:
    static constexpr const char* kStartupScene = "startup.json";
    /// The tag of the designers' widgets, shipped hidden and shown only in a --cheats run.
    static constexpr const char* kCheatTag = "Cheat";

    explicit Game(GameOptions options);
    ~Game();

    /// Opens the display and loads the start-up scene; false (with the reasons logged) when it cannot.
    bool Boot();
    /// Plays `replay` from the next frame on.
    void SetReplay(Replay replay);
    /// Runs frames until `seconds` of game time have passed (0: no limit), a quit was requested, the window
    /// was closed, or the replay ended. False when the replay failed a check (the reason is logged).
    bool Run(float seconds);
    /// One frame of `seconds`, for a host that runs the frames itself (the browser's animation frames). False
    /// once a quit was requested or the window was closed.
    bool Tick(float seconds) { return Frame(seconds) && !quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    /// Draws a frame and writes it as PNG.
    bool SaveScreenshot(const std::string& path);

    /// The live state for tests and tools (see the automation notes in the README).
    nlohmann::json DumpState() const;
    Engine& engine() { return *engine_; }
    const std::optional<Replay>& replay() const { return replay_; }
    /// The designer's reload of a run started with `start`; none otherwise.
    LevelReload* levelReload() { return reload_.get(); }

private:
    bool Frame(float seconds);

    GameOptions options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<RenderSystem> render_;
    std::optional<Replay> replay_;
    std::optional<LevelChoice> pendingStart_;
    std::unique_ptr<LevelReload> reload_;
    bool quitRequested_ = false;
};

}  // namespace lb
