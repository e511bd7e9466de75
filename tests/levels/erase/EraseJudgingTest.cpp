// Erase judging through the real frame loop: the coverage counter's announcements, the win by completion,
// the stroke judge and its undo, and the dragged tool's wait.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "levels/dragdrop/DragDropFixture.h"
#include "levels/erase/CoverageCounter.h"
#include "levels/erase/EraseLevel1.h"
#include "levels/erase/Level37.h"
#include "levels/erase/Level4.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/paint/PixelCounter.h"
#include "platform/paint/ScreenPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lb {
namespace {

// The levels here are built in code, so that areas have known pixel counts. The two events are
// static and outlive a test, which is why they are cleared both before and after each one.
class EraseTest : public test::DragDropTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because MakeLevel() uses its canvas and flow.
        DragDropTest::SetUp();
        MakeLevel();
    }
    /// A fresh engine with an empty level root under the canvas.
    void Reboot() {
        Boot({1080, 1920});
        MakeLevel();
    }
    // Needed after every boot: it hangs a new level root under the current canvas and points the
    // flow at that root's LevelItem. The listener is added after the events are cleared, or it
    // would be removed with the old handlers.
    void MakeLevel() {
        CoverageCounter::OnCompletedAction().Clear();
        ScreenPainter::OnFingerUp().Clear();
        level = test::MakeWidget(canvasObject, "Level", {0, 0}, {1080, 1920});
        level->AddComponent<LevelItem>();
        flow->levelItem = level->GetComponent<LevelItem>();
        CoverageCounter::OnCompletedAction().Add({this->counted_.get(), &Announcements::Heard});
    }
    void TearDown() override {
        // The event holds a plain pointer to the listener, which dies with the fixture, so the
        // handlers go first.
        CoverageCounter::OnCompletedAction().Clear();
        ScreenPainter::OnFingerUp().Clear();
        DragDropTest::TearDown();
    }

    /// An opaque white area of 200 x 100 canvas units (100 x 50 = 5000 pixels) with its counter of alpha.
    CoverageCounter* Area(const std::string& name, Vec2 position) {
        GameObject* g = test::MakeWidget(level, name, position, {200, 100});
        // The picture takes no touches, so a finger on the screen is not caught by an area.
        g->GetComponent<Image>()->raycastTarget = false;
        g->AddComponent<PaintableTexture>();
        auto* pixels = g->AddComponent<PixelCounter>();
        auto* counter = g->AddComponent<CoverageCounter>();
        counter->counters = {Ref<PixelCounter>(pixels)};
        return counter;
    }
    static PaintableTexture* TextureOf(const CoverageCounter* c) {
        return c->GetComponent<PaintableTexture>();
    }
    /// Erases the first `n` pixels of the area exactly, one by one.
    static void ErasePixels(CoverageCounter* c, int n, int from = 0) {
        PaintableTexture* t = TextureOf(c);
        // Pixel i lies in column i % width and row i / width, and the half added to each aims at
        // its centre, so a radius of 0.5 covers that pixel alone. With a width of 100, pixel 250
        // is dabbed at (50.5, 2.5). A later call must pass the number already erased as `from`, or
        // it goes over the same pixels and the count does not fall.
        Brush brush;
        for (int i = from; i < from + n; ++i)
            t->Dab({float(i % t->width()) + 0.5f, float(i / t->width()) + 0.5f}, 0.5f, brush);
    }
    /// A tap on the empty middle of the screen: a finger goes down and is lifted, painting nothing.
    void Lift() {
        Down({0, 700});
        Up({0, 700});
        Step();  // the finger-up event comes in the frame after the lift
    }

    struct Announcements : Object {
        LB_OBJECT(Announcements, Object)
        std::vector<float> heard;
        void Heard(float percent) { heard.push_back(percent); }
    };
    std::unique_ptr<Announcements> counted_ = std::make_unique<Announcements>();
};

TEST_F(EraseTest, TheCounterAnnouncesOnlyWhileLittleButSomethingIsLeft) {
    struct Case {
        const char* what;
        std::vector<int> erasedPerFrame;  // pixels of 5000 erased before each frame
        std::vector<bool> fires;          // whether that frame announces
    };
    // The share left is (5000 - erased) / 50 percent. 3550 erased leaves 29 %, 3450 leaves 31 %
    // and 50 more makes it 30 %, the highest share that announces. Nothing left is silent too, so
    // a jump straight to 0 is never announced.
    const Case cases[] = {
        {"never below its start", {0, 0, 0}, {false, false, false}},
        {"100 % to 29 % in one frame, then held", {0, 3550, 0, 0}, {false, true, true, true}},
        {"31 % is not enough, 30 % is", {0, 3450, 50}, {false, false, true}},
        {"down to 0 without a frame at 30 % or less", {0, 5000, 0}, {false, false, false}},
        {"then to 0: the announcements stop", {0, 3600, 1400, 0}, {false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoverageCounter* counter = Area("Area", {0, 0});
        counter->gameObject()->GetComponent<PixelCounter>();
        int erased = 0;
        for (std::size_t f = 0; f < c.erasedPerFrame.size(); ++f) {
            ErasePixels(counter, c.erasedPerFrame[f], erased);
            erased += c.erasedPerFrame[f];
            counted_->heard.clear();
            // No engine frame runs in this loop; each direct recount stands for one frame and
            // makes at most its own announcement.
            counter->Recount();
            EXPECT_EQ(!counted_->heard.empty(), c.fires[f]) << "frame " << f;
        }
        // The areas of all cases share one level, so a finished one is switched off before the
        // next is made.
        counter->gameObject()->SetActive(false);
    }
    EXPECT_FALSE(CoverageCounter().IsDone(0)) << "no reference yet";
}

TEST_F(EraseTest, ThePercentIsCutToItsDecimalPlacesAndShownOnTheLabel) {
    CoverageCounter* counter = Area("Area", {0, 0});
    auto* label = counter->gameObject()->AddComponent<Label>();
    // The label was added after the counter was already enabled, so the counter has to be enabled
    // once more to find it.
    counter->SetEnabled(false);
    counter->SetEnabled(true);  // takes the label
    counter->format = "{COUNT}/{TOTAL} = {PERCENT}%";
    ErasePixels(counter, 1667);  // 3333 of 5000 left: 66.66 %
    struct Case {
        int places;
        float percent;
        const char* shown;
    };
    // Digits are cut, not rounded: 66.66 gives 66 and 66.6, where rounding would give 67 and 66.7.
    for (Case c : {Case{0, 66, "3333/5000 = 66%"}, Case{1, 66.6f, "3333/5000 = 66.6%"},
                   Case{2, 66.66f, "3333/5000 = 66.66%"}}) {
        counter->decimalPlaces = c.places;
        counter->Recount();
        EXPECT_FLOAT_EQ(counter->Percent(), c.percent);
        EXPECT_EQ(label->text, c.shown);
    }
    // 1667 + 1883 = 3550 pixels are gone. A quotient that lands just under 29 in floating point
    // would be cut to 28, so the cut must allow for that error. There is no recount before the
    // check, so Percent() has to work from the current pixels.
    ErasePixels(counter, 1883, 1667);  // 1450 left: 29 % exactly, not 28.99...
    counter->decimalPlaces = 0;
    EXPECT_FLOAT_EQ(counter->Percent(), 29);
}

TEST_F(EraseTest, TheFirstAnnouncementWinsOnceThroughTheWinSequence) {
    CoverageCounter* counter = Area("Fog", {0, 0});
    auto* manager = level->AddComponent<Level4Manager>();
    Step();
    // This leaves 20 %, inside the announcing range, and it stays there for all five frames, so
    // the manager hears the event repeatedly and must act on the first only.
    ErasePixels(counter, 4000);
    Steps(5);
    EXPECT_TRUE(manager->isDone);
    EXPECT_TRUE(Won());
    EXPECT_EQ(Played("CLICK_RIGHT"), 1) << "once, though the event repeats every frame";
    EXPECT_EQ(log_.Count(" WELL DONE:"), 1);
}

TEST_F(EraseTest, AStrokeThatTakesFromTheMustKeepAreaUndoesEverything) {
    struct Case {
        int erasePixels;  // of the must-erase area's 5000
        int keepPixels;   // of the must-keep area's 5000
        bool stands;
    };
    // In the first case 15 % of the dirt is left, which is enough, but the keep area is down to 80
    // %, so the stroke is undone. In the second the keep area still has 90 % and the stroke
    // stands. In the third the keep area is whole, but 30 % left to erase is too much for the
    // judge, although the counter already announces at that share.
    for (Case c : {Case{4250, 1000, false}, Case{4250, 500, true}, Case{3500, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.erasePixels) + " and " + std::to_string(c.keepPixels));
        Reboot();
        CoverageCounter* win = Area("Erase", {-300, 0});
        CoverageCounter* keep = Area("Keep", {300, 0});
        auto* judge = level->AddComponent<EraseLevel1Manager>();
        judge->undoAll = level->AddComponent<UndoAllStrokes>();
        judge->winPercent = win;
        judge->losePercent = keep;
        judge->keepWarningGO = test::MakeWidget(level, "Warning", {300, 0}, {220, 120});
        judge->keepWarningGO->SetActive(false);
        auto* manager = level->AddComponent<Level4Manager>();
        // The erase area can announce during the stroke, so the manager has to hold the win until
        // the lift, when the judge may still undo everything.
        manager->waitsForLift = true;
        Step();
        log_.Clear();
        // The finger only opens the stroke, away from both areas; the pixels are erased directly
        // to keep the counts exact.
        Down({0, 700});  // the stroke's finger
        ErasePixels(win, c.erasePixels);
        ErasePixels(keep, c.keepPixels);
        Steps(3);
        EXPECT_FALSE(manager->isDone) << "judged only once the finger is lifted";
        Up({0, 700});
        // Read before the next frame, in which the finger-up event arrives and the judge may undo
        // the stroke. 4250 erased gives 750 / 50 = 15 %.
        EXPECT_NEAR(win->currPercent, (5000 - c.erasePixels) / 50.0f, 0.01);
        Step();
        if (c.stands) {
            Steps(3);
            EXPECT_TRUE(Won());
            EXPECT_EQ(Played("CLICK_WRONG"), 0);
        } else {
            EXPECT_FALSE(TextureOf(win)->IsPainted()) << "the picture is as at the start";
            // The undo has to bring the stored counts back along with the pixels, so a fresh count
            // and the kept one must agree.
            EXPECT_EQ(TextureOf(keep)->Recount(127), TextureOf(keep)->CountsAbove(127));
            EXPECT_EQ(Played("CLICK_WRONG"), 1);
            // The warning belongs to a damaged keep area only. 750 merely separates the cases with
            // 500 and 1000 pixels; the stroke that erased too little is undone without it.
            EXPECT_EQ(judge->keepWarningGO->activeSelf(), c.keepPixels > 750);
            Wait(1);
            EXPECT_FALSE(judge->keepWarningGO->activeSelf());
            EXPECT_FALSE(Won());
            EXPECT_FALSE(manager->isDone);
        }
        EXPECT_TRUE(log_.Has(c.stands ? "WIN====" : "LOSE===="));
    }
    log_.Clear();
    // This relies on the last case being an undone one, which leaves both areas unpainted.
    Lift();  // a tap with nothing painted undoes nothing and says nothing
    EXPECT_EQ(Played("CLICK_WRONG"), 0);
}

TEST_F(EraseTest, TheToolCleansOnlyAfterBeingDraggedForAMoment) {
    CoverageCounter* dirt = Area("Dirt", {0, 200});
    // The dirt now spans x from -400 to 400 and y from 0 to 400. The resize comes after its
    // components were added, so the object is switched off and on to enable them at the new size.
    static_cast<RectTransform*>(dirt->transform())->SetSizeDelta({800, 400});
    GameObject* dirtObject = dirt->gameObject();
    dirtObject->SetActive(false);
    dirtObject->SetActive(true);
    GameObject* sponge = test::MakeWidget(level, "Sponge", {0, -500}, {150, 150});
    auto* tool = sponge->AddComponent<Level37HitScreen>();
    tool->brush.size = 100;
    Step();
    PaintableTexture* t = TextureOf(dirt);
    // The number of pixels with alpha above 127, the baseline for all three drags.
    const long long full = t->Recount(127)[3];

    // A quick swipe: dragged, but let go before 0.3 s.
    Down({0, -500});
    // Twelve frames are 0.2 s. The swipe ends at y = 100, well over the dirt, so it is the short
    // time and not the place that keeps it from erasing.
    for (int i = 1; i <= 12; ++i) MoveTo({0, -500 + 50.0f * i});
    Up({0, 100});
    EXPECT_EQ(t->Recount(127)[3], full) << "erases nothing";
    EXPECT_NEAR(Anchored(sponge).y, -500, 0.01) << "and the sponge is home again";

    // A finger that rests on the sponge without dragging it erases nothing either.
    Down({0, -500});
    Wait(0.5f);
    Up({0, -500});
    EXPECT_EQ(t->Recount(127)[3], full);

    // Dragged for longer: from the 0.3 s on, under the finger.
    Down({0, -500});
    // Forty frames are about 0.67 s. The finger is at y = 200, the middle of the dirt, from the
    // tenth move on. The 0.3 s are over after about 18 moves, near x = -30, which leaves the rest
    // of the way to x = 300 for erasing.
    for (int i = 1; i <= 40; ++i) MoveTo({-300 + 15.0f * i, i < 10 ? -500 + 70.0f * i : 200});
    EXPECT_TRUE(tool->isDragging);
    EXPECT_LT(t->Recount(127)[3], full);
    Up({300, 200});
    EXPECT_FALSE(tool->isDragging);
    EXPECT_NEAR(Anchored(sponge).y, -500, 0.01);
}

}  // namespace
}  // namespace lb
