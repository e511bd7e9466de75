// The rescue level's play: the countdown, the girl's win and loss, and what may touch her.
#include <gtest/gtest.h>

#include "RescueFixture.h"
#include "levels/rescue/Hazards.h"
#include "platform/physics/CircleCollider2D.h"

namespace lb::test {
namespace {

class RescueActorsTest : public RescueTest {
protected:
    void SetUp() override { Start(GameMode::main, 20); }
    int Played(const std::string& type) { return log_.Count("Play sound fx:" + type, LogLevel::Info); }
    LogCapture log_;
};

TEST_F(RescueActorsTest, TheCountdownShowsFiveToOneAndIsEmptyWhenTheWinStarts) {
    DrawRoof();
    const char* shown[] = {"5", "4", "3", "2", "1"};
    Run(0.5f);
    for (const char* t : shown) {
        EXPECT_EQ(TimeShown(), t);
        EXPECT_FALSE(Flow().isWin);
        Run(1);
    }
    EXPECT_EQ(TimeShown(), "");
    Run(1.2f);  // the done mark's pulse
    EXPECT_TRUE(Flow().isWin);
    EXPECT_FALSE(Girl()->isDead);
    EXPECT_EQ(Girl()->GetComponent<SpriteRenderer>()->sprite.Get(), Girl()->spriteWin.Get());
}

TEST_F(RescueActorsTest, TheTimeTextIsThePlainNumber) {
    const std::pair<float, const char*> cases[] = {{5, "5"}, {2.5f, "2.5"}, {0.5f, "0.5"}, {1, "1"}};
    for (const auto& c : cases) EXPECT_EQ(Level_20::TimeText(c.first), c.second);
}

TEST_F(RescueActorsTest, TheLineStartsThePlayOnceAndTurnsTheInputOff) {
    DrawRoof();
    EXPECT_TRUE(Started());
    EXPECT_FALSE(Level()->inputHandler->isActive);
    Stroke({-3, 3}, {3, 3}, 20);
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(RescueActorsTest, AHitGirlFallsWithTheWrongSoundAndTheLevelReloadsAfterOneAndAHalfSeconds) {
    Stroke({-0.4f, -1.8f}, {0.4f, -1.8f}, 8);  // the short dash: the outer rocks miss it
    Level_20* first = Level();
    for (int i = 0; i < 240 && !Girl()->isDead; ++i) Run(kFrame);
    ASSERT_TRUE(Girl()->isDead);
    EXPECT_EQ(Girl()->GetComponent<SpriteRenderer>()->sprite.Get(), Girl()->spriteLose.Get());
    EXPECT_EQ(Girl()->transform()->position(), Girl()->tfLose->position());
    EXPECT_FALSE(Girl()->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_FALSE(Find("Girl/Shadow")->activeSelf());
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    Run(1.4f);
    EXPECT_EQ(Level(), first);
    Run(0.2f);
    EXPECT_NE(Level(), first);  // a fresh copy, waiting for its line
    EXPECT_FALSE(Started());
    EXPECT_FALSE(Flow().isWin);
}

TEST_F(RescueActorsTest, AGirlKilledJustBeforeTheCountdownEndsIsNotWon) {
    DrawRoof();
    Run(4.6f);
    Level_20* first = Level();
    Girl()->OnLose();  // a hit 0.4 s before the end: her loss is still on its way when the count ends
    Run(1.2f);
    EXPECT_FALSE(Flow().isWin);
    Run(0.4f);
    EXPECT_NE(Level(), first);
    EXPECT_FALSE(Flow().isWin);
}

TEST_F(RescueActorsTest, TheLineAndFoodTouchHerHarmlesslyAndFoodStaysOnTheGround) {
    DrawRoof();  // the roof lands on her head
    // A food dropped against her side, under the roof: it is pushed off her and falls to the ground.
    GameObject* food = Level()->gameObject()->AddChild(std::make_unique<GameObject>("Food"));
    food->transform()->SetPosition({0.7f, -2.6f, 0});
    food->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    food->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    food->AddComponent<Food>()->Active();
    Run(3);
    EXPECT_FALSE(Girl()->isDead);
    auto* body = food->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Static);
    const Vec3 rest = food->transform()->position();
    Run(1);
    EXPECT_EQ(food->transform()->position(), rest);
    Run(2);
    EXPECT_TRUE(Flow().isWin);
}

}  // namespace
}  // namespace lb::test
