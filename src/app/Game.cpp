// Start-up: register the classes, load the start-up scene, copy it live, run frames.
#include "app/Game.h"

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "core/DataGame.h"
#include "core/DataManager.h"
#include "platform/Engine.h"
#include "platform/content/AssetDatabase.h"
#include "platform/device/Paths.h"
#include "platform/log/Log.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/store/PrefStore.h"

namespace lb {

Game::Game(GameOptions options) : options_(std::move(options)) {
    RegisterGameTypes(TypeRegistry::Game());
    EngineOptions e;
    e.dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    e.contentDir = options_.contentDir.empty() ? ContentDirNextToExecutable() : options_.contentDir;
    engine_ = std::make_unique<Engine>(e);
}

Game::~Game() = default;

bool Game::Boot() {
    if (engine_->options().contentDir.empty()) {
        Log::Error("No content folder: put \"content\" next to the executable or pass --content-dir");
        return false;
    }
    Prefab* startup = engine_->assets().LoadPrefab(kStartupScene);
    if (!startup) return false;
    std::vector<const GameObject*> roots;
    for (const auto& r : startup->roots) roots.push_back(r.get());
    InstantiateAll(roots, engine_->scene());
    return true;
}

void Game::Run(float seconds) {
    float elapsed = 0;
    while (elapsed + 1e-6f < seconds && !quitRequested_) {
        engine_->Step(options_.frameSeconds);
        elapsed += options_.frameSeconds;
    }
}

nlohmann::json Game::DumpState() const {
    nlohmann::json state;
    DataManager* data = DataManager::Instance();
    DataGame* game = data ? data->GetData<DataGame>() : nullptr;
    state["brains"] = game ? game->brain : 0;
    nlohmann::json progress = nlohmann::json::object();
    if (game) {
        for (GameMode mode : {GameMode::main, GameMode::save, GameMode::erase}) {
            progress[GameModeName(mode)] = {{"current", game->GetCurrentLevel(mode)},
                                            {"highest", game->GetHighestLevel(mode)},
                                            {"unlocked", game->IsUnLockMode(mode)}};
        }
    }
    state["progress"] = std::move(progress);
    state["prefs"] = engine_->prefs().ToJson();
    return state;
}

}  // namespace lb
