// A small UI shell built in code: canvas, services, screens and popups, with taps and the back key driven
// through the real frame loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/DataGame.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "foundation/AudioManager.h"
#include "foundation/LocalisationSystem.h"
#include "foundation/Observer.h"
#include "foundation/PoolController.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "services/AnalyticsManager.h"
#include "support/TestSupport.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace lb::test {

// Builds a small UI scene before each test and lets the test drive it with simulated input. SetUp
// creates the canvas, the services and then the two managers. Tests add screens and popups, which
// go under the shared canvas and into the matching manager's list, and put buttons or labels
// inside them. Tap and PressBack queue input and step the engine, so a test can check the outcome
// as soon as they return.
class ShellTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = MakeCanvas(scene());
        bus = Service<Observer>("Observer");
        data = scene().CreateGameObject("DataGame")->AddComponent<DataGame>();
        GameObject* holder = scene().CreateGameObject("DataManager");
        // Kept inactive while the component is added and its list filled, because activation
        // triggers the load; activating earlier would load with dataList still empty.
        holder->SetActive(false);
        dataManager = holder->AddComponent<DataManager>();
        dataManager->dataList = {data};
        holder->SetActive(true);  // registers and loads the progress
        levels = Service<LevelManager>("LevelManager");
        localisation = Service<LocalisationSystem>("LocalisationSystem");
        analytics = Service<AnalyticsManager>("AnalyticsManager");
        audio = Service<AudioManager>("AudioManager");
        pools = Service<PoolController>("PoolController");
        pools->mainPool = Service<ObjectPool>("MainPool");
        screens = scene().CreateGameObject("ScreenManager")->AddComponent<ScreenManager>();
        popups = scene().CreateGameObject("PopupManager")->AddComponent<PopupManager>();
    }

    Scene& scene() { return engine().scene(); }

    template <class T>
    T* Service(const std::string& name) {
        return scene().CreateGameObject(name)->AddComponent<T>();
    }

    /// A full-screen panel under the canvas with a T on it, listed with the screen manager.
    template <class T>
    T* AddScreen(const std::string& name, bool active = true) {
        GameObject* panel = MakeWidget(canvas, name, {0, 0}, {1080, 1920});
        // Set before the component is added, so with active false the T joins an object that is
        // already inactive.
        panel->SetActive(active);
        T* screen = panel->AddComponent<T>();
        screens->arrScreens.emplace_back(screen);
        return screen;
    }
    /// A popup panel under the canvas with a T on it and a scaled inner panel, listed with the popup manager.
    template <class T>
    T* AddPopup(const std::string& name, bool active = true, bool withPanel = true) {
        GameObject* root = MakeWidget(canvas, name, {0, 0}, {1080, 1920});
        root->SetActive(active);
        T* popup = root->AddComponent<T>();
        // Without a panel, mainPanel keeps whatever T initialises it to.
        if (withPanel)
            popup->mainPanel =
                static_cast<RectTransform*>(MakeWidget(root, "Panel", {0, 0}, {800, 800})->transform());
        popups->arrPopups.emplace_back(popup);
        return popup;
    }

    Button* AddButton(GameObject* parent, const std::string& name, Vec2 position = {0, 0}) {
        return MakeWidget(parent, name, position, {200, 120})->AddComponent<Button>();
    }
    Label* AddLabel(GameObject* parent, const std::string& name) {
        // Built by hand so the RectTransform is in place before the object joins its parent and
        // gets its Label. No position or size is set here.
        auto g = std::make_unique<GameObject>(name);
        g->ReplaceTransform(std::make_unique<RectTransform>());
        return parent->AddChild(std::move(g))->AddComponent<Label>();
    }
    /// A 1x1 picture owned by the test.
    Sprite* MakeSprite() {
        // The vector owns the sprite and the caller only borrows it. Later calls may move the
        // owning pointers but not the sprites, so earlier results stay valid until the fixture is
        // destroyed.
        sprites_.push_back(Sprite::FromPixels(1, 1, {255, 255, 255, 255}));
        return sprites_.back().get();
    }

    /// Finger down on the centre of the widget, up on the next frame.
    void Tap(GameObject* widget) {
        // Widgets may have been added or moved since the last frame, so layout is brought up to
        // date before the corners are read.
        engine().ui().UpdateLayout();
        Vec3 w[4];
        static_cast<RectTransform*>(widget->transform())->GetWorldCorners(w);
        Canvas* c = nullptr;
        // Starts at the widget itself and climbs to the nearest Canvas. If there is none, the
        // assertion leaves only Tap, and the calling test carries on.
        for (GameObject* p = widget; p && !c; p = p->parent()) c = p->GetComponent<Canvas>();
        ASSERT_NE(c, nullptr);
        // The midpoint of two opposite corners is the centre, wherever the widget's pivot lies.
        const Vec2 s = c->CanvasToScreen((w[0].XY() + w[2].XY()) * 0.5f);
        // Input counts y from the opposite edge to the canvas: on a screen 1920 high, 300 becomes
        // 1620.
        const Vec2 pixel{s.x, engine().screenSize().y - s.y};
        Feed(engine(), InputEvent::Kind::FingerDown, pixel);
        Step();
        Feed(engine(), InputEvent::Kind::FingerUp, pixel);
        Step();
    }
    void Tap(Component* widget) { Tap(widget->gameObject()); }
    template <class T>
    void Tap(const Ref<T>& widget) {
        Tap(widget->gameObject());
    }
    /// The phone's back key, for one frame.
    void PressBack() {
        engine().input().Push({InputEvent::Kind::Key, 0, {}, "Escape"});
        Step();
    }
    // Also false when the object is enabled but one of its parents is not.
    static bool Active(const Component* c) { return c->gameObject()->activeInHierarchy(); }

    GameObject* canvas = nullptr;
    Observer* bus = nullptr;
    DataGame* data = nullptr;
    DataManager* dataManager = nullptr;
    LevelManager* levels = nullptr;
    LocalisationSystem* localisation = nullptr;
    AnalyticsManager* analytics = nullptr;
    AudioManager* audio = nullptr;
    PoolController* pools = nullptr;
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;

private:
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace lb::test
