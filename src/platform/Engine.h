// Engine: owns the clock, the scene, timed tasks, tweens, the preference store, the sound device and app
// lifecycle, and runs the frame loop in its fixed order.
//
// One frame, Engine::Step(realSeconds):
//   1. clock advances (scaled time follows the time scale)
//   2. input systems read their events (touches, then the UI's pointer events, then the advert service's
//      events queued in earlier frames)
//   3. Start of components that became active since the last pass
//   4. fixed steps of 0.02 s of scaled time: FixedUpdate, then each system's fixed step (physics and
//      its reports)
//   5. Update
//   6. timed tasks
//   7. tweens
//   8. LateUpdate
//   9. deferred destroys, then a pending scene change
//  10. render systems
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/AppStore.h"
#include "platform/device/Haptics.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/Network.h"
#include "platform/math/Vector.h"
#include "platform/time/Clock.h"

namespace lb {

class Scene;
class TaskScheduler;
class TweenManager;
class PrefStore;
class GameObject;
class AssetDatabase;
class TypeRegistry;
class InputSystem;
class UiSystem;
struct TextServices;
class PhysicsWorld;
class AnalyticsService;
class AdService;
class AudioMixer;
class PaintSystem;

/// A piece of the engine that takes part in the frame (input, physics, render). Registered by the app.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep(float fixedDelta) { (void)fixedDelta; }
    virtual void OnRender() {}
};

struct EngineOptions {
    /// Folder of the preference store; empty keeps preferences in memory only.
    std::string dataDir;
    /// The content folder that asset paths are relative to.
    std::string contentDir;
    /// Files here take the place of the content folder's files of the same path; empty for none.
    std::string contentOverlayDir;
    /// The packaged read-only data folder (the level bundle); empty when there is none.
    std::string packagedDir;
    /// Classes that content may name; null means the game's registry.
    const TypeRegistry* types = nullptr;
    /// At most this many fixed steps per frame, so that a long stall does not snowball.
    int maxFixedStepsPerFrame = 8;
    /// The SDL audio driver to ask for: "dummy" for headless runs, empty for the system's own. Without a
    /// working device the engine falls back to the dummy driver.
    std::string audioDriver;
    /// Size of the screen in pixels until a display reports its own.
    Vec2 screenSize{1080, 1920};
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    /// Posts quit, then destroys every object and clears every task and tween.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Exactly one exists at a time.
    static Engine& Current();
    static bool Exists();

    Clock& clock() { return clock_; }
    Scene& scene() { return *scene_; }
    TaskScheduler& tasks() { return *tasks_; }
    TweenManager& tweens() { return *tweens_; }
    /// The one physics world; a system whose fixed step runs in step 4.
    PhysicsWorld& physics() { return *physics_; }
    PrefStore& prefs() { return *prefs_; }
    AssetDatabase& assets() { return *assets_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    /// The stand-in analytics service, writing to the data folder.
    AnalyticsService& analytics() { return *analytics_; }
    /// The device's network reachability.
    Network& network() { return network_; }
    /// The game's store identifier and the opening of store addresses.
    AppStore& store() { return store_; }
    /// The device's vibration motor, if it has one.
    Haptics& haptics() { return haptics_; }
    /// The stand-in ad-mediation service; a system whose input step delivers its events.
    AdService& ads() { return *ads_; }
    InputSystem& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    /// The texture-painting facility's fingers; a system whose input step runs after the UI's.
    PaintSystem& painting() { return *painting_; }
    /// Fonts, emoji and the text renderer, made on first use.
    TextServices& text();
    /// The sound device, opened on first use (loading a sound clip opens it).
    AudioMixer& audio();
    /// The screen (or headless frame) size in pixels.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size);
    const EngineOptions& options() const { return options_; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    /// Runs one frame that lasted `realSeconds`.
    void Step(float realSeconds);
    /// Runs `frames` frames of `realSeconds` each.
    void Run(int frames, float realSeconds);

    /// Replaces the scene at the end of the frame: every root not kept across scenes is destroyed, then
    /// `load` builds the new one.
    void LoadScene(std::function<void()> load);

    /// Sends quit once (later calls do nothing); the destructor calls it too.
    void Quit();

private:
    EngineOptions options_;
    Clock clock_;
    Lifecycle lifecycle_;
    Network network_;
    AppStore store_;
    Haptics haptics_;
    std::unique_ptr<TaskScheduler> tasks_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<AssetDatabase> assets_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<PaintSystem> painting_;
    std::unique_ptr<TextServices> text_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<AudioMixer> audio_;
    Vec2 screenSize_;
    std::vector<EngineSystem*> systems_;
    std::function<void()> pendingScene_;
    double fixedAccumulator_ = 0;
    bool quitSent_ = false;
};

}  // namespace lb
