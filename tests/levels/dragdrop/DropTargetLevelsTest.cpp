// The drop-target levels' rules, played on small fixture levels with finger events and physics: the wrong
// answer's feedback, the right drop of each single-target level, and the levels with rules of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "levels/dragdrop/DragDropFixture.h"
#include "levels/dragdrop/Level1.h"
#include "levels/dragdrop/Level11.h"
#include "levels/dragdrop/Level14.h"
#include "levels/dragdrop/Level17.h"
#include "levels/dragdrop/Level2.h"
#include "platform/device/Haptics.h"
#include "levels/dragdrop/Level21.h"
#include "levels/dragdrop/Level24.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lb {
namespace {

using test::DragDropTest;

/// The same angle, turns apart.
bool SameAngle(float a, float b) {
    // Leaves the difference in 0 to 360, so a reported 270 against an expected -90 gives 360, then
    // 0. A difference just under a full turn, such as 359.995, counts as close only through the
    // 360 - d below.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360 - d) < 0.01f;
}

constexpr Vec2 kNowhere{-100, -700};  // away from every target of every fixture

// Each case boots afresh, because the exact sound counts below only hold if nothing is left over
// from the case before.
TEST_F(DragDropTest, AWrongDropPlaysTheWrongSoundAfterTheWaitPulsesTheMarkerThenGoesHomeOrStays) {
    struct Case {
        const char* file;
        const char* item;
        // Seconds from letting go to the wrong sound, turned into frames at 60 per second.
        float wait;
        // True if the item goes back to where it started once the pulse ends, false if it stays
        // where it was dropped.
        bool home;
    };
    const Case cases[] = {
        {"level1.json", "Item", 0.15f, true},   {"level9.json", "Item", 0.2f, true},
        {"level13.json", "Item", 0.2f, true},   {"level21.json", "MatchA", 0.15f, true},
        {"level24.json", "Phone", 0.2f, true},  {"level7.json", "Item", 0.15f, false},
        {"level10.json", "Item", 0.15f, false}, {"level10.json", "Decoy", 0.15f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.item);
        Boot({1080, 1920});
        Load(c.file);
        GameObject* item = Find(c.item);
        GameObject* marker = Find(std::string(c.item) + "/Wrong");
        const Vec2 start = Anchored(item);
        DragTo(item, kNowhere);
        const Vec2 dropped = Anchored(item);
        EXPECT_NEAR((dropped - kNowhere).Length(), 0, 0.01);

        // Rounds instead of truncating, so a product a hair below a whole number cannot lose a
        // frame: 0.15 s gives 9 frames and 0.2 s gives 12.
        const int waitFrames = int(std::lround(c.wait * 60));
        // Stops one frame short of the wait, after 8 of 9 frames or 11 of 12, so that the single
        // Step below pins the feedback to its exact frame.
        Steps(waitFrames - 1);
        EXPECT_EQ(Played("CLICK_WRONG"), 0) << "not before the wait";
        EXPECT_FALSE(marker->activeSelf());
        // Read just before the deciding frame, so the later comparison counts only the buzz asked
        // for in that frame.
        const size_t buzzes = engine().haptics().asked().size();
        Step();
        EXPECT_EQ(Played("CLICK_WRONG"), 1);
        EXPECT_EQ(engine().haptics().asked().size(), buzzes + 1) << "a wrong answer is felt too";
        EXPECT_TRUE(marker->activeSelf());

        // The largest scale over all the frames is kept because the peak may fall between two of
        // them; the tolerance of 0.02 covers that gap.
        float biggest = 0;
        for (int i = 0; i < 20; ++i) {  // a third of a second into the 0.4 s pulse
            Step();
            biggest = std::max(biggest, marker->transform()->localScale().x);
        }
        EXPECT_NEAR(biggest, 1.2f, 0.02f);
        EXPECT_TRUE(marker->activeSelf()) << "still pulsing";
        EXPECT_EQ(Anchored(item), dropped) << "the item waits for the pulse to end";

        // With the 20 frames above this makes about 0.48 s since the marker appeared, past the end
        // of the 0.4 s pulse.
        Wait(0.15f);
        EXPECT_FALSE(marker->activeSelf());
        EXPECT_NEAR(marker->transform()->localScale().x, 1, 1e-3);
        EXPECT_EQ(Anchored(item), c.home ? start : dropped);
        // Far longer than a wait and a pulse together, so feedback that repeated itself would show
        // up in the counts below.
        Wait(1);
        EXPECT_EQ(Played("CLICK_WRONG"), 1);
        EXPECT_EQ(Played("CLICK_RIGHT"), 0);
        EXPECT_FALSE(Won());
        // A wrong answer never locks the item, not even in the cases where it stays at the place
        // of the drop.
        EXPECT_TRUE(item->GetComponent<DragAndDropBase>()->isCanDrag);
    }
}

// Plays the one correct drop of six levels and checks what differs between them: where the item
// ends, its turn, whether it is locked, and what is shown or hidden. The marks for "on the handle"
// and "where it was let go" travel in the expected position itself.
TEST_F(DragDropTest, ARightDropIsTakenBeforeTheWrongFeedbackAndWinsTheLevel) {
    struct Case {
        const char* file;
        const char* winLine;
        Vec2 ends;   // where the item ends; NaN: on the handle, infinity: where it was let go
        float turn;  // degrees about the axis out of the screen
        bool locked;
        const char* shown;   // an object the win shows, or null
        const char* hidden;  // an object the win hides, or null
    };
    // Neither value can be a real position, so both can share the field with true coordinates.
    // Only x is tested for them later.
    const float onHandle = std::nanf(""), whereLetGo = INFINITY;
    const Case cases[] = {
        {"level1.json", "Win", {onHandle, onHandle}, 0, true, nullptr, nullptr},
        // The level-2 handle only marks itself done: the item is neither moved nor locked.
        {"level2.json", "WIN LEVEL", {whereLetGo, whereLetGo}, 0, false, nullptr, nullptr},
        {"level7.json", "WIN LEVEL", {-10000, 100}, 0, true, "HappyMan", "SadMan"},
        {"level9.json", "WIN LEVEL", {onHandle, onHandle}, -180, true, nullptr, nullptr},
        {"level10.json", "WIN LEVEL", {-300, 420}, 0, true, "Hidden", nullptr},
        {"level13.json", "WIN LEVEL", {onHandle, onHandle}, -90, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Boot({1080, 1920});
        Load(c.file);
        GameObject* item = Find("Item");
        GameObject* spot = Find("Spot");
        auto* handle = spot->GetComponent<DropHandleBase>();
        auto* drag = item->GetComponent<DragAndDropBase>();
        // Taken before the drag, so the check for an item left where it was let go does not depend
        // on what the win does to the spot.
        const Vec2 released = CentreOf(spot);
        DragOnto(item, spot);
        // The shortest wrong wait is 0.15 s, so everything checked after this 0.1 s happened
        // before wrong feedback could have begun.
        Wait(0.1f);  // shorter than any wrong wait
        EXPECT_TRUE(handle->isDone);
        EXPECT_EQ(log_.Count(c.winLine), 1);
        EXPECT_EQ(Played("CLICK_RIGHT"), 1);
        EXPECT_TRUE(Won());
        // The two marks must be sorted out before the plain comparison: NaN equals nothing, itself
        // included, so comparing it with a position would always fail.
        if (std::isnan(c.ends.x)) {
            EXPECT_EQ(Anchored(item), Anchored(spot));
        } else if (std::isinf(c.ends.x)) {
            EXPECT_NEAR((CentreOf(item) - released).Length(), 0, 0.01) << "left where it was let go";
        } else {
            EXPECT_EQ(Anchored(item), c.ends);
        }
        // Compared modulo full turns, since a turn of -90 may just as well be reported as 270.
        EXPECT_TRUE(SameAngle(item->transform()->localEulerAngles().z, c.turn))
            << item->transform()->localEulerAngles().z;
        EXPECT_EQ(drag->isCanDrag, !c.locked);
        if (c.shown) {
            EXPECT_TRUE(Find(c.shown)->activeSelf());
        }
        if (c.hidden) {
            EXPECT_FALSE(Find(c.hidden)->activeSelf());
        }

        Wait(1);  // many more stay reports, and the wrong waits are long over
        EXPECT_EQ(Played("CLICK_WRONG"), 0);
        EXPECT_FALSE(Find("Item/Wrong")->activeSelf());
        EXPECT_EQ(log_.Count(c.winLine), 1) << "a done handle does nothing more";
        // The item still lies on the handle, so a repeated reaction would show here: level 13
        // would go from -90 to -180, and level 9 from -180 round to 0.
        EXPECT_TRUE(SameAngle(item->transform()->localEulerAngles().z, c.turn)) << "turned once";
    }
}

// The decoy shows a third result besides right and wrong: the handle ignores it and no feedback
// plays. The correct item must still win afterwards, with the decoy lying on the same spot.
TEST_F(DragDropTest, Level2OnlyAnItemOfTheRevealingKindWinsAndOthersRestQuietly) {
    Load("level2.json");
    GameObject* decoy = Find("Decoy");
    DragOnto(decoy, Find("Spot"));
    // Longer than the 0.2 s wait and 0.4 s pulse of the slowest wrong feedback in these tests, so
    // the silence checked below is not merely feedback still to come.
    Wait(1);
    EXPECT_EQ(Anchored(decoy), Anchored(Find("Spot"))) << "it stays where it was let go";
    EXPECT_FALSE(Get<Level2Handle>("Spot")->isDone);
    EXPECT_FALSE(Won());
    EXPECT_EQ(Played("CLICK_WRONG") + Played("CLICK_RIGHT"), 0);
    EXPECT_FALSE(Find("Decoy/Wrong")->activeSelf());

    DragOnto(Find("Item"), Find("Spot"));
    Wait(0.1f);
    EXPECT_TRUE(Won());
    EXPECT_TRUE(Get<DragAndDropBase>("Item")->isCanDrag);
}

// Level 11 has two steps: the note's corner must first be laid on the handle, which opens the
// stars, and a star then wins. Tests that play several rounds call Boot and then SetUp again, so
// that the pointers kept here refer to the newly loaded level.
class Level11Test : public DragDropTest {
protected:
    void SetUp() override {
        DragDropTest::SetUp();
        // This identifier comes back in the address of the store page that the fifth star opens.
        engine().store().SetIdentifier("com.example.lightbulb");
        Load("level11.json");
        manager = Get<Level11Manager>("");
        handle = Get<Level11Handle>("Aside");
        note = Find("Note");
    }
    /// Carries the note so that its corner lies on the handle.
    void PutNoteAside() {
        // The corner has to meet the handle, not the note's centre, so the note is moved by the
        // distance from corner to handle. With a corner 100 to the right of the centre, the centre
        // would end 100 to the left of the handle.
        const Vec2 corner = CentreOf(Find("Note/Corner"));
        Drag(CentreOf(note), CentreOf(note) + (CentreOf(Find("Aside")) - corner));
        Wait(0.1f);
    }
    Level11Manager* manager = nullptr;
    Level11Handle* handle = nullptr;
    GameObject* note = nullptr;
};

TEST_F(Level11Test, PuttingTheNoteAsideOpensTheStarsSilencesTheNoteAndDoesNotWinYet) {
    DragTo(note, {-300, -500});  // not aside: the wrong sound only, and it stays
    Wait(0.3f);
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    EXPECT_EQ(Anchored(note), (Vec2{-300, -500}));
    EXPECT_FALSE(manager->isDoneStep1);

    PutNoteAside();
    EXPECT_TRUE(manager->isDoneStep1);
    EXPECT_TRUE(handle->isDone);
    EXPECT_EQ(Anchored(note), (Vec2{-70, 102}));
    EXPECT_TRUE(note->GetComponent<DragAndDropBase>()->isCanDrag) << "the note is not locked";
    EXPECT_TRUE(Find("Stars")->activeSelf());
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_FALSE(Won());

    DragTo(note, {300, -500});  // a stray drag after the note went aside: no sound at all
    Wait(0.5f);
    // Still the one wrong sound of the first drop and the one right sound of the note going aside;
    // the stray drag added to neither count.
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_EQ(Anchored(note), (Vec2{300, -500}));
}

TEST_F(Level11Test, TappedStarsLightUpToTheirNumberAndOnlyTheFifthOpensTheStorePage) {
    // Three stands for the stars that win without leaving the game, five for the one that opens
    // the store page as well.
    for (int star : {3, 5}) {
        SCOPED_TRACE("star " + std::to_string(star));
        Boot({1080, 1920});
        SetUp();
        PutNoteAside();
        log_.Clear();
        Tap(Find("Stars/Star" + std::to_string(star)));
        // Star n lights the list entries 0 to n - 1: a tap on star 3 makes entries 0, 1 and 2 gold
        // and leaves 3 and 4 as they were.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(manager->starList[i]->sprite.Get() == manager->starGold.Get(), i < star)
                << "star " << i + 1;
        EXPECT_EQ(Played("CLICK_RIGHT"), 1);
        EXPECT_TRUE(Won());
        const auto& opened = engine().store().opened();
        if (star == 5) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], "market://details?id=com.example.lightbulb");
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
}

TEST_F(Level11Test, StarNumbersOutsideTheListLightWhatTheyCanAndStillWin) {
    struct Case {
        int star;
        int lit;
    };
    // The number of lit stars is held between none and the whole list: 0 and -2 light nothing, 9
    // lights all five.
    for (Case c : {Case{0, 0}, Case{-2, 0}, Case{9, 5}}) {
        SCOPED_TRACE("star " + std::to_string(c.star));
        Boot({1080, 1920});
        SetUp();
        // Called directly because no star that could be tapped carries these numbers. The note has
        // not been put aside here, and the call wins all the same.
        manager->OnStarClick(c.star);
        int lit = 0;
        for (const auto& image : manager->starList) lit += image->sprite.Get() == manager->starGold.Get();
        EXPECT_EQ(lit, c.lit);
        EXPECT_TRUE(Won());
        // Holds for 9 too, although it lights all five stars: the store page belongs to the number
        // five exactly, not to five and above.
        EXPECT_TRUE(engine().store().opened().empty());
        EXPECT_TRUE(log_.Has("===========calll"));
    }
}

// Level 14 keeps a running count of the clouds that are out of the sky, and the fourth wins. The
// tests follow that count through moves out, a move back in, and an object that is no cloud.
class Level14Test : public DragDropTest {
protected:
    void SetUp() override {
        DragDropTest::SetUp();
        Load("level14.json");
        sky = Get<Level14Handle>("Sky");
    }
    /// Out of the sky, each to a place of its own below it.
    void MoveOut(const char* cloud) {
        GameObject* g = Find(cloud);
        DragTo(g, {cacheX(g), -500});
    }
    // Uses the stored start position instead of the current one, so a cloud let go elsewhere in
    // between still returns to its own column.
    static float cacheX(GameObject* g) { return g->GetComponent<DragAndDropBase>()->cacheStartPos.x; }
    Level14Handle* sky = nullptr;
};

TEST_F(Level14Test, MovingTheFourthCloudOutOfTheSkyWins) {
    MoveOut("Bird");  // not a cloud: not counted
    EXPECT_EQ(sky->countMoveDone, 0);
    for (const char* cloud : {"Cloud1", "Cloud2", "Cloud3"}) MoveOut(cloud);
    // Gives a late or mistaken win time to appear before the checks that three clouds are not
    // enough.
    Wait(0.5f);
    EXPECT_EQ(sky->countMoveDone, 3);
    EXPECT_FALSE(Won());
    EXPECT_EQ(log_.Count("WIN LEVEL"), 0);

    MoveOut("Cloud4");
    Wait(0.1f);
    EXPECT_EQ(sky->countMoveDone, 4);
    EXPECT_TRUE(Won());
    EXPECT_EQ(log_.Count("WIN LEVEL"), 1);
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_FALSE(Find("Clouds")->activeSelf());
    EXPECT_FALSE(Find("CoolGirl")->activeSelf());
    EXPECT_TRUE(Find("BikiniGirl")->activeSelf());
}

// The count runs 1, 2, back to 1, then 2 and 3, so four different clouds have been moved out by
// then without a win. Moving the first one out again makes it 4.
TEST_F(Level14Test, ACloudBroughtBackIsUncountedAtOnceSoFiveMovesOutAreNeeded) {
    MoveOut("Cloud1");
    MoveOut("Cloud2");
    ASSERT_EQ(sky->countMoveDone, 2);
    // Press leaves the finger down, so the overlap with the sky is reported in mid-drag; Up
    // further down ends this same drag.
    Press(CentreOf(Find("Cloud1")), {-300, 350});  // back into the sky, the finger still down
    Wait(0.1f);
    EXPECT_EQ(sky->countMoveDone, 1) << "uncounted while still dragged";
    // The mark has to be cleared along with the count, as the cloud must be able to count again
    // when it next leaves.
    EXPECT_FALSE(Get<Level14ItemDragAndDrop>("Cloud1")->isDone);
    Up({-300, 350});
    MoveOut("Cloud3");
    MoveOut("Cloud4");
    Wait(0.5f);
    EXPECT_EQ(sky->countMoveDone, 3);
    EXPECT_FALSE(Won());
    MoveOut("Cloud1");
    Wait(0.1f);
    EXPECT_TRUE(Won());
}

// In level 17 a picture can be tapped only while the light rests on it, and three revealed
// pictures win. The tests move the light first and then tap, in that order.
class Level17Test : public DragDropTest {
protected:
    void SetUp() override {
        DragDropTest::SetUp();
        Load("level17.json");
        light = Find("Light");
    }
    /// Carries the light by its lower edge (clear of the tap buttons) so that its centre rests on `picture`.
    void LightUp(const char* picture) {
        // Holding the light 120 below its centre keeps the finger off the picture's button. The
        // whole drag is shifted by the same offset, so it is still the light's centre that lands
        // on the picture.
        const Vec2 grip = CentreOf(light) + Vec2{0, -120};
        Drag(grip, grip + (CentreOf(Find(picture)) - CentreOf(light)));
        // Lets physics report the new overlap, and the end of the old one, before a test taps.
        Wait(0.1f);
    }
    // Gives -1 when there is no manager, so a missing one cannot pass for a count of 0.
    int Amount() const { return Level17Manager::instance ? Level17Manager::instance->amount : -1; }
    GameObject* light = nullptr;
};

TEST_F(Level17Test, TappingAHiddenPictureDoesNothingUnlessTheLightRestsOnIt) {
    // Tapped before the light has been moved at all; the second tap below covers a light resting
    // on a different picture.
    Tap(Find("Picture1/Button"));
    LightUp("Picture2");
    Tap(Find("Picture1/Button"));  // the light is on another picture
    EXPECT_EQ(Amount(), 0);
    EXPECT_EQ(Played("CLICK_RIGHT"), 0);
    EXPECT_TRUE(Get<Button>("Picture1/Button")->interactable);

    // Rests on picture 1 and then leaves it, so the tap that follows fails if a picture stays lit
    // after the light has gone.
    LightUp("Picture1");
    LightUp("Picture3");  // it left the first picture again
    Tap(Find("Picture1/Button"));
    EXPECT_EQ(Amount(), 0);
    EXPECT_FALSE(Get<Level17Handle>("Picture1")->isDone);
}

TEST_F(Level17Test, EachLitPictureIsRevealedForGoodAndTheThirdWins) {
    LightUp("Picture1");
    GameObject* first = Find("Picture1");
    Tap(Find("Picture1/Button"));
    EXPECT_EQ(Amount(), 1);
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_FALSE(Get<Button>("Picture1/Button")->interactable);
    auto* sprite = first->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->sortingOrder, 10);
    // Without mask interaction the sprite is no longer cut by a mask, so the picture stays visible
    // once the light moves on.
    EXPECT_EQ(sprite->maskInteraction, SpriteMaskInteraction::None);
    Wait(1.2f);
    EXPECT_NEAR((first->transform()->position() - Find("Shelf1")->transform()->position()).Length(), 0, 0.01)
        << "flown to its place";
    Tap(Find("Picture1/Button"));
    EXPECT_EQ(Amount(), 1) << "revealed once";

    LightUp("Picture2");
    Tap(Find("Picture2/Button"));
    EXPECT_FALSE(Won());
    LightUp("Picture3");
    Tap(Find("Picture3/Button"));
    EXPECT_EQ(Amount(), 3);
    EXPECT_TRUE(Won()) << "without waiting for the picture's flight";
    EXPECT_EQ(log_.Count("WIN LEVEL"), 1);
    // One right sound for each picture; the win adds none of its own.
    EXPECT_EQ(Played("CLICK_RIGHT"), 3);
}

// Level 21 has slots of two sorts: a typed slot takes only its own kind, while an untyped one
// takes any kind except the one last placed in an untyped slot. The manager's firstItemType
// carries that last kind from one drop to the next, so the order of the drops matters.
class Level21Test : public DragDropTest {
protected:
    void SetUp() override {
        DragDropTest::SetUp();
        Load("level21.json");
        manager = Level21Manager::instance.Get();
    }
    /// Lets go of `item` on `slot` and waits a few physics steps, shorter than the wrong wait.
    void Place(const char* item, const char* slot) {
        DragOnto(Find(item), Find(slot));
        // Three steps are 0.05 s, before the 0.15 s wrong wait is over. An item found at home by
        // then was sent there by the slot, not by its own wrong feedback.
        Steps(3);
    }
    // All three must hold together: the item lies exactly on the slot, can no longer be dragged,
    // and the slot is done.
    bool Taken(const char* item, const char* slot) {
        return Anchored(Find(item)) == Anchored(Find(slot)) && !Get<DragAndDropBase>(item)->isCanDrag &&
               Get<Level21Handle>(slot)->isDone;
    }
    bool AtHome(const char* item) {
        const Vec3 s = Get<DragAndDropBase>(item)->cacheStartPos;
        return Anchored(Find(item)) == Vec2(s.x, s.y);
    }
    Level21Manager* manager = nullptr;
};

TEST_F(Level21Test, AnUntypedSlotTakesAnyKindButTheOnePlacedLast) {
    ASSERT_TRUE(manager);
    Place("Blank", "SlotA");  // an untyped item is the kind "placed last" at the start
    EXPECT_TRUE(AtHome("Blank")) << "refused, home at once";
    EXPECT_FALSE(Get<Level21Handle>("SlotA")->isDone);
    // The blank item's wrong sound falls within this wait and is the first of the two counted
    // further down.
    Wait(0.5f);

    Place("MatchA", "SlotA");
    EXPECT_TRUE(Taken("MatchA", "SlotA"));
    EXPECT_EQ(manager->firstItemType, AnswerType::Matchstick);
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);

    Place("MatchB", "SlotB");
    EXPECT_TRUE(AtHome("MatchB")) << "the same kind as the last one placed: home at once";
    EXPECT_FALSE(Get<Level21Handle>("SlotB")->isDone);
    // With the three steps in Place this is 0.25 s after the drop: past the 0.15 s wait but inside
    // the 0.4 s pulse, so the marker can be seen.
    Wait(0.2f);
    EXPECT_EQ(Played("CLICK_WRONG"), 2) << "and its own feedback still plays";
    EXPECT_TRUE(Find("MatchB/Wrong")->activeSelf());
    Wait(0.5f);
    EXPECT_TRUE(AtHome("MatchB"));

    Place("Toilet", "SlotB");
    EXPECT_TRUE(Taken("Toilet", "SlotB"));
    EXPECT_EQ(manager->firstItemType, AnswerType::Toilet);
    // Two slots are filled, but the phone's slot is still empty.
    EXPECT_FALSE(Won());
}

TEST_F(Level21Test, ATypedSlotRefusesOtherKindsAndTheLastSlotFilledWins) {
    Place("MatchA", "SlotPhone");
    EXPECT_TRUE(AtHome("MatchA"));
    EXPECT_FALSE(Get<Level21Handle>("SlotPhone")->isDone);
    Place("Blank", "SlotPhone");
    EXPECT_TRUE(AtHome("Blank"));
    EXPECT_EQ(manager->firstItemType, AnswerType::None) << "a typed slot leaves the last kind alone";
    Wait(0.5f);

    Place("Phone", "SlotPhone");
    EXPECT_TRUE(Taken("Phone", "SlotPhone"));
    EXPECT_TRUE(log_.Has("LEVEL 21 CALL"));
    // Had the phone changed the last kind, it would read Phone here; it still reads None, so the
    // matchstick below meets the starting state.
    EXPECT_EQ(manager->firstItemType, AnswerType::None);
    Place("MatchA", "SlotA");
    EXPECT_FALSE(Won());
    Place("Toilet", "SlotB");
    EXPECT_TRUE(Won());
    EXPECT_EQ(log_.Count("WIN LEVEL"), 1);
    EXPECT_EQ(Played("CLICK_RIGHT"), 3);
    // The items keep lying on their done slots during this second, which must not announce the win
    // again.
    Wait(1);
    EXPECT_EQ(log_.Count("WIN LEVEL"), 1);
}

TEST_F(DragDropTest, Level24TakesEachKindIntoItsBinAndAnnouncesTheWinOnce) {
    Load("level24.json");
    GameObject* phone = Find("Phone");
    GameObject* binPhone = Find("BinPhone");
    DragOnto(phone, Find("BinToilet"));  // the wrong bin: left alone, then home after its feedback
    Wait(0.1f);
    EXPECT_FALSE(Get<Level24Handle>("BinToilet")->isDone);
    // Together with the 0.1 s above this is 0.7 s, past the phone's 0.2 s wait and 0.4 s pulse, so
    // it has gone home.
    Wait(0.6f);
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    EXPECT_EQ(Anchored(phone), (Vec2{-250, -300}));

    DragOnto(phone, binPhone);
    Wait(0.1f);
    EXPECT_EQ(phone->parent(), binPhone) << "the bin holds it";
    // Measured from the new parent, so zero means the middle of the bin; the next check confirms
    // it by comparing both centres directly.
    EXPECT_EQ(Anchored(phone), (Vec2{0, 0}));
    EXPECT_NEAR((CentreOf(phone) - CentreOf(binPhone)).Length(), 0, 0.01);
    EXPECT_FALSE(phone->GetComponent<DragAndDropBase>()->isCanDrag);
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_FALSE(Won());

    DragOnto(Find("Toilet"), Find("BinToilet"));
    Wait(0.1f);
    EXPECT_TRUE(Won());
    Wait(1);  // both items keep lying in their done bins
    // The two lines differ in spacing and capitals, so they are counted apart, and each may appear
    // only once.
    EXPECT_EQ(log_.Count("WIN  level"), 1);
    EXPECT_EQ(log_.Count("WIN LEVEL"), 1);
    EXPECT_EQ(Played("CLICK_RIGHT"), 2);
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
}

// Two pieces of feedback overlap here: the first drop's pulse is still due to send the item home
// when the second drop is accepted. That late return must not move an item the handle has taken,
// in a level that moves the item onto the handle and in one that makes it the handle's child.
TEST_F(DragDropTest, AnItemTakenWhileAnEarlierWrongDropStillPulsesStaysWhereTheHandlePutIt) {
    struct Case {
        const char* file;
        const char* item;
        const char* handle;
    };
    for (Case c : {Case{"level1.json", "Item", "Spot"}, Case{"level24.json", "Phone", "BinPhone"}}) {
        SCOPED_TRACE(c.file);
        Boot({1080, 1920});
        Load(c.file);
        GameObject* item = Find(c.item);
        GameObject* marker = Find(std::string(c.item) + "/Wrong");
        DragTo(item, kNowhere);
        // Past the waits of 0.15 s and 0.2 s but well before the pulses end, at about 0.55 s and
        // 0.6 s, which leaves time for the second drag.
        Wait(0.25f);
        ASSERT_TRUE(marker->activeSelf()) << "the first drop's pulse runs";
        DragOnto(item, Find(c.handle));  // the right drop, before that pulse ends
        // Outlasts the first drop's pulse, whose end is the moment the item could be carried off.
        Wait(1);
        EXPECT_FALSE(item->GetComponent<DragAndDropBase>()->isCanDrag);
        EXPECT_NEAR((CentreOf(item) - CentreOf(Find(c.handle))).Length(), 0, 0.01)
            << "the end of the earlier pulse must not carry a taken item away";
        EXPECT_FALSE(marker->activeSelf());
        EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    }
}

}  // namespace
}  // namespace lb
