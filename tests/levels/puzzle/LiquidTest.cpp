// Liquid levels played with fingers: pouring the top layer, layers that cannot be held, the shake that mixes
// red on blue, and the shakes that do not.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "levels/puzzle/Liquid.h"
#include "platform/render/SpriteRenderer.h"

namespace lb {
namespace {

constexpr Color kPurple{143 / 255.0f, 0, 254 / 255.0f, 1};

class LiquidTest : public test::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        ASSERT_TRUE(Load("liquid.json"));
    }
    Cylinder* Glass(const std::string& name) { return Get<Cylinder>(name); }
    /// The layer `layer` wherever it is now (layers change glasses when poured).
    Liquid* Layer(const std::string& glass, const std::string& layer) {
        return Get<Liquid>(glass + "/" + layer);
    }
    /// A point of glass `name` above its liquid, where a press takes the glass.
    Vec2 Rim(const std::string& name) { return WorldOf(name) + Vec2{0, 1.4f}; }
    /// Grabs the glass by its rim and moves it a little before letting go.
    void Shake(const std::string& name) { Drag(Rim(name), Rim(name) + Vec2{0.6f, 0.3f}); }
    static bool IsPurple(const Liquid* l) { return l->GetComponent<SpriteRenderer>()->color == kPurple; }
};

TEST_F(LiquidTest, RedPouredOnBlueAndShakenTurnsBothPurpleAndWins) {
    Drag(WorldOf("Red/Red"), WorldOf("Blue"));
    Wait(0.5f);
    Liquid* red = Layer("Blue", "Red");
    Liquid* blue = Layer("Blue", "Blue");
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(red->cylinder.Get(), Glass("Blue"));
    ASSERT_EQ(Glass("Blue")->liquidList.size(), 2u);
    EXPECT_TRUE(Glass("Blue")->IsLast(red));
    EXPECT_TRUE(Glass("Red")->liquidList.empty());
    EXPECT_NEAR(red->transform()->position().y - blue->transform()->position().y, 0.5f, 1e-3)
        << "half its collider's height above the top layer";
    EXPECT_FALSE(Won()) << "pouring alone mixes nothing";

    Shake("Blue");
    EXPECT_TRUE(Won()) << "at once";
    EXPECT_NEAR((WorldOf("Blue") - Vec2{0, 0}).Length(), 0, 1e-4) << "the glass is back in its place";
    Wait(0.6f);
    EXPECT_TRUE(IsPurple(red));
    EXPECT_TRUE(IsPurple(blue));
    EXPECT_EQ(Played("CLICK_RIGHT") + Played("CLICK_WRONG"), 0) << "no sound";
}

TEST_F(LiquidTest, ShakesThatMixNothing) {
    // Red and blue kept apart by a colourless layer; a glass picked and let go without moving.
    Shake("Apart");
    EXPECT_FALSE(Won());
    for (const char* name : {"Blue", "Water", "Red"}) EXPECT_FALSE(IsPurple(Layer("Apart", name))) << name;
    EXPECT_EQ(Played("CLICK_WRONG"), 1) << "red and blue are there, kept apart";
    Shake("Red");
    EXPECT_EQ(Played("CLICK_WRONG"), 1) << "a glass without both colours shakes silently";

    Drag(WorldOf("Red/Red"), WorldOf("Blue"));
    Wait(0.5f);
    Tap(Rim("Blue"));
    EXPECT_FALSE(Won()) << "a glass that was not dragged does not judge";
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    EXPECT_FALSE(Glass("Blue")->isDrag);
    Shake("Blue");
    EXPECT_TRUE(Won()) << "the same glass, dragged";
}

TEST_F(LiquidTest, ALayerPouredIntoAnEmptyGlassSitsAtItsTail) {
    Drag(WorldOf("Apart/Red"), WorldOf("Empty"));
    Wait(0.5f);
    Liquid* red = Layer("Empty", "Red");
    ASSERT_TRUE(red);
    EXPECT_NEAR((red->transform()->position().XY() - WorldOf("Empty/Tail")).Length(), 0, 1e-3);
    EXPECT_TRUE(Layer("Apart", "Water")->IsLast()) << "the layer beneath is the top one now";
}

TEST_F(LiquidTest, ALayerLetGoOnNothingOrOnItsOwnGlassFlowsBack) {
    const Vec2 home = WorldOf("Apart/Red");
    for (const Vec2 to : {Vec2{4.5f, 6}, WorldOf("Apart") + Vec2{0, -1}}) {
        Drag(home, to);
        Wait(0.5f);
        EXPECT_NEAR((WorldOf("Apart/Red") - home).Length(), 0, 1e-3) << to.x << "," << to.y;
        EXPECT_EQ(Glass("Apart")->liquidList.size(), 3u);
    }
    EXPECT_EQ(Played("CLICK_WRONG"), 0) << "silently";
}

TEST_F(LiquidTest, ALayerBelowTheTopCannotBeHeldAndThePressTakesItsGlass) {
    const Vec2 blue = WorldOf("Apart/Blue") + Vec2{0, -0.2f};
    Down(blue);
    MoveTo(blue + Vec2{1, 0});
    EXPECT_NEAR(WorldOf("Apart").x, 3 + 1, 1e-3) << "the glass follows the finger, its layers with it";
    EXPECT_NEAR(WorldOf("Apart/Blue").x, 3 + 1, 1e-3);
    EXPECT_NEAR(WorldOf("Apart").y, 0, 1e-3) << "held where it was taken, not by its centre";
    Up(blue + Vec2{1, 0});
    EXPECT_NEAR(WorldOf("Apart").x, 3, 1e-4);
    EXPECT_EQ(Glass("Apart")->liquidList.size(), 3u);
}

TEST_F(LiquidTest, APressOnAWidgetOverTheLevelMovesNothing) {
    test::MakeWidget(canvasObject, "Popup", {0, 0}, {1080, 1920});
    const Vec2 red = WorldOf("Red/Red");
    Drag(red, WorldOf("Blue"));
    Shake("Red");
    Wait(0.5f);
    EXPECT_EQ(Glass("Red")->liquidList.size(), 1u);
    EXPECT_NEAR((WorldOf("Red/Red") - red).Length(), 0, 1e-4);
    EXPECT_FALSE(Glass("Red")->isDrag);
}

}  // namespace
}  // namespace lb
