// A small stage for the puzzle levels: a main camera, a main canvas, a level flow that knows it and an audio
// manager; a level fixture played with finger events through the real frame loop, under the canvas when it
// is built from widgets and in the world otherwise.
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
        eye->transform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->orthographicSize = kCameraSize;
        canvasObject = MakeCanvas(engine().scene());
        canvas = canvasObject->GetComponent<Canvas>();
        flow = engine().scene().CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        flow->canvas = canvas;
        engine().scene().CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        Step();
    }

    /// Makes the fixture `file` the level being played (under the canvas when it is built from widgets),
    /// runs its set-up, and lets it settle.
    GameObject* Load(const std::string& file) {
        std::vector<std::string> errors;
        Prefab* prefab = engine().assets().LoadPrefab(file, &errors);
        EXPECT_TRUE(prefab) << (errors.empty() ? file : errors.front());
        if (!prefab) return nullptr;
        const LevelItem* shape = prefab->root()->GetComponent<LevelItem>();
        level = Instantiate(*prefab->root(), shape && shape->isUiGame ? canvasObject : nullptr);
        flow->levelItem = level->GetComponent<LevelItem>();
        flow->levelItem->OnInit();
        Steps(3);
        return level;
    }

    GameObject* Find(const std::string& path) const {
        GameObject* g = level ? level->Find(path) : nullptr;
        EXPECT_TRUE(g) << "no object " << path;
        return g;
    }
    template <class T>
    T* Get(const std::string& path) const {
        GameObject* g = Find(path);
        T* c = g ? g->GetComponent<T>() : nullptr;
        EXPECT_TRUE(c) << path << " has no such component";
        return c;
    }

    /// Window pixel (origin top left) of world point `w`, through the camera as it is now.
    Vec2 WorldPixel(Vec2 w) {
        const Vec3 s = camera->WorldToScreenPoint({w.x, w.y, 0});
        return {s.x, engine().screenSize().y - s.y};
    }
    /// Window pixel of canvas point `c`.
    Vec2 CanvasPixel(Vec2 c) {
        const Vec2 s = canvas->CanvasToScreen(c);
        return {s.x, engine().screenSize().y - s.y};
    }
    /// Window pixel of the centre of `g`: a widget's through the canvas, a world object's through the camera.
    Vec2 PixelOf(const GameObject* g) {
        engine().ui().UpdateLayout();
        const Vec2 at = g->transform()->position().XY();
        return g->transform()->IsRect() ? CanvasPixel(at) : WorldPixel(at);
    }

    void Finger(InputEvent::Kind kind, Vec2 pixel, int id = 0) {
        Feed(engine(), kind, pixel, id);
        Step();
    }
    /// A finger goes down at `from`, slides to `to` in `moves` frames, and is lifted there.
    void Drag(Vec2 from, Vec2 to, int moves = 10) {
        Finger(InputEvent::Kind::FingerDown, from);
        for (int i = 1; i <= moves; ++i)
            Finger(InputEvent::Kind::FingerMove, from + (to - from) * (float(i) / moves));
        Finger(InputEvent::Kind::FingerUp, to);
    }
    void Tap(const GameObject* g) {
        const Vec2 p = PixelOf(g);
        Finger(InputEvent::Kind::FingerDown, p);
        Finger(InputEvent::Kind::FingerUp, p);
    }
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
