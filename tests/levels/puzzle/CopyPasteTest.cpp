// The copy-paste levels played with real touches: the tap that offers a copy, the copy button, pieces
// pasted on the targets that accept them, the chest that shows its key's treasure, and the treasure
// buttons of the chest level.
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/puzzle/CanvasPuzzleFixture.h"
#include "levels/puzzle/CopyPaste.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lb::test {
namespace {

// Touches are sent through the real frame loop to two levels, one where a piece is copied and
// pasted on targets, and one where keys open a chest. SetUp starts the level and records where the
// piece stands, and the tests then compare positions, collider states and logged sounds after each
// tap or drop. A tap offers the copy button, while a drag tries the piece on the targets under the
// finger. A win may follow a moment after the last target is served, so Won is read after a wait.
class CopyPasteTest : public CanvasPuzzleTest {
protected:
    void SetUp() override {
        CanvasPuzzleTest::SetUp();
        Start("copypaste.json");
        piece = Find("Piece");
        home = Anchored(piece);
    }
    /// Where in the log the first `type` was played; -1 when it was not.
    int FirstPlayed(const std::string& type) const {
        const auto lines = log_.lines();
        // The search runs from the start of the log, so two results can be compared to tell which
        // sound came first.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].second.find("Play sound fx:" + type) != std::string::npos) return int(i);
        return -1;
    }
    // A piece is picked through its collider. Pasting it on a target turns the collider off, and
    // that keeps an answered piece from being tapped or dragged again.
    bool Pickable(const GameObject* g) const { return g->GetComponent<Collider2D>()->enabled(); }

    GameObject* piece = nullptr;
    Vec2 home;
};

TEST_F(CopyPasteTest, ATapOffersTheCopyAndTheCopyButtonRevealsTheDuplicateOnce) {
    GameObject* button = Find("BtnCopy");
    Tap(piece);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_EQ(Anchored(piece), home);
    Tap(button);
    // One sound came from the tap on the piece and two more from the copy button, which makes
    // three.
    EXPECT_EQ(Played("CLICK_RIGHT"), 3) << "the click and the hiding each sound";
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(Find("Dup")->activeSelf());
    log_.Clear();
    Tap(piece);
    EXPECT_FALSE(button->activeSelf()) << "the copy is made once";
    EXPECT_EQ(Played("CLICK_RIGHT"), 0);
}

TEST_F(CopyPasteTest, AFingerThatWobblesIsStillATapButADragIsNot) {
    Down(CentreOf(piece));
    // This moves the finger by about 13 units, which still counts as a tap. The 150 units further
    // down count as a drag.
    MoveTo(CentreOf(piece) + Vec2{10, -8});
    Up(CentreOf(piece) + Vec2{10, -8});
    EXPECT_TRUE(Find("BtnCopy")->activeSelf());
    EXPECT_EQ(Anchored(piece), home);
    // Hidden directly instead of pressed, so the copy is not used up. If the drag below were taken
    // for a tap, the button would show again.
    Find("BtnCopy")->SetActive(false);
    log_.Clear();
    Drag(CentreOf(piece), CentreOf(piece) + Vec2{0, -150});
    EXPECT_FALSE(Find("BtnCopy")->activeSelf());
    EXPECT_EQ(Anchored(piece), home) << "dropped on nothing, it goes back without a sound";
    EXPECT_EQ(Played("CLICK_RIGHT") + Played("CLICK_WRONG"), 0);
}

struct PasteCase {
    const char* on;  // where the piece is dropped
    int wrong, right;
    const char* sitsOn;  // the target it ends on, or "" when it goes home
};

class PasteTest : public CopyPasteTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, APieceSitsOnTheFirstTargetUnderTheFingerThatAcceptsIt) {
    const PasteCase c = GetParam();
    // Refuser lies over TargetA, so a drop there is first refused with a wrong sound and then
    // accepted by TargetA with a right one. LoneRefuser has nothing beneath it, so the piece goes
    // home.
    DragOnto(piece, Find(c.on));
    EXPECT_EQ(Played("CLICK_WRONG"), c.wrong);
    EXPECT_EQ(Played("CLICK_RIGHT"), c.right);
    if (*c.sitsOn) {
        EXPECT_EQ(At(piece), At(Find(c.sitsOn)));
        EXPECT_FALSE(Pickable(piece));
        EXPECT_TRUE(Get<CopyPasteTarget>(c.sitsOn)->IsClear());
    } else {
        EXPECT_EQ(Anchored(piece), home);
        EXPECT_TRUE(Pickable(piece));
    }
    // The order only means something when both sounds were played, since a missing sound has the
    // index -1.
    if (c.wrong && c.right) {
        EXPECT_LT(FirstPlayed("CLICK_WRONG"), FirstPlayed("CLICK_RIGHT"));
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, PasteTest,
                         ::testing::Values(PasteCase{"Refuser", 1, 1, "TargetA"},  // over TargetA too
                                           PasteCase{"LoneRefuser", 1, 0, ""},
                                           PasteCase{"TargetB", 0, 1, "TargetB"}));

TEST_F(CopyPasteTest, ServingTheFirstTargetDoesNotWinAndServingTheLastDoes) {
    DragOnto(piece, Find("TargetB"));
    Wait(1.2f);
    EXPECT_FALSE(Won());
    Tap(piece);  // answered: no longer picked, so no copy is offered
    EXPECT_FALSE(Find("BtnCopy")->activeSelf());
    // The first piece is answered and can no longer offer a copy, so the duplicate is switched on
    // directly to serve the remaining target.
    Find("Dup")->SetActive(true);
    Step();
    DragOnto(Find("Dup"), Find("TargetA"));
    Wait(1.2f);
    EXPECT_TRUE(Won());
}

class ChestTest : public CanvasPuzzleTest {
protected:
    void SetUp() override {
        CanvasPuzzleTest::SetUp();
        Start("chest.json");
    }
};

struct ChestCase {
    const char* key;
    bool ring;
};

class ChestKeyTest : public ChestTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(ChestKeyTest, OpensForAKeyAndShowsTheTreasureOfItsType) {
    const ChestCase c = GetParam();
    const auto* chest = Get<CopyPasteChest>("Chest");
    DragOnto(Find(c.key), Find("Chest"));
    EXPECT_FALSE(Find(c.key)->activeSelf());
    EXPECT_FALSE(Find("Chest/Closed")->activeSelf());
    EXPECT_TRUE(Find("Chest/Open")->activeSelf());
    EXPECT_TRUE(Find("Chest/Treasure")->activeSelf());
    // Compares the sprite objects themselves: the ring key must give the chest's spriteRing and
    // the other key its spriteDiamon.
    EXPECT_EQ(Get<Image>("Chest/Treasure")->sprite.Get(),
              (c.ring ? chest->spriteRing : chest->spriteDiamon).Get());
    EXPECT_EQ(Played("CLICK_RIGHT"), 2) << "the paste and the chest";
    Wait(1.2f);
    EXPECT_FALSE(Won()) << "serving the chest never wins this level";
}

INSTANTIATE_TEST_SUITE_P(Keys, ChestKeyTest,
                         ::testing::Values(ChestCase{"RingKey", true}, ChestCase{"DiamondKey", false}));

TEST_F(ChestTest, BothTreasureButtonsWinAndEachCountsOnce) {
    Tap(Find("BtnRing"));
    // The first tap turned the button off, so this one adds no sound and does not stand in for the
    // other treasure. The level is still not won after the wait below.
    Tap(Find("BtnRing"));
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_FALSE(Get<Button>("BtnRing")->interactable);
    Wait(1.2f);
    EXPECT_FALSE(Won());
    Tap(Find("BtnDiamon"));
    Wait(1.2f);
    EXPECT_TRUE(Won());
}

}  // namespace
}  // namespace lb::test
