// Start-up: register the classes, load the start-up scene, copy it live, run frames.
#include "app/Game.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "app/LevelReload.h"
#include "core/DataGame.h"
#include "core/LevelManager.h"
#include "foundation/AudioManager.h"
#include "foundation/LocalisationSystem.h"
#include "platform/Engine.h"
#include "platform/content/AssetDatabase.h"
#include "platform/device/Paths.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdService.h"
#include "platform/store/PrefStore.h"
#include "ui/DisplayFps.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace lb {
namespace {

/// The scene's frame-time overlay, also when it is switched off or its object is inactive.
DisplayFps* FindDisplayFps(const Scene& scene) {
    for (const auto& root : scene.roots())
        if (auto* fps = root->GetComponentInChildren<DisplayFps>(true)) return fps;
    return nullptr;
}

/// Activates `object` and everything under it that carries `tag`.
void ActivateTagged(GameObject& object, std::string_view tag) {
    // The walk goes on below a match and below untagged objects, so tagged objects at any depth
    // are found; untagged parents are left as they are.
    if (object.CompareTag(tag)) object.SetActive(true);
    for (std::size_t i = 0; i < object.childCount(); ++i) ActivateTagged(*object.child(i), tag);
}

// Switching on needs both the object and the component active, while switching off only disables
// the component. A scene without an overlay is left alone.
void ShowFps(const Scene& scene, bool on) {
    DisplayFps* fps = FindDisplayFps(scene);
    if (!fps) return;
    if (on) fps->gameObject()->SetActive(true);
    fps->SetEnabled(on);
}

}  // namespace

// Sets up the engine and its services but opens no window and loads no scene; that is left to
// Boot, which can report failure. The classes are registered first, before any content is read.
Game::Game(GameOptions options) : options_(std::move(options)) {
    RegisterGameTypes(TypeRegistry::Game());
    EngineOptions e;
    // An option left empty falls back to a default or a search, and the search may come back empty
    // too: Boot refuses to go on without a content folder but accepts a missing level bundle.
    e.dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    e.contentDir = options_.contentDir.empty() ? FindContentDir() : options_.contentDir;
    e.contentOverlayDir = options_.overlayDir;
    e.packagedDir = options_.packagedDir.empty() ? FindPackagedDir() : options_.packagedDir;
    e.screenSize = {float(options_.width), float(options_.height)};
    if (options_.headless) e.audioDriver = "dummy";  // silent, but every mixer call is still made
    engine_ = std::make_unique<Engine>(e);
    engine_->ads().SetOptions(options_.ads);
    if (options_.offline) engine_->network().SetReachability(NetworkReachability::NotReachable);
    engine_->store().SetIdentifier(LB_STORE_ID);
    engine_->store().SetOpensInSystem(!options_.headless);
    engine_->haptics().SetUsesDevice(!options_.headless);
    Random::SetSeed(options_.seed);
}

Game::~Game() {
    // Members would otherwise be destroyed in reverse order of declaration, the renderer and
    // display before the engine. The engine was given only a raw pointer to the renderer, so that
    // is taken out first. There is no renderer when Boot was not called or stopped early.
    if (render_) engine_->RemoveSystem(render_.get());
    // Scene objects go before the renderer and the display that drew them.
    engine_.reset();
    // The renderer was built on a reference to the display, so it goes before it.
    render_.reset();
    display_.reset();
}

// Each step relies on the one before: the renderer needs an open display, and the cheat and
// overlay switches need the live scene. An early return leaves what was already made to the
// destructor.
bool Game::Boot() {
    if (engine_->options().contentDir.empty()) {
        Log::Error(
            "No content folder: put \"content\" next to the executable (or in ../share/lightbulb) or pass "
            "--content-dir");
        return false;
    }
    const EngineOptions& where = engine_->options();
    Log::Info("Content from ", where.contentDir, "; level bundle from ",
              where.packagedDir.empty() ? "nowhere" : where.packagedDir, "; saves in ",
              where.dataDir.empty() ? "memory" : where.dataDir);
    DisplayOptions d;
    d.headless = options_.headless;
    d.width = options_.width;
    d.height = options_.height;
    display_ = std::make_unique<Display>(d);
    if (!display_->ok()) {
        Log::Error("Cannot open the game's window; --headless runs without one");
        return false;
    }
    render_ = std::make_unique<RenderSystem>(*display_);
    if (options_.drawEveryFrame) render_->SetDrawEveryFrame(true);
    engine_->physics().SetDebugDraw(options_.showColliders);
    engine_->AddSystem(render_.get());
    if (!options_.start.empty()) {
        std::string error;
        // The text is parsed before the scene loads, so a malformed one fails the boot. The level
        // itself is started by Frame, after the first step.
        pendingStart_ = ParseLevelChoice(options_.start, &error);
        if (!pendingStart_) {
            Log::Error("--start ", options_.start, ": ", error);
            return false;
        }
        // Made only together with a start level, so `watch` has no effect without one.
        reload_ = std::make_unique<LevelReload>(engine_->assets(), options_.watch);
    }
    std::vector<std::string> errors;
    Prefab* startup = engine_->assets().LoadPrefab(kStartupScene, &errors);
    if (!startup) {
        // The errors name files inside the content folder; say which folder that was.
        const std::filesystem::path content = std::filesystem::absolute(engine_->options().contentDir);
        for (const std::string& e : errors) Log::Error((content / e).string());
        return false;
    }
    // The pointers are only borrowed from the loaded prefab, which keeps its roots; the live scene
    // gets copies.
    std::vector<const GameObject*> roots;
    for (const auto& r : startup->roots) roots.push_back(r.get());
    InstantiateAll(roots, engine_->scene());
    if (options_.cheats)
        for (const auto& root : engine_->scene().roots()) ActivateTagged(*root, kCheatTag);
    if (options_.showFps) ShowFps(engine_->scene(), true);
    return true;
}

// Both callbacks capture this object, so the replay must not be used after the game is gone. A
// screenshot asked for before Boot has made the renderer is dropped.
void Game::SetReplay(Replay replay) {
    replay_ = std::move(replay);
    replay_->SetState([this] { return DumpState(); });
    replay_->SetScreenshot([this](const std::string& path) {
        if (render_) render_->RequestScreenshot(path);
    });
}

// Events come first, so the replay and the step both work with this frame's input. Closing the
// window only sets the quit flag and the frame is still finished; Run and Tick look at the flag
// afterwards. False here means only that the replay failed.
bool Game::Frame(float seconds) {
    if (display_ && !display_->PumpEvents(engine_->input(), engine_->lifecycle())) quitRequested_ = true;
    if (display_) engine_->SetScreenSize(display_->pixelSize());
    // Runs before the step, so the replay sees the state the previous frame left, and a failure
    // ends the run without stepping again.
    if (replay_ && !replay_->BeforeFrame(*engine_)) {
        Log::Error(replay_->failure());
        return false;
    }
    engine_->Step(seconds);
    if (pendingStart_) {
        // After the first frame: the screen and popup managers have started.
        StartLevelDirectly(*pendingStart_);
        // Cleared whatever the outcome, so the start is tried once; a failure has already been
        // logged.
        pendingStart_.reset();
    }
    if (reload_) reload_->Update(Input::GetKeyDown("F5"));
    if (Input::GetKeyDown("F2")) engine_->physics().SetDebugDraw(!engine_->physics().debugDraw());
    if (Input::GetKeyDown("F3")) {
        const DisplayFps* fps = FindDisplayFps(engine_->scene());
        // The new state is the opposite of what is really showing, not of a remembered flag: an
        // overlay that is enabled on an inactive object counts as off, so F3 shows it.
        ShowFps(engine_->scene(), !(fps && fps->IsActiveAndEnabled()));
    }
    return true;
}

bool Game::Run(float seconds) {
    using clock = std::chrono::steady_clock;
    double elapsed = 0;
    auto last = clock::now();
    // The small tolerance absorbs rounding in the summed steps. With steps of 0.01f, 100 frames
    // add up to about 0.99999998, and without it a run of 1 second would take a 101st frame.
    while (!quitRequested_ && (seconds <= 0 || elapsed + 1e-6 < seconds)) {
        // The end of the replay stops only a run without a time limit; with one, frames go on
        // until the time is up.
        if (replay_ && replay_->finished() && seconds <= 0) break;
        float dt = options_.frameSeconds;
        if (!options_.headless) {
            // A window runs on the wall clock, at most 60 frames per second.
            auto now = clock::now();
            const auto budget = std::chrono::duration<double>(options_.frameSeconds);
            // Sleeps for what is left of the frame's budget. The clock is read again afterwards,
            // so the measured step includes the sleep.
            if (now - last < budget) std::this_thread::sleep_for(budget - (now - last));
            now = clock::now();
            // The cap keeps a stall from becoming one huge step: after a pause of 2 seconds the
            // game moves on by 0.1. The time limit counts these capped steps, not wall time.
            dt = std::min(0.1f, float(std::chrono::duration<double>(now - last).count()));
            last = now;
            if (replay_) dt = options_.frameSeconds;  // a replay plays the same on every machine
        }
        if (!Frame(dt)) return false;
        elapsed += dt;
    }
    return true;
}

bool Game::SaveScreenshot(const std::string& path) {
    return render_ && render_->SaveScreenshot(path);
}

namespace {

/// The shown screens and open popups (the "screen" is the one drawn on top), and the level flow.
void AddShellState(nlohmann::json& state) {
    // Both lists start as arrays, so without a manager they are written as [] and not null. Empty
    // slots and inactive objects are left out.
    nlohmann::json screens = nlohmann::json::array();
    nlohmann::json popups = nlohmann::json::array();
    ScreenBase* top = nullptr;
    if (const ScreenManager* manager = ScreenManager::Instance()) {
        for (const auto& s : manager->arrScreens)
            if (s && s->gameObject()->activeInHierarchy()) screens.push_back(s->GetName());
        top = manager->TopShownScreen();
    }
    if (const PopupManager* manager = PopupManager::Instance())
        for (const auto& p : manager->arrPopups)
            if (p && p->gameObject()->activeInHierarchy()) popups.push_back(p->GetName());
    // With no screen shown the key is still there, holding null.
    state["screen"] = top ? nlohmann::json(top->GetName()) : nlohmann::json();
    state["screens"] = std::move(screens);
    state["popups"] = std::move(popups);
    const LevelManager* flow = LevelManager::Instance();
    // Without a level flow the state reads as mode main, level 0, not live and not won.
    state["mode"] = GameModeName(flow ? flow->gameMode : GameMode::main);
    state["level"] = flow ? flow->currentLevel : 0;
    state["levelLive"] = flow && flow->levelItem;
    state["levelWon"] = flow && flow->isWin;
}

}  // namespace

nlohmann::json Game::DumpState() const {
    nlohmann::json state;
    DataGame* game = DataGame::Current();
    AddShellState(state);
    state["brains"] = game ? game->brain : 0;
    // Starts as an object, so without saved data a reader finds {} under "progress".
    nlohmann::json progress = nlohmann::json::object();
    if (game) {
        for (GameMode mode : {GameMode::main, GameMode::save, GameMode::erase}) {
            progress[GameModeName(mode)] = {{"current", game->GetCurrentLevel(mode)},
                                            {"highest", game->GetHighestLevel(mode)},
                                            {"unlocked", game->IsUnLockMode(mode)}};
        }
    }
    state["progress"] = std::move(progress);
    // Unlike the other keys, "language" is missing altogether when there is no localisation
    // system.
    if (LocalisationSystem* localisation = LocalisationSystem::Instance())
        state["language"] = EnumName(localisation->GetCurrentLanguage());
    const AudioManager* audio = AudioManager::Instance();
    // Without an audio manager, sound and music are both reported as on.
    state["sound"] = !audio || audio->IsSoundOn();
    state["music"] = !audio || audio->IsMusicOn();
    state["prefs"] = engine_->prefs().ToJson();
    return state;
}

}  // namespace lb
