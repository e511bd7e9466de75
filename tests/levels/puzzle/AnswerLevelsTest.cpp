// The answer-entry levels: the number pad's slots, the answer and clear buttons, level 15's tick under the
// car, and the answer buttons' wrong marks and wins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "foundation/EventsKey.h"
#include "foundation/Observer.h"
#include "levels/puzzle/Level15.h"
#include "levels/puzzle/Level35.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace lb {
namespace {

using K = InputEvent::Kind;

// Tests load a puzzle level from its JSON file, tap widgets by path through Press, and judge the
// result by label texts, button flags, active objects, the sound log and Won. The log belongs to
// the fixture and not to the level, so its counts add up over a whole test until it is cleared.
// Tests that load several levels in a loop destroy the old one and run a frame before the next
// Load. Waits after a wrong answer leave room for a win that would come late.
class AnswerLevelsTest : public test::PuzzleTest {
protected:
    void Press(const std::string& path) { Tap(Find(path)); }
    std::string Shown(const std::string& slot) { return Get<Label>(slot + "/Number")->text; }
    bool Interactable(const std::string& path) { return Get<Button>(path)->interactable; }
};

TEST_F(AnswerLevelsTest, ThePadFillsTheSlotsInOrderIgnoresPressesBeyondThemAndClears) {
    struct Case {
        std::vector<int> presses;
        // -1 marks an empty slot, because 0 is a digit that can be typed. The presses 0, 9, 9, 9
        // therefore leave 0 and 9 in the slots, and the last two presses change nothing.
        int first, second;  // currentNumber of each slot
        std::string firstLabel, secondLabel;
    };
    const Case cases[] = {
        {{}, -1, -1, "", ""},        {{4}, 4, -1, "4", ""},          {{4, 2}, 4, 2, "4", "2"},
        {{4, 2, 7}, 4, 2, "4", "2"}, {{0, 9, 9, 9}, 0, 9, "0", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.presses));
        // The first pass has no level yet. Later passes load the same file again, so the old
        // objects, which have the same names, must go before paths are looked up.
        if (level) Destroy(level);
        Step();
        Load("level35.json");
        for (int n : c.presses) Press("Key" + std::to_string(n));
        auto* first = Get<Level_15_Answer>("Slot0");
        auto* second = Get<Level_15_Answer>("Slot1");
        EXPECT_EQ(first->currentNumber, c.first);
        EXPECT_EQ(second->currentNumber, c.second);
        EXPECT_EQ(first->isEmpty, c.first < 0);
        EXPECT_EQ(Shown("Slot0"), c.firstLabel);
        EXPECT_EQ(Shown("Slot1"), c.secondLabel);
        EXPECT_EQ(Played("CLICK_WRONG") + Played("CLICK_RIGHT"), 0) << "typing makes no sound";
        Press("Clear");
        EXPECT_TRUE(first->isEmpty && second->isEmpty);
        EXPECT_EQ(first->currentNumber, -1);
        EXPECT_EQ(Shown("Slot0") + Shown("Slot1"), "");
        // The next case expects no sounds from its typing, so whatever this case logged is dropped
        // here.
        log_.Clear();
    }
}

TEST_F(AnswerLevelsTest, AWrongOrUnfinishedAnswerSoundsWrongAndKeepsTheSlots) {
    Load("level35.json");
    Press("Key4");
    Press("Answer");
    // Only Slot0 is filled at this point, so the answer is 4 and -1. The slots survive the wrong
    // answer, which is why Key3 below lands in Slot1 and makes the second try 4 and 3.
    EXPECT_EQ(Played("CLICK_WRONG"), 1) << "an empty slot holds -1";
    EXPECT_EQ(Shown("Slot0"), "4");
    Press("Key3");
    Press("Answer");
    EXPECT_EQ(Played("CLICK_WRONG"), 2);
    EXPECT_EQ(Shown("Slot1"), "3");
    Wait(1.5f);
    EXPECT_FALSE(Won());
}

TEST_F(AnswerLevelsTest, TheRightNumbersSoundRightAndWinEachTimeTheyAreAnswered) {
    Load("level35.json");
    Press("Key4");
    Press("Key2");
    Press("Answer");
    // Nothing is typed between the two presses. The slots still hold 4 and 2 after the first right
    // answer, so the second press is judged on the same numbers and sounds right again.
    Press("Answer");
    EXPECT_EQ(Played("CLICK_RIGHT"), 2);
    EXPECT_TRUE(Won());
}

TEST_F(AnswerLevelsTest, Level15sAnswerButtonIsWrongEvenWithTheRightCount) {
    Load("level15.json");
    Press("Key4");
    // Shows that the slot really holds the 4, so the wrong sound below cannot come from an empty
    // slot.
    EXPECT_EQ(Get<Level_15_Answer>("Slot0")->currentNumber, 4);
    Press("Answer");
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    Wait(1.5f);
    EXPECT_FALSE(Won());
}

TEST_F(AnswerLevelsTest, Level15sTickIsBlockedUnderTheCarAndFreedWhenItLeaves) {
    Load("level15.json");
    GameObject* car = Find("Car");
    Press("Tick");
    EXPECT_FALSE(Find("TickMark")->activeSelf()) << "the tick starts disabled, under the car";

    // Dragged off partly, the car still covers the tick: it stays disabled.
    DragPixels(PixelOf(car), CanvasPixel({100, 200}));
    Steps(3);
    EXPECT_FALSE(Interactable("Tick"));
    // The car stayed where the first drag left it, so its pixel position has to be read again for
    // the finger to hit it.
    DragPixels(PixelOf(car), CanvasPixel({400, -100}));
    Steps(3);
    EXPECT_TRUE(Interactable("Tick")) << "freed once the car's trigger has left it";
    EXPECT_NEAR(static_cast<RectTransform*>(car->transform())->anchoredPosition().x, 400, 1)
        << "the car stays where it was dropped";
    Press("Tick");
    EXPECT_TRUE(Find("TickMark")->activeSelf());
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_TRUE(Won());
}

TEST_F(AnswerLevelsTest, TheCarSoundsRightOnlyWhenLetGoAtLeastItsDistanceFromItsStart) {
    struct Case {
        float distance;
        int rightSounds;
    };
    for (const Case c : {Case{999, 0}, Case{1000, 1}, Case{1000.5f, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.distance);
        if (level) Destroy(level);
        Step();
        Load("level15.json");
        log_.Clear();
        auto* car = Get<Level_15_Car>("Car");
        auto* rect = static_cast<RectTransform*>(car->transform());
        const Vec2 start = rect->anchoredPosition();
        // The direction (0.6, 0.8) has length 1, so the car is moved by exactly the case's
        // distance: 1000 becomes (600, 800). The limit itself counts as far enough, while 999
        // stays silent.
        rect->SetAnchoredPosition(start + Vec2{0.6f, 0.8f} * c.distance);
        // Called directly instead of through a finger, so the distance is not rounded to pixels
        // and 999 can be told from 1000.
        car->OnRelease();
        EXPECT_EQ(Played("CLICK_RIGHT"), c.rightSounds);
        EXPECT_NEAR((rect->anchoredPosition() - start).Length(), c.distance, 1e-2) << "no way home";
    }
}

TEST_F(AnswerLevelsTest, Level5sWrongMarkJumpsToThePressedButtonWhichStayOffUntilItsPulseEnds) {
    Load("level5.json");
    Press("B2");
    GameObject* mark = Find("Wrong");
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_NEAR((mark->transform()->position() - Find("B2")->transform()->position()).Length(), 0, 1e-3);
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    // One wrong press turns off all three wrong buttons, not just the one pressed.
    for (const char* b : {"B0", "B1", "B2"}) EXPECT_FALSE(Interactable(b)) << b;
    Press("B0");
    EXPECT_EQ(Played("CLICK_WRONG"), 1) << "no second wrong answer during the pulse";
    Wait(1.2f);
    EXPECT_FALSE(mark->activeSelf());
    for (const char* b : {"B0", "B1", "B2"}) EXPECT_TRUE(Interactable(b)) << b;

    Press("B1");
    // Pressed right after B1, while the wrong buttons are off. The right button must not be caught
    // by that block.
    Press("Right");
    EXPECT_TRUE(Won()) << "the right button works during the wrong pulse";
}

TEST_F(AnswerLevelsTest, Level32sWrongButtonsStayPressableAndEachPressPulsesTheMarkAgain) {
    Load("level32.json");
    GameObject* mark = Find("Wrong");
    const Vec3 at = mark->transform()->position();
    Press("B0");
    Wait(0.3f);
    Press("B1");
    Wait(0.3f);
    Press("B1");
    EXPECT_EQ(Played("CLICK_WRONG"), 3);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_NEAR((mark->transform()->position() - at).Length(), 0, 1e-4) << "pulsed where it stands";
    // By now about 1.4 s have passed since the first press and 0.8 s since the last. A pulse is
    // over within 1.2 s, so the mark can only be showing because a later press restarted it. The
    // next 0.4 s complete the last pulse.
    Wait(0.8f);
    EXPECT_TRUE(mark->activeSelf()) << "the last press started the pulse again";
    Wait(0.4f);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(Won());
}

TEST_F(AnswerLevelsTest, Level28sFirstRightPressShowsItsDoneMarkAndTurnsTheOtherRightButtonsOff) {
    Load("level28.json");
    Press("Bad");
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    EXPECT_TRUE(Find("Wrong")->activeSelf());
    EXPECT_FALSE(Find("Done")->activeSelf());
    Press("B1");
    EXPECT_TRUE(Find("Done")->activeSelf());
    // The pressed button goes off together with the other two, so the press on B2 below adds no
    // second right sound.
    for (const char* b : {"B0", "B1", "B2"}) EXPECT_FALSE(Interactable(b)) << b;
    Press("B2");
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_TRUE(Won());
}

TEST_F(AnswerLevelsTest, AWrongMarksPulseLeavesTheGameScreensButtonsAlone) {
    // The observer is created in the scene and not under a level, so one listener counts events
    // across all three levels.
    auto* bus = engine().scene().CreateGameObject("Observer")->AddComponent<Observer>();
    Step();
    int blocks = 0;
    bus->AddListener(EventsKey::BLOCK_CLICK,
                     EventCallback::Bind(nullptr, [&blocks](EventParam) { ++blocks; }));
    for (const char* file : {"level5.json", "level32.json", "level28.json"}) {
        SCOPED_TRACE(file);
        if (level) Destroy(level);
        Step();
        Load(file);
        // In level 28 the B buttons are right answers, so its wrong mark has to be set off through
        // Bad.
        Press(std::string(file) == "level28.json" ? "Bad" : "B0");
        // Long enough to cover the start and the end of the pulse, so an event sent at either end
        // would be counted.
        Wait(1.2f);
        EXPECT_EQ(blocks, 0);
    }
}

}  // namespace
}  // namespace lb
