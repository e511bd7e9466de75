// The dice level with its default jump: the sounds of the rolls, the boy turning round, the buttons that wait
// for their jump, and the win when the girl's die lands after the fifth roll.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "levels/puzzle/Dice.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lb {
namespace {

// The dice level is played through its five rolls with real finger events. Click turns a widget's
// place into a screen pixel and sends the press and the release in separate frames. After each
// roll the test checks the count, sound, pictures and buttons, then waits out the jump, because
// the next roll is accepted only once the buttons are back on. The win comes when the fifth jump
// has landed.
class DiceTest : public test::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        ASSERT_TRUE(Load("dice.json"));
        dice = level->GetComponent<Level_8>();
    }
    Vec2 PixelOfWidget(const std::string& path) {
        engine().ui().UpdateLayout();
        const Vec2 s = canvas->CanvasToScreen(level->Find(path)->transform()->position().XY());
        // Finger events count y from the top of the screen and CanvasToScreen counts it from the
        // bottom, so y is flipped.
        return {s.x, engine().screenSize().y - s.y};
    }
    void Click(const std::string& path) {
        const Vec2 at = PixelOfWidget(path);
        test::Feed(engine(), InputEvent::Kind::FingerDown, at);
        Step();
        test::Feed(engine(), InputEvent::Kind::FingerUp, at);
        Step();
    }
    Level_8* dice = nullptr;
};

TEST_F(DiceTest, FiveRollsWithTheirSoundsAndTheWinWhenTheGirlsDieIsBack) {
    struct Roll {
        const char* button;
        const char* sound;
        bool mirrored;
    };
    const Roll rolls[] = {{"DiceGirl", "CLICK_RIGHT", false},
                          {"DiceBoy", "CLICK_WRONG", true},
                          {"DiceGirl", "CLICK_RIGHT", true},
                          {"DiceBoy", "CLICK_RIGHT", true},
                          {"DiceGirl", "CLICK_RIGHT", true}};
    // Read before any roll, as the height the die must return to after each of the five jumps.
    const Vec2 home = Get<RectTransform>("DiceGirl")->anchoredPosition();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        log_.Clear();
        Click(rolls[i].button);
        // The count is zero-based: it is 0 after the first roll and 4 after the fifth. The same
        // number picks the girl's picture.
        EXPECT_EQ(dice->clickCount, i);
        EXPECT_EQ(Played(rolls[i].sound), 1);
        EXPECT_EQ(Played("CLICK_RIGHT") + Played("CLICK_WRONG"), 1);
        EXPECT_EQ(dice->imgBoy->transform()->localScale().x, rolls[i].mirrored ? -1 : 1);
        EXPECT_EQ(dice->imgGirl->sprite.Get(), dice->spriteGirlList[std::size_t(i)].Get());
        EXPECT_EQ(Get<RectTransform>("Girl")->sizeDelta(), dice->imgGirl->sprite->pixelSize())
            << "the girl takes her picture's own size";
        EXPECT_FALSE(dice->btnRollGirl->interactable);
        EXPECT_FALSE(dice->btnRollBoy->interactable);

        Click(rolls[i].button);
        EXPECT_EQ(dice->clickCount, i) << "no roll while the dice are in the air";
        // A jump takes about 10 s. This wait reaches its top, and the 5.1 s further down pass its
        // end by a small margin.
        Wait(5);
        EXPECT_GT(Get<RectTransform>("DiceGirl")->anchoredPosition().y, home.y + 90)
            << "at the top after 5 s";
        Wait(5.1f);
        EXPECT_NEAR(Get<RectTransform>("DiceGirl")->anchoredPosition().y, home.y, 1e-3);
        // The fifth roll is left out because it ends the level: its buttons stay off and the win
        // is due.
        if (i < 4) {
            EXPECT_TRUE(dice->btnRollGirl->interactable);
            EXPECT_TRUE(dice->btnRollBoy->interactable);
            EXPECT_FALSE(Won());
        }
    }
    EXPECT_TRUE(Won()) << "the fifth roll, once the girl's die is back";
    EXPECT_FALSE(dice->btnRollGirl->interactable);
    EXPECT_FALSE(dice->btnRollBoy->interactable);
    // The fifth roll would need index 4, but the list holds four pictures, so the fourth one
    // stays.
    EXPECT_EQ(dice->imgDiceGirl->sprite.Get(), dice->spriteDiceGirlList.back().Get())
        << "a list one picture short keeps its last picture";
}

}  // namespace
}  // namespace lb
