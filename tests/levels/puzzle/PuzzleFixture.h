// A small stage for the puzzle levels: the main camera, a main canvas, a level flow, an audio manager and one
// level fixture, initialised as the flow does and played with finger events through the real frame loop.
#pragma once

#include <string>

#include "core/CoreTypes.h"
#include "core/LevelItem.h"
#include "core/LevelManager.h"
#include "foundation/AudioManager.h"
#include "foundation/FoundationTypes.h"
#include "input/InputTypes.h"
#include "levels/puzzle/PuzzleTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/scene/Asset.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "support/TestSupport.h"

namespace lb::test {

inline const TypeRegistry& PuzzleTypes() {
    static TypeRegistry r = [] {
        TypeRegistry t;
        RegisterEngineTypes(t);
        RegisterFoundationTypes(t);
        RegisterInputTypes(t);
        RegisterCoreTypes(t);
        RegisterPuzzleLevels(t);
        return t;
    }();
    return r;
}

class PuzzleTest : public EngineTest {
protected:
    /// The camera's size at the start: 100 pixels to the world unit on the 1080x1920 screen.
    static constexpr float kCameraSize = 9.6f;

    void SetUp() override {
        EngineOptions options;
        options.types = &PuzzleTypes();
        options.contentOverlayDir = LB_PUZZLE_FIXTURES;
        options.screenSize = {1080, 1920};
        StartEngine(options);
        GameObject* eye = engine().scene().CreateGameObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->orthographicSize = kCameraSize;
        canvasObject = MakeCanvas(engine().scene());
        canvas = canvasObject->GetComponent<Canvas>();
        flow = engine().scene().CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        flow->canvas = canvas;
        engine().scene().CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        Step();
        log_.Clear();
    }

    /// Makes the fixture `file` the level being played (in the world, or under the canvas for a level built
    /// from widgets), initialises it and lets it settle.
    GameObject* Load(const std::string& file) {
        std::vector<std::string> errors;
        Prefab* prefab = engine().assets().LoadPrefab(file, &errors);
        EXPECT_TRUE(prefab) << (errors.empty() ? file : errors.front());
        if (!prefab) return nullptr;
        const bool widgets = prefab->root()->GetComponent<LevelItem>()->isUiGame;
        level = widgets ? Instantiate(*prefab->root(), canvasObject) : Instantiate(*prefab->root());
        LevelItem* item = level->GetComponent<LevelItem>();
        flow->levelItem = item;
        item->OnInit();
        Steps(3);
        return level;
    }

    /// The component T of the object at `path` below the level root.
    template <class T>
    T* Get(const std::string& path) const {
        GameObject* g = level ? level->Find(path) : nullptr;
        T* c = g ? g->GetComponent<T>() : nullptr;
        EXPECT_TRUE(c) << path << " has no such component";
        return c;
    }
    Vec2 WorldOf(const std::string& path) const {
        GameObject* g = level ? level->Find(path) : nullptr;
        EXPECT_TRUE(g) << "no object " << path;
        return g ? g->transform()->position().XY() : Vec2{};
    }

    /// Window pixel (origin top left) of world point `w`.
    Vec2 Pixel(Vec2 w) {
        const Vec3 s = Camera::main()->WorldToScreenPoint(Vec3(w));
        return {s.x, engine().screenSize().y - s.y};
    }
    void Down(Vec2 w) {
        Feed(engine(), InputEvent::Kind::FingerDown, Pixel(w));
        Step();
    }
    void MoveTo(Vec2 w) {
        Feed(engine(), InputEvent::Kind::FingerMove, Pixel(w));
        Step();
    }
    void Up(Vec2 w) {
        Feed(engine(), InputEvent::Kind::FingerUp, Pixel(w));
        Step();
    }
    /// Down at world point `from`, a glide to `to` over ten frames, up there.
    void Drag(Vec2 from, Vec2 to) {
        Down(from);
        for (int i = 1; i <= 10; ++i) MoveTo(from + (to - from) * (float(i) / 10));
        Up(to);
    }
    void Drag(const std::string& from, const std::string& to) { Drag(WorldOf(from), WorldOf(to)); }
    void Tap(Vec2 w) {
        Down(w);
        Up(w);
    }
    /// The object at `path` below the level root.
    GameObject* Find(const std::string& path) const {
        GameObject* g = level ? level->Find(path) : nullptr;
        EXPECT_TRUE(g) << "no object " << path;
        return g;
    }
    /// Window pixel of canvas point `c`.
    Vec2 CanvasPixel(Vec2 c) {
        const Vec2 s = canvas->CanvasToScreen(c);
        return {s.x, engine().screenSize().y - s.y};
    }
    /// Window pixel of the centre of `g`: a widget's through the canvas, a world object's through the camera
    /// as it is now.
    Vec2 PixelOf(const GameObject* g) {
        engine().ui().UpdateLayout();
        const Vec2 at = g->transform()->position().XY();
        return g->transform()->IsRect() ? CanvasPixel(at) : Pixel(at);
    }
    /// One finger event at window pixel `pixel`, then a frame.
    void Finger(InputEvent::Kind kind, Vec2 pixel, int id = 0) {
        Feed(engine(), kind, pixel, id);
        Step();
    }
    /// Down at window pixel `from`, a glide to `to` over ten frames, up there.
    void DragPixels(Vec2 from, Vec2 to) {
        Finger(InputEvent::Kind::FingerDown, from);
        for (int i = 1; i <= 10; ++i)
            Finger(InputEvent::Kind::FingerMove, from + (to - from) * (float(i) / 10));
        Finger(InputEvent::Kind::FingerUp, to);
    }
    /// A tap on the centre of `g`.
    void Tap(const GameObject* g) {
        const Vec2 p = PixelOf(g);
        Finger(InputEvent::Kind::FingerDown, p);
        Finger(InputEvent::Kind::FingerUp, p);
    }

    /// Frames of game time, about `seconds` of it.
    void Wait(float seconds) { Steps(int(seconds * 60 + 0.5f)); }

    int Played(const std::string& type) const { return log_.Count("Play sound fx:" + type, LogLevel::Info); }
    bool Won() const { return flow->isWin; }

    Camera* camera = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    LevelManager* flow = nullptr;
    GameObject* level = nullptr;
};

}  // namespace lb::test
