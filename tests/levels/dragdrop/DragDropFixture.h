// A small stage for the drop-target levels: a main canvas, a level flow that knows it, an audio manager and
// one level fixture under the canvas, played with finger events through the real frame loop.
#pragma once

#include <string>

#include "core/CoreTypes.h"
#include "core/LevelItem.h"
#include "core/LevelManager.h"
#include "foundation/AudioManager.h"
#include "foundation/FoundationTypes.h"
#include "input/InputTypes.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DragDropTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/Asset.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestSupport.h"

namespace lb::test {

inline const TypeRegistry& DragDropTypes() {
    static TypeRegistry r = [] {
        TypeRegistry t;
        RegisterEngineTypes(t);
        RegisterFoundationTypes(t);
        RegisterInputTypes(t);
        RegisterCoreTypes(t);
        RegisterDragDropLevels(t);
        return t;
    }();
    return r;
}

class DragDropTest : public EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { Boot({1080, 1920}); }

    /// The classes and the fixture folder of the family under test.
    virtual const TypeRegistry& Types() const { return DragDropTypes(); }
    virtual std::string FixtureDir() const { return LB_DRAGDROP_FIXTURES; }

    /// A fresh engine whose screen is `screen` pixels, with the canvas, the flow and the audio manager.
    void Boot(Vec2 screen) {
        StopEngine();
        log_.Clear();
        EngineOptions options;
        options.types = &Types();
        options.contentOverlayDir = FixtureDir();
        options.screenSize = screen;
        StartEngine(options);
        canvasObject = MakeCanvas(engine().scene());
        canvas = canvasObject->GetComponent<Canvas>();
        flow = engine().scene().CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        flow->canvas = canvas;
        engine().scene().CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        Step();
    }

    /// Puts the fixture `file` under the canvas as the level being played, and lets it settle.
    GameObject* Load(const std::string& file) {
        std::vector<std::string> errors;
        Prefab* prefab = engine().assets().LoadPrefab(file, &errors);
        EXPECT_TRUE(prefab) << (errors.empty() ? file : errors.front());
        if (!prefab) return nullptr;
        level = Instantiate(*prefab->root(), canvasObject);
        flow->levelItem = level->GetComponent<LevelItem>();
        Steps(3);
        return level;
    }

    /// The object at `path` below the level root.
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
    static Vec2 Anchored(const GameObject* g) {
        return static_cast<const RectTransform*>(g->transform())->anchoredPosition();
    }

    /// Window pixel (origin top left) of canvas point `c` (origin at the centre, y up).
    Vec2 Pixel(Vec2 c) {
        const Vec2 s = canvas->CanvasToScreen(c);
        return {s.x, engine().screenSize().y - s.y};
    }
    /// The canvas point at the centre of `g`.
    Vec2 CentreOf(const GameObject* g) {
        engine().ui().UpdateLayout();
        return g->transform()->position().XY();
    }
    void Down(Vec2 c) {
        Feed(engine(), InputEvent::Kind::FingerDown, Pixel(c));
        Step();
    }
    void MoveTo(Vec2 c) {
        Feed(engine(), InputEvent::Kind::FingerMove, Pixel(c));
        Step();
    }
    void Up(Vec2 c) {
        Feed(engine(), InputEvent::Kind::FingerUp, Pixel(c));
        Step();
    }
    /// A finger goes down at canvas point `from`, slides to `to` over ten frames and stays down there.
    void Press(Vec2 from, Vec2 to) {
        Down(from);
        for (int i = 1; i <= 10; ++i) MoveTo(from + (to - from) * (float(i) / 10));
    }
    /// Press, then the finger is lifted at `to` (the end drag runs in that frame).
    void Drag(Vec2 from, Vec2 to) {
        Press(from, to);
        Up(to);
    }
    /// Grabs `item` at its centre and lets go of it with its centre at canvas point `to`.
    void DragTo(const GameObject* item, Vec2 to) { Drag(CentreOf(item), to); }
    void DragOnto(const GameObject* item, const GameObject* target) { DragTo(item, CentreOf(target)); }
    void Tap(Vec2 c) {
        Down(c);
        Up(c);
    }
    void Tap(const GameObject* g) { Tap(CentreOf(g)); }
    /// Frames of game time, about `seconds` of it.
    void Wait(float seconds) { Steps(int(seconds * 60 + 0.5f)); }

    /// How often `type` was played since the log was last cleared.
    int Played(const std::string& type) const { return log_.Count("Play sound fx:" + type, LogLevel::Info); }
    bool Won() const { return flow->isWin; }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    LevelManager* flow = nullptr;
    GameObject* level = nullptr;
};

}  // namespace lb::test
