// The drag-and-drop bases under real finger events: following the finger at any canvas scale, locked items,
// where a released item ends, the press-and-hold timer and drops that carry nothing.
#include <gtest/gtest.h>

#include "levels/dragdrop/DragDropFixture.h"
#include "levels/dragdrop/DropHandleBase.h"
#include "levels/dragdrop/Level1.h"
#include "levels/dragdrop/PressAndHoldBase.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"

namespace lb {
namespace {

using test::DragDropTest;

TEST_F(DragDropTest, AnItemFollowsTheFingerInCanvasUnitsWhateverTheScreen) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    for (Case c : {Case{{1080, 1920}, 1}, Case{{540, 960}, 0.5f}, Case{{2160, 3840}, 2}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        Boot(c.screen);
        ASSERT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        GameObject* staying = Load("bases.json")->Find("Staying");
        const Vec2 start = Anchored(staying);
        // 100 screen pixels to the left and 60 up, whatever that is in canvas units.
        const Vec2 from = CentreOf(staying);
        const Vec2 pixels{-100, 60};
        Drag(from, from + pixels / c.scale);
        EXPECT_NEAR(Anchored(staying).x, start.x - 100 / c.scale, 0.01);
        EXPECT_NEAR(Anchored(staying).y, start.y + 60 / c.scale, 0.01);
    }
}

TEST_F(DragDropTest, TheScaleComesFromTheFlowsMainCanvas) {
    // A flow whose main canvas is drawn at twice the size: 100 px of finger is 50 canvas units there, even
    // though the level's own canvas is at scale 1.
    Boot({1080, 1920});
    GameObject* big = test::MakeCanvas(engine().scene(), "MainCanvas");
    big->GetComponent<Canvas>()->referenceResolution = {540, 960};
    flow->canvas = big->GetComponent<Canvas>();
    Step();
    ASSERT_FLOAT_EQ(flow->canvas->scaleFactor(), 2);
    GameObject* staying = Load("bases.json")->Find("Staying");
    const Vec2 start = Anchored(staying);
    Drag(CentreOf(staying), CentreOf(staying) + Vec2{100, 0});
    EXPECT_NEAR(Anchored(staying).x, start.x + 50, 0.01);

    flow->canvas = nullptr;  // no main canvas: one pixel is one unit
    const Vec2 before = Anchored(staying);
    Drag(CentreOf(staying), CentreOf(staying) + Vec2{0, -100});
    EXPECT_NEAR(Anchored(staying).y, before.y - 100, 0.01);
}

TEST_F(DragDropTest, ADraggedItemStaysInsideThePlayAreaAndFollowsTheFingerAgainInsideIt) {
    // The game's area between the bars: x -540...540, y -510...610 of the canvas.
    flow->playArea = static_cast<RectTransform*>(
        test::MakeWidget(canvasObject, "PlayArea", {0, 50}, {1080, 1120})->transform());
    GameObject* staying = Load("bases.json")->Find("Staying");  // 200 x 200 at (250, -300)
    Press(CentreOf(staying), {250, -900});
    EXPECT_NEAR(Anchored(staying).y, -410, 0.01) << "its lower edge on the area's";
    EXPECT_NEAR(Anchored(staying).x, 250, 0.01);
    MoveTo({250, -700});
    EXPECT_NEAR(Anchored(staying).y, -410, 0.01) << "the finger is still below the area";
    MoveTo({900, -200});
    EXPECT_NEAR(Anchored(staying).y, -200, 0.01) << "back under the finger once it is inside";
    EXPECT_NEAR(Anchored(staying).x, 440, 0.01) << "its right edge on the area's";
    MoveTo({100, 200});
    EXPECT_NEAR(Anchored(staying).x, 100, 0.01);
    EXPECT_NEAR(Anchored(staying).y, 200, 0.01);
    Up({100, 200});
    EXPECT_NEAR(Anchored(staying).x, 100, 0.01);

    // A level's own area takes the place of the game's; an item larger than it keeps to its middle.
    auto* own =
        static_cast<RectTransform*>(test::MakeWidget(level, "OwnArea", {-200, 0}, {150, 150})->transform());
    level->GetComponent<LevelItem>()->playArea = own;
    DragTo(staying, {300, 500});
    EXPECT_NEAR(Anchored(staying).x, -200, 0.01);
    EXPECT_NEAR(Anchored(staying).y, 0, 0.01);
}

TEST_F(DragDropTest, ABaseItemJumpsHomeOnReleaseAndALevel29ItemStays) {
    Load("bases.json");
    GameObject* homing = Find("Homing");
    GameObject* staying = Find("Staying");
    const Vec2 home = Anchored(homing), stayStart = Anchored(staying);

    Press(CentreOf(homing), {0, 0});
    auto* item = homing->GetComponent<DragAndDropBase>();
    EXPECT_TRUE(item->isDragging);
    EXPECT_NEAR((Anchored(homing) - home).Length(), (CentreOf(homing) - home).Length(), 0.01);
    EXPECT_GT((Anchored(homing) - home).Length(), 300) << "it followed the finger";
    Up({0, 0});
    EXPECT_EQ(Anchored(homing), home) << "at once, in the frame of the release";
    EXPECT_FALSE(item->isDragging);
    EXPECT_TRUE(homing->GetComponent<CanvasGroup>()->blocksRaycasts);

    DragTo(staying, {-100, 100});
    EXPECT_NEAR(Anchored(staying).x, -100, 0.01);
    EXPECT_NEAR(Anchored(staying).y, 100, 0.01);
    EXPECT_NE(Anchored(staying), stayStart);
    Wait(1);
    EXPECT_NEAR(Anchored(staying).x, -100, 0.01) << "and keeps staying";
    auto* stay = staying->GetComponent<DragAndDropBase>();
    EXPECT_FALSE(stay->isDragging);
    EXPECT_EQ(stay->cacheStartPos, (Vec3{stayStart.x, stayStart.y, 0})) << "the start is never rewritten";
}

TEST_F(DragDropTest, ALockedItemMarksItselfDraggedWithoutMovingAndHandlesWaitForItsRelease) {
    Load("level1.json");
    GameObject* moon = Find("Item");
    auto* item = moon->GetComponent<Level1ItemDragAndDrop>();
    auto* handle = Get<Level1Handle>("Spot");
    item->isCanDrag = false;

    Press(CentreOf(moon), CentreOf(moon) + Vec2{300, 200});
    EXPECT_TRUE(item->isDragging);
    EXPECT_EQ(Anchored(moon), (Vec2{-250, -300})) << "a locked item does not follow";
    EXPECT_FALSE(moon->GetComponent<CanvasGroup>()->blocksRaycasts);

    // Put it inside the spot while the finger still drags it: the handle must not take it yet.
    item->SetPosition(Anchored(Find("Spot")));
    for (int i = 0; i < 20; ++i) MoveTo(CentreOf(moon) + Vec2{float(i % 2), 0});
    EXPECT_FALSE(handle->isDone);
    EXPECT_FALSE(log_.Has("Win"));

    Up(CentreOf(moon));
    EXPECT_FALSE(item->isDragging);
    Wait(0.1f);
    EXPECT_TRUE(handle->isDone) << "taken on the first physics step after the release";
}

TEST_F(DragDropTest, ADropThatCarriesNothingIsLoggedOnceAndChangesNothing) {
    Load("bases.json");
    GameObject* homing = Find("Homing");
    auto* target = Get<DropHandleBase>("Target");

    DragOnto(homing, Find("Target"));  // a drop that carries the item: nothing to say
    EXPECT_EQ(log_.Count("Can not HANDLE OnDrop"), 0);

    // The dragged item goes away under the finger; the release over the target carries no element.
    Press(CentreOf(homing), CentreOf(Find("Target")));
    Destroy(homing);
    Step();
    ASSERT_EQ(level->Find("Homing"), nullptr);
    Up(CentreOf(Find("Target")));
    EXPECT_EQ(log_.Count("Can not HANDLE OnDrop"), 1);
    EXPECT_FALSE(target->isDone);
    Wait(0.5f);
    EXPECT_EQ(log_.Count("Can not HANDLE OnDrop"), 1);
}

/// Counts how often, and when, the hold fires.
class CountingHold : public PressAndHoldBase {
public:
    LB_OBJECT(CountingHold, PressAndHoldBase)
    int calls = 0;
    double firedAt = -1;
    void I_StartHoldTimer() override {
        ++calls;
        firedAt = Time::TimeSinceStart();
    }
};

class PressAndHoldTest : public DragDropTest {
protected:
    void SetUp() override {
        DragDropTest::SetUp();
        GameObject* button = test::MakeWidget(canvasObject, "Hold", {0, 0}, {300, 300});
        hold = button->AddComponent<CountingHold>();
        Step();
    }
    CountingHold* hold = nullptr;
};

TEST_F(PressAndHoldTest, EveryPressCountsAgainFromZeroAndFiresOnceAfterTheHoldTime) {
    ASSERT_FLOAT_EQ(hold->timeOffset, 1);
    Down({0, 0});
    Wait(0.9f);
    Up({0, 0});
    Wait(0.5f);
    EXPECT_EQ(hold->calls, 0) << "released at 0.9 s";

    Down({0, 0});
    const double pressed = Time::TimeSinceStart();
    Wait(0.95f);
    EXPECT_EQ(hold->calls, 0);
    Wait(0.1f);
    EXPECT_EQ(hold->calls, 1);
    EXPECT_NEAR(hold->firedAt - pressed, 1.0, 1.5 / 60);
    Wait(2);
    EXPECT_EQ(hold->calls, 1) << "once per press, however long it is held";
    Up({0, 0});
}

TEST_F(PressAndHoldTest, SlidingOffOrAShorterHoldTimeDecideWhetherItFires) {
    Down({0, 0});
    Wait(0.5f);
    MoveTo({400, 400});  // off the element, finger still down
    Wait(1.5f);
    Up({400, 400});
    EXPECT_EQ(hold->calls, 0) << "slid off before the hold time";

    hold->timeOffset = 0.3f;
    Down({0, 0});
    Wait(0.25f);
    EXPECT_EQ(hold->calls, 0);
    Wait(0.1f);
    EXPECT_EQ(hold->calls, 1);
    Up({0, 0});
}

}  // namespace
}  // namespace lb
