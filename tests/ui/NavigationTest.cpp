// The screen registry and back stack, popups hidden at start-up and their opening, and the back key.
#include <gtest/gtest.h>

#include "platform/scene/Instantiate.h"
#include "platform/time/Clock.h"
#include "ui/PopupLanguage.h"
#include "ui/PopupResult.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenSelectLevel.h"
#include "ui/ScreenShop.h"
#include "ui/ShellFixture.h"

namespace lb {
namespace {

using test::MakeWidget;

/// A screen that counts its calls.
class CountingScreen : public ScreenBase {
public:
    // The name given here is the one the registry goes by: two objects of this class clash, and
    // the log then names CountingScreen.
    LB_OBJECT(CountingScreen, ScreenBase)
    void OnInit() override { ++inits; }
    // The base call does the actual showing; without it the counter would rise while the screen
    // stayed hidden.
    void OnShow() override {
        ScreenBase::OnShow();
        ++shows;
    }
    void OnRelease() override { ++releases; }
    int inits = 0, shows = 0, releases = 0;
};

/// A popup that counts its calls and its opening's end.
class CountingPopup : public PopupBase {
public:
    // As with the screens, popups are registered under this class name, so only the first
    // CountingPopup in a scene can be found through the manager.
    LB_OBJECT(CountingPopup, PopupBase)
    void OnInit() override { ++inits; }
    void OnStart() override { ++starts; }
    // The base call hides the popup and handles its close action; the counter only watches.
    void OnHide() override {
        PopupBase::OnHide();
        ++hides;
    }
    // Bound to OnAppearDone by AddCounting, so the count tells how many openings ran to their end.
    void AppearDone() { ++appearDone; }
    void Closed() { ++closed; }
    int inits = 0, starts = 0, hides = 0, appearDone = 0, closed = 0;
};

// Drives the managers and the screens directly, mostly without taps, and checks what the counters
// saw.
class NavigationTest : public test::ShellTest {
protected:
    CountingPopup* AddCounting(const std::string& name, bool active = true, bool withPanel = true) {
        CountingPopup* p = AddPopup<CountingPopup>(name, active, withPanel);
        p->OnAppearDone = Action<>(p, &CountingPopup::AppearDone);
        return p;
    }
    // Needs a mainPanel, so it must not be called for a popup made with withPanel false.
    static float PanelScale(PopupBase* p) { return p->mainPanel->localScale().x; }
};

TEST_F(NavigationTest, ScreensAreRegisteredOnceAndKeepTheirAuthoredState) {
    // Added in the order first, duplicate, home. The list checked below is in a different order,
    // first, home, duplicate, because the rejected duplicate moves behind the registered screens.
    CountingScreen* first = AddScreen<CountingScreen>("First", true);
    CountingScreen* duplicate = AddScreen<CountingScreen>("Duplicate", false);
    ScreenHome* home = AddScreen<ScreenHome>("Home", false);
    // The managers' start-up runs in this frame; before it nothing is registered or initialised.
    Step();

    EXPECT_EQ(ScreenManager::Instance(), screens);
    EXPECT_TRUE(log_.Has("Invalid screen name CountingScreen"));
    EXPECT_TRUE(log_.Has("Canvas/Duplicate")) << "the message names the object that carries the duplicate";
    EXPECT_EQ(screens->GetScreen<CountingScreen>(), first);
    ASSERT_EQ(screens->arrScreens.size(), 3u);
    EXPECT_EQ(screens->arrScreens[0].Get(), first);
    EXPECT_EQ(screens->arrScreens[1].Get(), home) << "registered screens come first";
    EXPECT_EQ(screens->arrScreens[2].Get(), duplicate);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(duplicate->inits, 1) << "every listed screen is initialised exactly once";
    EXPECT_TRUE(Active(first));
    EXPECT_FALSE(Active(duplicate));
    EXPECT_FALSE(Active(home)) << "start-up shows and hides no screen";

    // Drops the start-up messages, so the count of 2 below comes from the two failed lookups
    // alone.
    log_.Clear();
    EXPECT_EQ(screens->GetScreen<ScreenShop>(), nullptr);
    EXPECT_EQ(screens->ShowScreen<ScreenShop>(), nullptr);
    EXPECT_EQ(log_.Count("Invalid screen ScreenShop"), 2);

    // Showing a shown screen returns it and runs its OnShow again.
    EXPECT_EQ(screens->ShowScreen<CountingScreen>(), first);
    EXPECT_EQ(screens->ShowScreen<CountingScreen>(), first);
    // Exactly the two calls above: start-up ran no OnShow, although the screen was active from the
    // beginning.
    EXPECT_EQ(first->shows, 2);
    EXPECT_EQ(screens->HideScreen<CountingScreen>(), first);
    EXPECT_FALSE(Active(first));

    // Removing the manager releases the screens it lists, including the duplicate that was never
    // registered.
    Destroy(screens->gameObject());
    Step();
    EXPECT_EQ(first->releases, 1);
    EXPECT_EQ(duplicate->releases, 1);
}

TEST_F(NavigationTest, TheBackStackHoldsEachScreenOnce) {
    ScreenHome* home = AddScreen<ScreenHome>("Home", false);
    ScreenSelectLevel* grid = AddScreen<ScreenSelectLevel>("Grid", false);
    Step();

    // Popping an empty stack gives null, and going back with nothing stored leaves the screens as
    // they are.
    EXPECT_EQ(screens->Pop(), nullptr);
    screens->ShowBackScreen();  // nothing to go back to
    EXPECT_FALSE(Active(home));

    screens->Push(home);
    screens->Push(grid);
    screens->Push(home);  // already in the stack, under the top
    screens->Push(grid);
    // Four pushes of two screens leave two entries: home below, grid on top.
    ASSERT_EQ(screens->screenStack.size(), 2u);

    // Takes grid off the stack as well as showing it, which is why the next Pop returns home and
    // the one after that null.
    screens->ShowBackScreen();
    EXPECT_TRUE(Active(grid));
    EXPECT_FALSE(Active(home));
    EXPECT_EQ(screens->Pop(), home);
    EXPECT_EQ(screens->Pop(), nullptr);

    screens->Push(home);
    screens->ClearStack();
    EXPECT_TRUE(screens->screenStack.empty());
}

TEST_F(NavigationTest, EveryPopupIsHiddenAfterStartUp) {
    CountingPopup* shown = AddCounting("Shown", true);
    CountingPopup* hidden = AddCounting("Hidden", false);
    PopupLanguage* language = AddPopup<PopupLanguage>("Language", true);
    Step();

    EXPECT_EQ(PopupManager::Instance(), popups);
    // Authored active or not, each popup ends up hidden.
    for (PopupBase* p : std::initializer_list<PopupBase*>{shown, hidden, language}) EXPECT_FALSE(Active(p));
    EXPECT_EQ(shown->inits, 1);
    EXPECT_EQ(hidden->inits, 1) << "a duplicate name is not registered but is still initialised";
    // The popup was inactive already, yet start-up ran its OnHide once like the others.
    EXPECT_EQ(hidden->hides, 1);
    EXPECT_EQ(popups->GetPopup<CountingPopup>(), shown) << "the first of a name is the registered one";
    EXPECT_EQ(popups->GetPopup<PopupLanguage>(), language);

    log_.Clear();
    // Unlike a missing screen, which logs an error, a missing popup gives null without one.
    EXPECT_EQ(popups->ShowPopup<PopupResult>(), nullptr);
    EXPECT_TRUE(log_.Errors().empty()) << "a missing popup is no error";
}

TEST_F(NavigationTest, OpeningScalesThePanelOnRealTime) {
    // Each case is one popup opened by itself; timeScale is the game's speed during the opening.
    struct Case {
        const char* name;
        bool isAnim;
        bool withPanel;
        float timeScale;
    };
    const Case cases[] = {
        {"animated", true, true, 1},
        {"paused game", true, true, 0},
        {"no animation", false, true, 1},
        {"no panel", true, false, 1},
    };
    std::vector<CountingPopup*> made;
    for (const Case& c : cases) {
        // The popups share one class, so the manager could only show the first. The test therefore
        // calls OnShow on the objects themselves.
        CountingPopup* p = AddCounting(c.name, false, c.withPanel);
        p->isAnim = c.isAnim;
        made.push_back(p);
    }
    Step();

    for (std::size_t i = 0; i < made.size(); ++i) {
        const Case& c = cases[i];
        CountingPopup* p = made[i];
        SCOPED_TRACE(c.name);
        // At scale 0 game time stands still, so the panel can only grow if the opening runs on
        // real time.
        engine().clock().SetTimeScale(c.timeScale);
        p->OnShow();
        EXPECT_EQ(p->starts, 1);
        if (!c.withPanel) {
            EXPECT_EQ(p->appearDone, 1) << "without a panel the opening ends at once";
            // Without a panel there is no scale to read, so the remaining checks are skipped.
            continue;
        }
        EXPECT_FLOAT_EQ(PanelScale(p), c.isAnim ? 0.0f : 1.0f);
        Steps(15);  // 0.25 s
        if (c.isAnim) {
            EXPECT_GT(PanelScale(p), 0.5f);
            EXPECT_EQ(p->appearDone, 0);
        }
        // 31 frames in all, about 0.517 s: one frame past the 0.5 s opening, which leaves room for
        // rounding.
        Steps(16);
        EXPECT_FLOAT_EQ(PanelScale(p), 1.0f);
        // A popup with a panel but no animation appears at full size and does not call back at
        // all, unlike the one without a panel.
        EXPECT_EQ(p->appearDone, c.isAnim ? 1 : 0);
        p->OnHide();
    }
    engine().clock().SetTimeScale(1);

    // A quick reopening restarts the opening instead of finishing the old one early.
    CountingPopup* p = made[0];
    // This popup's count is 1 from the loop above, so the checks below start from there.
    p->OnShow();
    Steps(10);
    p->OnHide();
    p->OnShow();
    // The first opening would now be 30 frames old, at its end, while the second is only 20 frames
    // in, about 0.33 s. A callback left over from the first would raise the count here.
    Steps(20);
    EXPECT_EQ(p->appearDone, 1) << "only the latest opening calls back, and not before its 0.5 s";
    // 32 frames since the reopening, about 0.53 s: its own end has passed.
    Steps(12);
    EXPECT_EQ(p->appearDone, 2);
}

TEST_F(NavigationTest, TheCloseActionRunsOnceAndOnlyForStackablePopups) {
    CountingPopup* stackable = AddCounting("Stackable", false);
    CountingPopup* loose = AddCounting("Loose", false);
    loose->isStack = false;
    Step();

    for (CountingPopup* p : {stackable, loose}) {
        // Set once but followed by two rounds of opening and closing, which shows whether the
        // action survives its first call.
        p->actionCloseBase = Action<>(p, &CountingPopup::Closed);
        p->OnShow();
        p->OnHide();
        p->OnShow();
        p->OnHide();
    }
    EXPECT_EQ(stackable->closed, 1);
    EXPECT_FALSE(stackable->actionCloseBase) << "cleared after its call";
    // Both openings are handled, although the close action was used up by the first round.
    EXPECT_EQ(stackable->starts, 2);
    EXPECT_EQ(loose->closed, 0);
    EXPECT_EQ(loose->starts, 0) << "a popup outside the stack has no opening handling";
    // The panel keeps its full size, since no opening animation touched it.
    EXPECT_FLOAT_EQ(PanelScale(loose), 1.0f);
}

TEST_F(NavigationTest, BackClosesTheTopPopupThenActsForTheTopScreen) {
    ScreenHome* home = AddScreen<ScreenHome>("Home", true);
    ScreenSelectLevel* grid = AddScreen<ScreenSelectLevel>("Grid", false);
    ScreenShop* shop = AddScreen<ScreenShop>("Shop", false);
    CountingPopup* lower = AddCounting("Lower", false);
    // Added after the lower popup, so it is drawn above it and has to be the first to close.
    PopupLanguage* upper = AddPopup<PopupLanguage>("Upper", false);
    PopupResult* result = AddPopup<PopupResult>("Result", false);
    Step();

    PressBack();
    EXPECT_TRUE(Active(home)) << "back does nothing on the home screen";

    lower->OnShow();
    upper->OnShow();
    PressBack();
    EXPECT_FALSE(Active(upper)) << "the popup drawn on top closes first";
    EXPECT_TRUE(Active(lower));
    PressBack();
    EXPECT_FALSE(Active(lower));
    EXPECT_TRUE(Active(home)) << "one back, one step";

    result->OnShow();
    // Back is used up by the result: it neither closes it nor moves on to the screen behind.
    PressBack();
    EXPECT_TRUE(Active(result)) << "the result has no close";
    EXPECT_TRUE(Active(home));
    // Hidden directly, because back cannot do it and the popup would block the steps that follow.
    result->OnHide();

    // Home -> grid, then the shop over it: back closes the shop, then leaves the grid for home.
    home->OnHide();
    screens->ShowScreen<ScreenSelectLevel>();
    // Home is pushed by hand here; this entry is where back will lead from the grid.
    screens->Push(home);
    // Shown over the grid without a push, so closing it must leave the stack alone and the grid
    // active.
    shop->OnShow();
    PressBack();
    EXPECT_FALSE(Active(shop));
    EXPECT_TRUE(Active(grid));
    // Second press: with the shop gone the grid is the top screen. It hides and home comes off the
    // stack.
    PressBack();
    EXPECT_FALSE(Active(grid));
    EXPECT_TRUE(Active(home));
    EXPECT_TRUE(screens->screenStack.empty());
}

}  // namespace
}  // namespace lb
