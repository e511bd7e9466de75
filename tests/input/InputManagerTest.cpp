// The first-finger poller drives a level's handler from real touches and the mouse, through the frame loop;
// the level contract initialises and switches the handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/LevelIdentify.h"
#include "core/LevelItem.h"
#include "core/LevelManager.h"
#include "foundation/FoundationTypes.h"
#include "input/InputHandler.h"
#include "input/InputManager.h"
#include "input/InputTypes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/TestSupport.h"

namespace lb {
namespace {
using K = InputEvent::Kind;

/// Writes "select", "drag" and "release" into a list, with the world point under the pointer.
class RecordingHandler : public InputHandler {
public:
    LB_OBJECT(RecordingHandler, InputHandler)
    std::vector<std::string> calls;
    void OnSelect() override { Record("select"); }
    void OnDrag() override { Record("drag"); }
    void OnRelease() override { Record("release"); }
    // The return type is qualified because the inherited member LevelItem hides the class of the
    // same name inside this scope.
    lb::LevelItem* level() const { return LevelItem.Get(); }
    Camera* camera() const { return cam.Get(); }
    Vec2 world() const { return touchPosWorld2D; }

private:
    // Notes the call first and converts the pointer position only if a camera has been set.
    // Without a camera the call is still listed and touchPosWorld2D keeps its previous value.
    void Record(const char* what) {
        calls.push_back(what);
        if (cam) touchPosWorld2D = cam->ScreenToWorldPoint(Vec3(Input::mousePosition())).XY();
    }
};

/// A level whose OnInit adds a click listener to its button, as real levels do.
class CountingLevel : public LevelItem {
public:
    LB_OBJECT(CountingLevel, LevelItem)
    static void Reflect(FieldsOf<CountingLevel>& f) { f.Field("button", &CountingLevel::button); }
    Ref<Button> button;
    int clicks = 0;
    void OnInit() override {
        LevelItem::OnInit();
        // Adds a listener on every call and does not look for an earlier one, so OnInit is meant
        // to run once per copy.
        if (button) button->onClick.Add(Action<>::Bind(this, [this] { ++clicks; }));
    }
};

// Built once on first use and kept for the whole run, because EngineOptions holds only a pointer
// to it. The two test classes are added beside the real ones so that the templates can name them.
const TypeRegistry& Types() {
    static TypeRegistry registry = [] {
        TypeRegistry r;
        RegisterEngineTypes(r);
        RegisterFoundationTypes(r);
        RegisterInputTypes(r);
        RegisterCoreTypes(r);
        r.Add<RecordingHandler>();
        r.Add<CountingLevel>();
        return r;
    }();
    return registry;
}

// An orthographicSize of 5 is half the view height, so on the fixture's square 1000-pixel screen
// the view is 10 units each way and 100 pixels make one unit. The recording handler and the poller
// share the object Level/Input.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera", "orthographicSize": 5}]},
  {"name": "Level", "components": [{"class": "LevelItem", "inputHandler": "Level/Input#0"}],
   "children": [{"name": "Input", "components": [
      {"class": "RecordingHandler"}, {"class": "InputManager", "handle": "Level/Input"}]}]}
]})";

class InputManagerTest : public test::EngineTest {
protected:
    // Starts the engine itself and does not call the base SetUp, since the registry and the screen
    // size go in with the start options.
    void SetUp() override {
        EngineOptions o;
        o.types = &Types();
        o.screenSize = {1000, 1000};
        StartEngine(o);
        std::vector<std::string> errors;
        prefab_ = ReadTemplate(kLevel, "level.json", {&Types(), nullptr}, errors);
        ASSERT_TRUE(prefab_) << errors.front();
        std::vector<const GameObject*> roots;
        // These pointers are only borrowed: prefab_ keeps owning the template objects, and the
        // scene receives copies.
        for (const auto& r : prefab_->roots) roots.push_back(r.get());
        InstantiateAll(roots, engine().scene());
        level_ = engine().scene().Find("Level")->GetComponent<LevelItem>();
        handler_ = engine().scene().Find("Level/Input")->GetComponent<RecordingHandler>();
        // Nothing in this scene starts the level, so the fixture does. This call connects the
        // handler to the level and camera and makes it active; without it the poller would have no
        // active handler to call.
        level_->OnInit();
    }
    // Queues one event and runs one frame, so successive phases of a gesture reach the poller in
    // separate frames. `p` is in window pixels with y growing downwards.
    void Feed(K kind, Vec2 p, int id = 0) {
        test::Feed(engine(), kind, p, id);
        Step();
    }
    std::vector<std::string>& calls() { return handler_->calls; }

    std::unique_ptr<Prefab> prefab_;
    LevelItem* level_ = nullptr;
    RecordingHandler* handler_ = nullptr;
};

TEST_F(InputManagerTest, OnInitHandsTheLevelAndTheMainCameraToTheHandlerAndSwitchesItOn) {
    EXPECT_EQ(handler_->level(), level_);
    EXPECT_EQ(handler_->camera(), Camera::main());
    EXPECT_TRUE(handler_->isActive);
}

TEST_F(InputManagerTest, FingerPhasesBecomeSelectDragAndRelease) {
    Feed(K::FingerDown, {500, 500});
    Step();  // resting: no drag
    Feed(K::FingerMove, {750, 250});
    Feed(K::FingerUp, {750, 250});
    // One more frame after the lift, which would expose a release reported twice.
    Step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"select", "drag", "release"}));
    // At 100 pixels to the unit, x is (750 - 500) / 100 = 2.5. Window y runs down and world y up,
    // so y is (500 - 250) / 100 = 2.5 as well.
    EXPECT_NEAR(handler_->world().x, 2.5f, 1e-4) << "a quarter of the 10-unit view right of the centre";
    EXPECT_NEAR(handler_->world().y, 2.5f, 1e-4);
}

TEST_F(InputManagerTest, OnlyTheFirstFingerIsFollowed) {
    Feed(K::FingerDown, {100, 100}, 1);
    Feed(K::FingerDown, {200, 200}, 2);
    Feed(K::FingerMove, {250, 250}, 2);
    // Finger 1 is still down and has not moved, so any drag or release in the list could only have
    // come from finger 2.
    Feed(K::FingerUp, {250, 250}, 2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"select"})) << "the second finger makes no call";
}

TEST_F(InputManagerTest, ACancelledTouchGivesNoRelease) {
    Feed(K::FingerDown, {100, 100});
    // Unlike FingerUp, a cancel ends the gesture silently, so a handler cannot rely on each select
    // being followed by a release.
    Feed(K::FingerCancel, {100, 100});
    Step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"select"}));
}

TEST_F(InputManagerTest, NoCallsReachAnInactiveHandlerEvenForAGestureBegunWhileActive) {
    Feed(K::FingerDown, {100, 100});
    // Switched off between the press and the move: the rest of the gesture is dropped, and the
    // list stays at the one select.
    level_->SetActiveInput(false);
    Feed(K::FingerMove, {150, 100});
    Feed(K::FingerUp, {150, 100});
    EXPECT_EQ(calls(), (std::vector<std::string>{"select"}));
    level_->SetActiveInput(true);
    Feed(K::FingerDown, {100, 100});
    EXPECT_EQ(calls().back(), "select");
}

TEST_F(InputManagerTest, TheMouseAndATouchMakeTheSameCalls) {
    Feed(K::MouseDown, {500, 500});
    Feed(K::MouseMove, {520, 500});
    Feed(K::MouseUp, {520, 500});
    Step();
    // A copy, not a reference: calls() returns the handler's own list, which the next line empties
    // for the touch run.
    const auto mouse = calls();
    calls().clear();
    Feed(K::FingerDown, {500, 500});
    Feed(K::FingerMove, {520, 500});
    Feed(K::FingerUp, {520, 500});
    Step();
    EXPECT_EQ(mouse, calls());
    EXPECT_EQ(mouse, (std::vector<std::string>{"select", "drag", "release"}));
}

TEST_F(InputManagerTest, TheMouseVariantAndPointerMovement) {
    auto* poller = engine().scene().Find("Level/Input")->GetComponent<InputManager>();
    handler_->isActive = false;  // keep the frame step out of it
    Feed(K::MouseMove, {10, 10});
    // Movement is judged from frame to frame: x goes from 10 to 12 here, while the later Step
    // without a mouse event makes HasMouseMoved false again.
    Feed(K::MouseMove, {12, 10});
    EXPECT_TRUE(poller->HasMouseMoved());
    // Called directly, it records a drag although isActive is false, so this method does not check
    // the flag itself. The two frames before it added nothing to the list.
    poller->EditorHandleInput();
    EXPECT_EQ(calls(), (std::vector<std::string>{"drag"})) << "movement drags even with no button held";
    Step();
    EXPECT_FALSE(poller->HasMouseMoved());
}

TEST(LevelItemContract, ALevelWithoutHandlerOrIdentifyIsSafe) {
    Engine engine(EngineOptions{});
    auto root = std::make_unique<GameObject>("Bare");
    auto* level = root->AddComponent<LevelItem>();
    // The scene takes ownership of the object here; `level` stays usable because the object itself
    // does not move, only the pointer that owns it.
    engine.scene().AddRoot(std::move(root));
    level->OnInit();
    level->SetActiveInput(true);
    for (GameMode mode : {GameMode::main, GameMode::save, GameMode::erase})
        EXPECT_FALSE(level->CheckLevel(mode, 1));

    // Added after CheckLevel has already failed three times, so a lookup that finds nothing must
    // not be remembered as final.
    auto* identify = level->gameObject()->AddComponent<LevelIdentify>();
    identify->gameMode = GameMode::save;
    identify->level = 3;
    EXPECT_TRUE(level->CheckLevel(GameMode::save, 3))
        << "found on the same object the first time it is needed";
    // The number 3 matches but the mode does not; both have to agree.
    EXPECT_FALSE(level->CheckLevel(GameMode::main, 3));
}

TEST(LevelItemContract, ALevelsOwnCanvasIsDrawnByTheUiCamera) {
    Engine engine(EngineOptions{});
    auto flowObject = std::make_unique<GameObject>("LevelManager");
    auto* flow = flowObject->AddComponent<LevelManager>();
    flow->uiCam = flowObject->AddComponent<Camera>();
    engine.scene().AddRoot(std::move(flowObject));
    auto root = std::make_unique<GameObject>("Level");
    auto* level = root->AddComponent<LevelItem>();
    level->canvas = root->AddComponent<Canvas>();
    engine.scene().AddRoot(std::move(root));
    // The level was given no pointer to the flow and finds the UI camera on its own, which is why
    // the flow is put into the scene first.
    level->OnInit();
    EXPECT_EQ(level->canvas->worldCamera.Get(), flow->uiCam.Get());
}

TEST(LevelItemContract, EveryCopyGetsItsOwnListenerOnce) {
    EngineOptions o;
    o.types = &Types();
    Engine engine(o);
    std::vector<std::string> errors;
    auto prefab = ReadTemplate(R"({"objects": [{"name": "L",
        "components": [{"class": "CountingLevel", "button": "L/B#0"}],
        "children": [{"name": "B", "components": [{"class": "Button"}]}]}]})",
                               "l.json", {&Types(), nullptr}, errors);
    ASSERT_TRUE(prefab) << errors.front();
    // A restart makes a fresh copy and runs OnInit on it, never on the old one again.
    auto* first = static_cast<CountingLevel*>(Instantiate(*prefab->root())->GetComponent<CountingLevel>());
    first->OnInit();
    // Both copies come from one template, yet each button reference must lead to the copy's own
    // child. If they shared a button or a listener, the click on the second would also show in the
    // first one's count.
    auto* second = static_cast<CountingLevel*>(Instantiate(*prefab->root())->GetComponent<CountingLevel>());
    second->OnInit();
    PointerEventData e;
    // Clicks the button directly with default event data, so no canvas, pointer position or frame
    // step is involved.
    second->button->OnPointerClick(e);
    EXPECT_EQ(second->clicks, 1);
    EXPECT_EQ(first->clicks, 0);
    first->button->OnPointerClick(e);
    EXPECT_EQ(first->clicks, 1);
}

}  // namespace
}  // namespace lb
