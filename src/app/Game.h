// Game: boots the start-up scene on an engine and runs the frame loop.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace lb {

class Engine;

struct GameOptions {
    std::string dataDir;     // empty: the system's per-user folder
    std::string contentDir;  // empty: "content" next to the executable
    float frameSeconds = 1.0f / 60.0f;
};

class Game {
public:
    static constexpr const char* kStartupScene = "startup.json";

    explicit Game(GameOptions options);
    ~Game();

    /// Loads the start-up scene; false (with the reasons logged) when it cannot be loaded.
    bool Boot();
    /// Runs frames until `seconds` of frame time have passed or a quit was requested.
    void Run(float seconds);
    void RequestQuit() { quitRequested_ = true; }

    /// The live state for tests and tools: brains, progress per mode and every preference.
    nlohmann::json DumpState() const;
    Engine& engine() { return *engine_; }

private:
    GameOptions options_;
    std::unique_ptr<Engine> engine_;
    bool quitRequested_ = false;
};

}  // namespace lb
