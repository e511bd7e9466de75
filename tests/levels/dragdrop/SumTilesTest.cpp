// The sum-tile levels 30 and 38 on small fixtures played with finger events: boards judged only when full,
// the wrong board's repeated pulse, tiles picked up again, and the flick that turns the 9 into a 6.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "levels/dragdrop/DragDropFixture.h"
#include "levels/dragdrop/Level30.h"
#include "levels/dragdrop/Level38.h"

namespace lb {
namespace {

using test::DragDropTest;

constexpr Vec2 kBetween{-450, 150};  // on no slot of either fixture

/// Tile value and slot name, in the order they are placed.
using Board = std::vector<std::pair<int, const char*>>;

// Every case that boots again starts from a fresh engine, so its sound and log counts are exact
// and owe nothing to the case before.
class SumTilesTest : public DragDropTest {
protected:
    GameObject* Tile(int value) const { return Find("Tile" + std::to_string(value)); }
    // Finds the tile by the number in its object name, not by its current value. The step after
    // the release gives the slot a frame to take the tile before a test reads the board.
    void Place(int value, const std::string& slot) {
        DragOnto(Tile(value), Find("Slot" + slot));
        Step();
    }
    void Place(const Board& board) {
        for (const auto& [value, slot] : board) Place(value, slot);
    }
};

TEST_F(SumTilesTest, Level30JudgesOnlyAFullBoardWinningOnceOrPulsingWrongWhileItStaysWrong) {
    struct Case {
        const char* what;
        Board board;
        bool full, right;
    };
    // The sides are B-BC-C, B-AB-A and A-AC-C. In the first board they give 13+3+9, 13+7+5 and
    // 5+11+9, each 25. The second swaps the 11 and the 5, so the left side becomes 13+7+11 = 31
    // while the other two stay 25: one bad side is enough to fail. The third leaves A empty and
    // must get no answer at all.
    const Case cases[] = {
        {"every side 25", {{13, "B"}, {3, "BC"}, {9, "C"}, {7, "AB"}, {11, "AC"}, {5, "A"}}, true, true},
        {"the left side 31", {{13, "B"}, {3, "BC"}, {9, "C"}, {7, "AB"}, {11, "A"}, {5, "AC"}}, true, false},
        {"five slots", {{13, "B"}, {3, "BC"}, {9, "C"}, {7, "AB"}, {11, "AC"}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot({1080, 1920});
        Load("level30.json");
        auto* board = Get<Level30Manager>("");
        GameObject* marker = Find("Wrong");
        Place(c.board);
        EXPECT_EQ(board->IsFull(), c.full);
        Wait(0.1f);
        EXPECT_EQ(Won(), c.right);
        EXPECT_EQ(Played("CLICK_RIGHT"), c.right ? 1 : 0);
        EXPECT_EQ(marker->activeSelf(), c.full && !c.right);
        EXPECT_EQ(Played("CLICK_WRONG"), c.full && !c.right ? 1 : 0) << "one pulse at a time";
        // Pulses start at about 0, 0.6, 1.2 and 1.8 s. The total wait of 2.1 s therefore holds
        // four of them, and the next would come only at 2.4 s.
        Wait(2.0f);
        if (c.full && !c.right) {
            EXPECT_EQ(Played("CLICK_WRONG"), 4) << "a 0.6 s pulse, again while the board stays wrong";
        } else {
            EXPECT_EQ(Played("CLICK_WRONG"), 0);
            EXPECT_FALSE(marker->activeSelf());
        }
        EXPECT_EQ(Played("CLICK_RIGHT"), c.right ? 1 : 0) << "the win runs once";
    }
}

TEST_F(SumTilesTest, APlacedTileDraggedAwayEmptiesItsSlotAndFillsTheNextOrGoesHome) {
    Load("level30.json");
    auto* board = Get<Level30Manager>("");
    auto* b = Get<Level30Handle>("SlotB");
    auto* bc = Get<Level30Handle>("SlotBC");
    GameObject* tile = Tile(13);
    const Vec2 home = Anchored(tile);
    Place(13, "B");
    EXPECT_TRUE(b->isDone);
    EXPECT_EQ(Anchored(tile), Anchored(Find("SlotB")));

    const Vec2 from = CentreOf(tile);
    // The finger stays down after this move, so the slot and the board are read during the drag
    // and not after the release.
    Press(from, from + Vec2{40, -40});
    EXPECT_FALSE(b->isDone) << "empty the moment it is dragged";
    EXPECT_TRUE(board->dicts.empty());
    Up(from + Vec2{40, -40});
    Place(13, "BC");
    EXPECT_FALSE(b->isDone);
    EXPECT_TRUE(bc->isDone);
    // The board keys its entries by the tile's number as text. The entry has to exist before it is
    // read with brackets, since on a map that would insert an empty one and hide the loss.
    ASSERT_EQ(board->dicts.count("13"), 1u);
    EXPECT_EQ(board->dicts["13"].Get(), bc);

    DragTo(tile, kBetween);
    EXPECT_FALSE(bc->isDone);
    // The two waits lie on either side of the 0.2 s: 0.15 s is still too early, 0.25 s in all is
    // past it.
    Wait(0.15f);
    EXPECT_EQ(Anchored(tile), kBetween) << "it waits 0.2 s";
    Wait(0.1f);
    EXPECT_EQ(Anchored(tile), home);
    EXPECT_EQ(Played("CLICK_WRONG") + Played("CLICK_RIGHT"), 0) << "silently";
    EXPECT_TRUE(board->dicts.empty());
}

TEST_F(SumTilesTest, Level38WinsAtThirtyOnlyWithTheNineTurnedIntoASix) {
    struct Case {
        bool turned;
        bool right;
    };
    // Unturned, the tiles sum to 9+11+13 = 33; turned, to 6+11+13 = 30.
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.turned ? "6 + 11 + 13" : "9 + 11 + 13");
        Boot({1080, 1920});
        Load("level38.json");
        // The value is set directly, so this test depends on the sum alone and not on the flick.
        // The object is still called Tile9, which is why the board below places it as 9.
        if (c.turned) Get<Level38ItemDragAndDrop>("Tile9")->value = 6;
        Place({{9, "Left"}, {11, "Middle"}, {13, "Right"}});
        Wait(0.1f);
        EXPECT_EQ(Won(), c.right);
        EXPECT_EQ(Find("Wrong")->activeSelf(), !c.right);
        EXPECT_EQ(Played(c.right ? "CLICK_RIGHT" : "CLICK_WRONG"), 1);
        EXPECT_EQ(log_.Has("Win  level"), c.right);
    }
}

TEST_F(SumTilesTest, ATileLetGoWhereTwoSlotsOverlapFillsOneAndLeavesNeitherStuck) {
    Load("level38.json");
    auto* left = Get<Level38Handle>("SlotLeft");
    auto* middle = Get<Level38Handle>("SlotMiddle");
    GameObject* tile = Tile(11);
    // Halfway between the two slot centres the tile touches both, so both could claim it in the
    // same step.
    DragTo(tile, (CentreOf(Find("SlotLeft")) + CentreOf(Find("SlotMiddle"))) / 2);
    Step();
    EXPECT_NE(left->isDone, middle->isDone) << "one slot holds it";
    EXPECT_EQ(Get<Level38Manager>("")->dicts.size(), 1u);
    DragTo(tile, kBetween);
    Wait(0.3f);
    EXPECT_FALSE(left->isDone);
    EXPECT_FALSE(middle->isDone);
    // Filling both slots with different tiles shows that the one that lost the overlap kept no
    // trace of it.
    Place(11, "Left");
    Place(13, "Middle");
    EXPECT_TRUE(left->isDone && middle->isDone) << "both take tiles again";
}

TEST_F(SumTilesTest, TheNineTurnsOnlyForAFastUpwardFlickAfterComingBackDown) {
    // Moves of the finger, one a frame (60 a second), in canvas units from where it went down; each move is
    // made `times` times in a row.
    struct Move {
        Vec2 step;
        int times = 1;
    };
    struct Case {
        const char* what;
        std::vector<Move> moves;
        bool turns;
    };
    const Vec2 up{0, 60}, down{0, -30};
    // The first flick goes up to 120, back to 60 and on to 180, past its earlier top. The shaky,
    // slow and sideways ones also end above 120, at 220, 130 and 140, so each fails for its own
    // reason and not for want of height. The last one comes up again only from -120 to -90, never
    // above its start.
    const Case cases[] = {
        {"up, down 60, up fast past the top", {{up, 2}, {down, 2}, {up, 2}}, true},
        {"straight up", {{up, 4}}, false},
        {"back down only 20 (a shaking hand)", {{up, 2}, {{0, -10}, 2}, {up, 2}}, false},
        {"up again slowly (300 a second)", {{up, 2}, {down, 2}, {{0, 5}, 14}}, false},
        {"up again sideways", {{up, 2}, {down, 2}, {{90, 40}, 2}}, false},
        {"below its start", {{{0, -60}, 2}, {{0, 30}}, {{0, -60}}}, false},
    };
    // Each move takes one frame, so the length of a step sets the speed: 60 units a frame is 3600
    // a second, 5 units is 300.
    const auto play = [this](GameObject* tile, const std::vector<Move>& moves) {
        Vec2 at = CentreOf(tile);
        Down(at);
        for (const Move& m : moves)
            for (int i = 0; i < m.times; ++i) MoveTo(at = at + m.step);
        Up(at);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot({1080, 1920});
        Load("level38.json");
        auto* nine = Get<Level38ItemDragAndDrop>("Tile9");
        play(nine->gameObject(), c.moves);
        EXPECT_EQ(nine->value, c.turns ? 6 : 9);
        EXPECT_EQ(Find("Tile9/Six")->activeSelf(), c.turns);
    }

    Boot({1080, 1920});
    Load("level38.json");
    auto* eleven = Get<Level38ItemDragAndDrop>("Tile11");
    // This is the flick that turned the 9 in the first case, so only the choice of tile can make
    // the difference.
    play(eleven->gameObject(), cases[0].moves);
    EXPECT_EQ(eleven->value, 11) << "only the 9 turns";
}

}  // namespace
}  // namespace lb
