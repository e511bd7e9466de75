// The frame loop and the engine's services.
#include "platform/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/TextAsset.h"
#include "platform/input/InputSystem.h"
#include "platform/paint/PaintSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/PrefStore.h"
#include "platform/text/TextServices.h"
#include "platform/time/TaskScheduler.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiSystem.h"

namespace lb {
namespace {
// Builds the engine's services, drives them through each frame and takes them down in a set order.
// The running engine is kept in this one pointer, which the constructor sets before it makes any
// service, so that code run during setup can already reach Current(). Step hands each phase to the
// scene, the tasks, the tweens and the registered systems in turn.
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (current) {
        std::fprintf(stderr, "Engine: a second engine was created while one is running\n");
        std::abort();
    }
    current = this;
    tasks_ = std::make_unique<TaskScheduler>(clock_);
    tweens_ = std::make_unique<TweenManager>(clock_);
    physics_ = std::make_unique<PhysicsWorld>();
    AddSystem(physics_.get());
    prefs_ = std::make_unique<PrefStore>(options_.dataDir);
    assets_ = std::make_unique<AssetDatabase>(options_.contentDir,
                                              options_.types ? *options_.types : TypeRegistry::Game());
    assets_->SetOverlayDir(options_.contentOverlayDir);
    RegisterSpriteLoaders(*assets_);
    RegisterTextLoaders(*assets_);
    RegisterAudioLoaders(*assets_);
    analytics_ = std::make_unique<AnalyticsService>(options_.dataDir);
    scene_ = std::make_unique<Scene>(*tasks_);
    input_ = std::make_unique<InputSystem>();
    ui_ = std::make_unique<UiSystem>();
    // Step calls the systems in the order they were added, so touches are read before the UI,
    // painting and adverts take their input turn.
    AddSystem(input_.get());
    AddSystem(ui_.get());
    painting_ = std::make_unique<PaintSystem>();
    AddSystem(painting_.get());
    ads_ = std::make_unique<AdService>(*this);
    AddSystem(ads_.get());
    // Comes after the input system is made, because SetScreenSize passes the height on to it.
    SetScreenSize(options_.screenSize);
}

AudioMixer& Engine::audio() {
    if (!audio_) audio_ = std::make_unique<AudioMixer>(options_.audioDriver, lifecycle_);
    return *audio_;
}

TextServices& Engine::text() {
    if (!text_) text_ = std::make_unique<TextServices>(options_.contentDir);
    return *text_;
}

void Engine::SetScreenSize(Vec2 size) {
    screenSize_ = size;
    input_->SetScreenHeight(size.y);
}

// Quit goes out first, while the services its listeners may use still exist. The scene was built
// on the task scheduler and is destroyed before it. Preferences are saved late, so values written
// during the teardown are kept.
Engine::~Engine() {
    Quit();
    scene_->Clear();
    tweens_->KillAll();
    tasks_->StopEverything();
    scene_.reset();
    RemoveSystem(ads_.get());
    ads_.reset();
    RemoveSystem(physics_.get());
    physics_.reset();
    assets_.reset();  // the clips go before the sound device they were decoded for
    audio_.reset();
    analytics_.reset();
    prefs_->Save();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) {
        std::fprintf(stderr, "Engine: no engine is running\n");
        std::abort();
    }
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

// Adding a system twice has no effect. Systems must not be added or removed from inside their own
// frame calls, since Step is walking this list then.
void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(systems_, system);
}

void Engine::Step(float realSeconds) {
    clock_.BeginFrame(realSeconds);
    for (EngineSystem* s : systems_) s->OnInput();
    scene_->RunStarts();

    fixedAccumulator_ += clock_.DeltaTime();
    int steps = 0;
    // Time short of a whole step is carried to the next frame: 0.05 s from empty runs two steps
    // and keeps 0.01 s. The epsilon lets a step run when rounding leaves the sum a hair too small.
    while (fixedAccumulator_ + kTimeEpsilon >= Clock::kFixedDeltaTime) {
        fixedAccumulator_ -= Clock::kFixedDeltaTime;
        if (steps++ >= options_.maxFixedStepsPerFrame) continue;  // drop what a stall piled up
        scene_->RunFixedUpdate();
        for (EngineSystem* s : systems_) s->OnFixedStep(Clock::kFixedDeltaTime);
    }
    // A step taken thanks to the epsilon can leave a tiny negative remainder.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    // Components that became active during the fixed steps get their Start before their first
    // Update.
    scene_->RunStarts();
    scene_->RunUpdate();
    tasks_->Process();
    tweens_->Update();
    scene_->RunLateUpdate();
    scene_->FlushDestroys();
    if (pendingScene_) {
        // Cleared before the load runs, so that a LoadScene call made from inside it stays pending
        // for the next frame.
        auto load = std::move(pendingScene_);
        pendingScene_ = nullptr;
        scene_->DestroyAllExceptKept();
        load();
    }
    for (EngineSystem* s : systems_) s->OnRender();
}

void Engine::Run(int frames, float realSeconds) {
    for (int i = 0; i < frames; ++i) Step(realSeconds);
}

// A second request in the same frame replaces the first.
void Engine::LoadScene(std::function<void()> load) {
    pendingScene_ = std::move(load);
}

void Engine::Quit() {
    if (quitSent_) return;
    // Set before posting, so a listener that calls Quit again does not send it twice.
    quitSent_ = true;
    lifecycle_.PostQuit();
}

}  // namespace lb
