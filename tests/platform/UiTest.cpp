// Layout rectangles under two screen shapes, and pointer event routing through the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FillScreen.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"
#include "support/TestSupport.h"

namespace lb {
namespace {
using K = InputEvent::Kind;

/// Writes every pointer event it gets into a shared log, as "Name:event".
class EventLog : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // The log is borrowed, not owned, and may be null, in which case nothing is written. Several
    // widgets can share one vector, which keeps their events in a single order.
    explicit EventLog(std::vector<std::string>* log = nullptr) : log_(log) {}
    Vec2 lastDelta;
    Ref<GameObject> lastDropped;
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData& e) override {
        // The delta is copied because the tests read it after the frame that delivered the event
        // has ended.
        lastDelta = e.delta;
        Add("drag");
    }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnDrop(PointerEventData& e) override {
        // Keeps the object that was being dragged, so a test can tell what landed here and not
        // just that something did.
        lastDropped = e.pointerDrag;
        Add("drop");
    }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }

private:
    void Add(const char* what) {
        if (log_) log_->push_back(name() + ":" + what);
    }
    std::vector<std::string>* log_;
};

// Gives each test a canvas and a finger that is steered in canvas coordinates. Down, MoveTo and Up
// each feed one input event and run one frame, so its effects can be checked as soon as the helper
// returns.
class UiTest : public test::EngineTest {
protected:
    /// Window pixel (origin top left) of canvas point `c` (origin at the centre, y up).
    Vec2 Pixel(Vec2 c) {
        // CanvasToScreen measures y from the bottom edge while input events measure it from the
        // top, so y is flipped against the current screen height. On a 1080x1920 screen at scale
        // 1, canvas point (100, 200) is screen point (640, 1160) and window pixel (640, 760).
        const Vec2 s = canvas_->GetComponent<Canvas>()->CanvasToScreen(c);
        return {s.x, engine().screenSize().y - s.y};
    }
    void Down(Vec2 c) {
        test::Feed(engine(), K::FingerDown, Pixel(c));
        Step();
    }
    void MoveTo(Vec2 c) {
        test::Feed(engine(), K::FingerMove, Pixel(c));
        Step();
    }
    void Up(Vec2 c) {
        test::Feed(engine(), K::FingerUp, Pixel(c));
        Step();
    }
    void SetUp() override {
        // The base fixture goes first, because the canvas is made in the scene of its engine.
        test::EngineTest::SetUp();
        canvas_ = test::MakeCanvas(engine().scene());
    }
    GameObject* canvas_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(UiTest, AnchorsKeepWidgetsInPlaceOnTallAndShortScreens) {
    GameObject* corner = test::MakeWidget(canvas_, "Corner", {100, -100}, {200, 200});
    auto* crt = static_cast<RectTransform*>(corner->transform());
    // Both anchors sit on the parent's top left corner. The centre of the 200x200 widget lies 100
    // right and 100 down from there, so its own corner touches the screen's corner.
    crt->SetAnchors({0, 1}, {0, 1});
    crt->SetAnchoredPosition({100, -100});
    GameObject* bar = test::MakeWidget(canvas_, "Bar", {0, 0}, {0, 150});
    auto* brt = static_cast<RectTransform*>(bar->transform());
    // The anchors span the full width, so the size's x of 0 means no difference from the parent's
    // width. The pivot on the lower edge then lets position 0 rest the bar on the bottom.
    brt->SetAnchors({0, 0}, {1, 0});
    brt->SetPivot({0.5f, 0});
    brt->SetAnchoredPosition({0, 0});
    GameObject* middle = test::MakeWidget(canvas_, "Middle", {0, 0}, {300, 300});
    Canvas* c = canvas_->GetComponent<Canvas>();

    struct Shape {
        Vec2 screen;
        float scale;
    };
    // The scale follows the width here: 1080 pixels give 1 whatever the height, and 540 give 0.5.
    for (Shape shape : {Shape{{1080, 1920}, 1}, Shape{{1080, 2340}, 1}, Shape{{540, 960}, 0.5f}}) {
        engine().SetScreenSize(shape.screen);
        // A frame has to run after the size change before the new scale and rectangles are read.
        Step();
        SCOPED_TRACE(std::to_string(int(shape.screen.x)) + "x" + std::to_string(int(shape.screen.y)));
        EXPECT_FLOAT_EQ(c->scaleFactor(), shape.scale);
        // Corners come in the order bottom left, top left, top right, bottom right, so w[1] is the
        // top left one and w[0] to w[3] is the lower edge.
        Vec3 w[4];
        crt->GetWorldCorners(w);
        // The corner widget's top-left corner sits 0 px from the screen's left and top edges.
        const Vec2 topLeft = c->CanvasToScreen(w[1].XY());
        EXPECT_NEAR(topLeft.x, 0, 0.01);
        EXPECT_NEAR(topLeft.y, shape.screen.y, 0.01);
        brt->GetWorldCorners(w);
        EXPECT_NEAR(c->CanvasToScreen(w[0].XY()).y, 0, 0.01) << "the bar sits on the bottom edge";
        EXPECT_NEAR(c->CanvasToScreen(w[3].XY()).x - c->CanvasToScreen(w[0].XY()).x, shape.screen.x, 0.01)
            << "and spans the width";
        const Vec2 centre = c->CanvasToScreen(middle->transform()->position().XY());
        EXPECT_NEAR(centre.x, shape.screen.x / 2, 0.01);
        EXPECT_NEAR(centre.y, shape.screen.y / 2, 0.01);
    }
}

TEST_F(UiTest, APillarboxedCanvasShowsTheWholeReferenceOnWideScreensWithBackdropsOverTheSides) {
    Canvas* c = canvas_->GetComponent<Canvas>();
    c->pillarbox = true;
    GameObject* corner = test::MakeWidget(canvas_, "Corner", {100, -100}, {200, 200});
    auto* crt = static_cast<RectTransform*>(corner->transform());
    // The position is not set again after the anchors change: the checks rely on (100, -100) now
    // being measured from the top left corner.
    crt->SetAnchors({0, 1}, {0, 1});
    GameObject* bar = test::MakeWidget(canvas_, "Bar", {0, 0}, {0, 150});
    auto* brt = static_cast<RectTransform*>(bar->transform());
    brt->SetAnchors({0, 0}, {1, 0});
    brt->SetPivot({0.5f, 0});
    GameObject* backdrop = test::MakeWidget(canvas_, "Backdrop", {0, 0}, {0, 0});
    static_cast<RectTransform*>(backdrop->transform())->Stretch();
    backdrop->AddComponent<FillScreen>();
    // A backdrop inside an off-centre panel covers the screen all the same.
    GameObject* panel = test::MakeWidget(canvas_, "Panel", {200, -300}, {400, 300});
    // The panel is off centre and this widget is only 10x10, so it can cover the screen only if
    // FillScreen makes up for both the parent's offset and the size.
    GameObject* dim = test::MakeWidget(panel, "Dim", {0, 0}, {10, 10});
    dim->AddComponent<FillScreen>();

    struct Shape {
        Vec2 screen;
        float scale, areaWidth;  // the play area's width in pixels, centred
    };
    // With the pillarbox the scale is the smaller of width / 1080 and height / 1920. At 1000x700
    // that is 700 / 1920, about 0.365, which leaves an area 393.75 pixels wide with 303.125 pixels
    // on either side.
    for (Shape shape : {Shape{{1080, 1920}, 1, 1080}, Shape{{1080, 2340}, 1, 1080},
                        Shape{{540, 960}, 0.5f, 540}, Shape{{1000, 700}, 700.0f / 1920, 1080 * 700.0f / 1920},
                        Shape{{960, 540}, 540.0f / 1920, 1080 * 540.0f / 1920}}) {
        engine().SetScreenSize(shape.screen);
        Step();
        SCOPED_TRACE(std::to_string(int(shape.screen.x)) + "x" + std::to_string(int(shape.screen.y)));
        EXPECT_FLOAT_EQ(c->scaleFactor(), shape.scale);
        const float left = (shape.screen.x - shape.areaWidth) / 2;
        Vec3 w[4];
        crt->GetWorldCorners(w);
        EXPECT_NEAR(c->CanvasToScreen(w[1].XY()).x, left, 0.01) << "the corner widget keeps to the area";
        EXPECT_NEAR(c->CanvasToScreen(w[1].XY()).y, shape.screen.y, 0.01);
        brt->GetWorldCorners(w);
        EXPECT_NEAR(c->CanvasToScreen(w[0].XY()).x, left, 0.01) << "the bar spans the area, not the screen";
        EXPECT_NEAR(c->CanvasToScreen(w[3].XY()).x, left + shape.areaWidth, 0.01);
        for (GameObject* fill : {backdrop, dim}) {
            // Two opposite corners, w[0] and w[2], are enough to pin the whole rectangle to the
            // screen.
            static_cast<RectTransform*>(fill->transform())->GetWorldCorners(w);
            EXPECT_NEAR(c->CanvasToScreen(w[0].XY()).x, 0, 0.01) << fill->name();
            EXPECT_NEAR(c->CanvasToScreen(w[0].XY()).y, 0, 0.01) << fill->name();
            EXPECT_NEAR(c->CanvasToScreen(w[2].XY()).x, shape.screen.x, 0.01) << fill->name();
            EXPECT_NEAR(c->CanvasToScreen(w[2].XY()).y, shape.screen.y, 0.01) << fill->name();
        }
        // One pixel from the left edge lies outside the play area on the wide shapes. Both fills
        // cover that point, and the one inside the later panel is on top.
        EXPECT_EQ(engine().ui().Raycast({1, shape.screen.y / 2}), dim) << "the sides take the pointer too";
    }
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPositionAndBack) {
    GameObject* w = test::MakeWidget(canvas_, "W", {10, 20}, {50, 50});
    auto* rt = static_cast<RectTransform*>(w->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({10, 20});
    Step();
    const Vec3 p = rt->position();
    // World units equal canvas units here, so a move by (5, -5) turns the anchored (10, 20) into
    // (15, 15).
    rt->SetPosition(p + Vec3(5, -5, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vec2(15, 15));
}

TEST_F(UiTest, AnAnchoredPositionTweenSlidesTheWidgetAndStopsWithItsTarget) {
    GameObject* panel = test::MakeWidget(canvas_, "Panel", {0, -1000}, {400, 200});
    auto* rt = static_cast<RectTransform*>(panel->transform());
    Tweens::AnchorPosY(rt, -800, 1.0f).SetEase(Ease::Linear);
    Steps(31);  // tweens start on the frame after they are made
    // Half a second takes about 30 frames, so one frame moves the panel by some 3.3 units, and a
    // tolerance of 4 allows for one frame either way.
    EXPECT_NEAR(rt->anchoredPosition().y, -900, 4) << "half way, give or take a frame";
    EXPECT_EQ(rt->anchoredPosition().x, 0);
    Tweens::Kill(rt);
    const float stopped = rt->anchoredPosition().y;
    // Sixty more frames would have finished the slide if the tween were still alive.
    Steps(60);
    EXPECT_EQ(rt->anchoredPosition().y, stopped) << "killed with its target";
}

TEST_F(UiTest, AGridPlacesItsCellsRowByRowFromTheTop) {
    GameObject* grid = test::MakeWidget(canvas_, "Grid", {0, 0}, {1000, 100});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {200, 100};
    layout->spacing = {50, 20};
    layout->columns = 4;
    layout->fitHeight = true;
    // Ten cells in four columns make rows of 4, 4 and 2. The cells are made 1x1 at the centre, so
    // the spacing found below comes from the layout.
    for (int i = 0; i < 10; ++i) test::MakeWidget(grid, "Cell" + std::to_string(i), {0, 0}, {1, 1});
    Step();
    auto* rt = static_cast<RectTransform*>(grid->transform());
    // With fitHeight the grid replaces its own height of 100 with three rows and two gaps: 340.
    EXPECT_FLOAT_EQ(rt->size().y, 3 * 100 + 2 * 20);
    const Vec3 first = grid->child(0)->transform()->position(),
               fifth = grid->child(4)->transform()->position();
    const Vec3 second = grid->child(1)->transform()->position();
    // Neighbouring columns are a cell width plus a gap apart, 200 + 50, and rows likewise 100 +
    // 20.
    EXPECT_FLOAT_EQ(second.x - first.x, 250);
    EXPECT_FLOAT_EQ(first.y - fifth.y, 120) << "the fifth cell starts the second row";
    EXPECT_FLOAT_EQ(first.x, fifth.x);
}

TEST_F(UiTest, ClickNeedsThePressAndTheReleaseOnTheSameButtonWithoutADrag) {
    GameObject* b = test::MakeWidget(canvas_, "B", {0, 0}, {200, 100});
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add(Action<>::Bind(b, [&] { ++clicks; }));
    Step();
    Down({0, 0});
    EXPECT_TRUE(button->isPressed());
    Up({0, 0});
    EXPECT_EQ(clicks, 1);

    Down({0, 0});
    // The button reaches only 100 units sideways and 50 up from the centre, so this release lands
    // well outside it.
    Up({500, 500});
    EXPECT_EQ(clicks, 1) << "released elsewhere";

    button->interactable = false;
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(clicks, 1) << "not interactable";
}

TEST_F(UiTest, ADragBeginsOnlyPastTheThresholdAndReportsPixelMovement) {
    GameObject* item = test::MakeWidget(canvas_, "Item", {0, 0}, {200, 200});
    auto* events = item->AddComponent<EventLog>(&log_);
    engine().SetScreenSize({540, 960});  // scale 0.5: one canvas unit is half a pixel
    Step();
    Down({0, 0});
    MoveTo({12, 0});  // 6 px: under the threshold
    // The small move leaves no trace in the log: the press gives enter and down, and nothing
    // follows until the threshold is crossed.
    EXPECT_EQ(log_, (std::vector<std::string>{"Item:enter", "Item:down"}));
    MoveTo({30, 0});  // 15 px from the press
    EXPECT_EQ(log_.back(), "Item:drag");
    // Crossing the threshold sends begin and the first drag within the same frame, in that order.
    EXPECT_EQ(log_[log_.size() - 2], "Item:begin");
    // The finger went from 6 to 15 pixels, so the delta is 9. The movement under the threshold is
    // not added to the first drag, which would make it 15.
    EXPECT_NEAR(events->lastDelta.x, 9, 0.01) << "pixels since the previous report";
    Up({30, 0});
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "Item:click"), 0) << "a drag is not a click";
    // Lifting the finger also ends the hover, so exit comes after the drag's own events.
    EXPECT_EQ(log_.back(), "Item:exit");
}

TEST_F(UiTest, TheDropGoesThroughTheCarriedItemOnlyWhileItsGroupLetsRaysPass) {
    GameObject* target = test::MakeWidget(canvas_, "Target", {300, 0}, {200, 200});
    auto* targetLog = target->AddComponent<EventLog>(&log_);
    // Made after the target, the item lies above it and would catch the drop itself while it
    // blocks rays.
    GameObject* item = test::MakeWidget(canvas_, "Item", {0, 0}, {200, 200});
    item->AddComponent<EventLog>(&log_);
    auto* group = item->AddComponent<CanvasGroup>();
    auto* rt = static_cast<RectTransform*>(item->transform());
    Step();

    for (bool letThrough : {false, true}) {
        SCOPED_TRACE(letThrough ? "rays pass" : "rays blocked");
        log_.clear();
        rt->SetAnchoredPosition({0, 0});
        Down({0, 0});
        // This changes only after the press, since the finger must hit the item to pick it up. It
        // is set back after the release so that the next round can press it again.
        group->blocksRaycasts = !letThrough;
        for (float x : {50.0f, 150.0f, 300.0f}) {
            rt->SetAnchoredPosition({x, 0});  // the item follows the finger
            MoveTo({x, 0});
        }
        Up({300, 0});
        group->blocksRaycasts = true;
        const bool targetGotDrop = std::count(log_.begin(), log_.end(), "Target:drop") == 1;
        EXPECT_EQ(targetGotDrop, letThrough);
        if (letThrough) {
            EXPECT_EQ(targetLog->lastDropped.Get(), item);
        }
        // While it blocks rays, the item under the finger receives its own drop.
        EXPECT_EQ(std::count(log_.begin(), log_.end(), "Item:drop"), letThrough ? 0 : 1);
        // The end of the drag reaches the carried item once, whoever got the drop.
        EXPECT_EQ(std::count(log_.begin(), log_.end(), "Item:end"), 1);
    }
}

TEST_F(UiTest, ARaycastFindsTheTopmostTargetAndSkipsSwitchedOffGroups) {
    GameObject* under = test::MakeWidget(canvas_, "Under", {0, 0}, {300, 300});
    GameObject* over = test::MakeWidget(canvas_, "Over", {0, 0}, {100, 100});
    Step();
    UiSystem& ui = engine().ui();
    // Raycast takes screen points with y upwards, so CanvasToScreen is used directly and not
    // through Pixel.
    const Vec2 centre = canvas_->GetComponent<Canvas>()->CanvasToScreen({0, 0});
    EXPECT_EQ(ui.Raycast(centre), over);
    over->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Switching off the group's raycasts uncovers the widget below without another frame in
    // between.
    EXPECT_EQ(ui.Raycast(centre), under);
    under->SetActive(false);
    EXPECT_EQ(ui.Raycast(centre), nullptr);
    EXPECT_FALSE(ui.IsPointerOverGameObject());
}

TEST_F(UiTest, DraggingAScrollViewFromOneOfItsButtonsScrollsAndCancelsTheClick) {
    GameObject* view = test::MakeWidget(canvas_, "View", {0, 0}, {600, 400});
    view->AddComponent<RectMask>();
    GameObject* content = test::MakeWidget(view, "Content", {0, 0}, {600, 1200});
    auto* crt = static_cast<RectTransform*>(content->transform());
    // Anchored and pivoted at the top, the content shows its upper end at position 0, and a larger
    // y scrolls down. The size is set again because x now counts as a difference from the view's
    // width.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 1200});
    crt->SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->content = crt;
    // Without inertia the content stays where the finger left it, so the offset can be checked
    // exactly.
    scroll->inertia = false;
    GameObject* b = test::MakeWidget(content, "B", {0, -150}, {300, 100});
    // The button's (0, -150) now counts from the content's top centre, which puts it inside the
    // visible part of the view.
    static_cast<RectTransform*>(b->transform())->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add(Action<>::Bind(b, [&] { ++clicks; }));
    Step();

    const Vec2 at = b->transform()->position().XY();
    Down(at);
    // Five moves of 40 units add up to 200, far past the drag threshold, so the scroll view takes
    // over the press that began on the button.
    for (int i = 1; i <= 5; ++i) MoveTo(at + Vec2(0, 40.0f * float(i)));
    Up(at + Vec2(0, 200));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_NEAR(crt->anchoredPosition().y, 200, 0.01) << "the content followed the finger up";
    // The position is 1 at the top and 0 at the bottom. The content can travel 1200 - 400 = 800,
    // so 200 of it gives 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 800.0f, 1e-4);

    for (int i = 0; i < 40; ++i) MoveTo({0, 0});  // nothing held: no more scrolling
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(crt->anchoredPosition().y, 800, 0.01) << "the bottom: content height minus the view";
}

}  // namespace
}  // namespace lb
