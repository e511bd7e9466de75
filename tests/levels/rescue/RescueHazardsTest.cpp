// The rescue levels' hazards and areas: the shooter's timing, the spring's throw, a bullet in a trigger
// area, and the areas where no line may be drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "RescueFixture.h"
#include "levels/rescue/Hazards.h"
#include "levels/rescue/Spring.h"
#include "platform/physics/BoxCollider2D.h"

namespace lb::test {
namespace {

// Plays shipped rescue levels in the running game and watches their objects over the frames that
// follow. Each test starts the level it needs, looks its objects up by path, and then draws a
// line, because the hazards wait for one. Object pointers belong to the loaded level, so they have
// to be looked up after Start.
class RescueHazardsTest : public RescueTest {
protected:
    /// A short line far from everything, to start the play.
    void StartPlay() { Stroke({3.5f, 4}, {4.2f, 4}, 6); }
};

TEST_F(RescueHazardsTest, TheCannonFiresThreeQuartersOfASecondAfterThePlayStarts) {
    Start(GameMode::save, 8);
    GameObject* shot = Find("Cannon1Shot");
    StartPlay();
    EXPECT_FALSE(shot->activeSelf());
    // Lifting the finger already ran one frame, about 0.017 s. This run therefore ends near 0.737
    // s and the next near 0.797 s, on either side of 0.75 s.
    Run(0.72f);
    EXPECT_FALSE(shot->activeSelf());
    Run(0.06f);
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_LT(shot->GetComponent<Rigidbody2D>()->velocity().x, -10);
}

TEST_F(RescueHazardsTest, ABulletVanishesInTheFirstTriggerAreaItEnters) {
    Start(GameMode::save, 8);
    GameObject* shot = Find("Cannon1Shot");
    GameObject* area = Level()->gameObject()->AddChild(std::make_unique<GameObject>("Bush"));
    // At the shot's own height and 0.6 wide around x 0.5, the area covers about 0.2 to 0.8 on the
    // path of a shot flying left.
    area->transform()->SetPosition({0.5f, shot->transform()->position().y, 0});
    auto* box = area->AddComponent<BoxCollider2D>();
    box->SetSize({0.6f, 1.5f});
    box->SetIsTrigger(true);
    StartPlay();
    // Just past the firing time, so the shot is out but has not yet reached the area.
    Run(0.77f);
    ASSERT_TRUE(shot->activeSelf());
    Run(0.3f);
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_FALSE(Find("Cannon1ShotBurst")->activeSelf());  // vanished, not burst
    // At more than 10 units a second the shot would cover over 3 units in 0.3 s; still being right
    // of 0 shows that the area stopped it.
    EXPECT_GT(shot->transform()->position().x, 0);
}

TEST_F(RescueHazardsTest, TheSpringThrowsTheBombBackAlongItsDirectionAtTheSpeedItCaughtIt) {
    Start(GameMode::save, 9);
    GameObject* bomb = Find("Bomb1");
    auto* body = bomb->GetComponent<Rigidbody2D>();
    Spring* spring = Find("Spring1")->GetComponent<Spring>();
    StartPlay();
    bool caught = false, thrown = false;
    // One frame at a time for at most 3 s, so that the catch and the throw are each checked in the
    // frame they show up.
    for (int i = 0; i < 180 && !thrown; ++i) {
        Run(kFrame);
        if (!caught && spring->collisionObj.Get() == bomb) {
            caught = true;
            EXPECT_EQ(body->bodyType(), RigidbodyType2D::Static);
            EXPECT_EQ(bomb->parent(), spring->tfParent->gameObject());
            EXPECT_GT(std::hypot(spring->velocityCache.x, spring->velocityCache.y), 5);
        }
        // Being dynamic marks the throw only after the catch, which had made the body static.
        if (caught && body->bodyType() == RigidbodyType2D::Dynamic) {
            thrown = true;
            // The throw happens after this frame's physics step: the velocity is the spring's, untouched.
            const float speed =
                std::hypot(spring->velocityCache.x, spring->velocityCache.y) * spring->stiffness;
            const Vec2 v = body->velocity();
            EXPECT_NEAR(v.x, spring->springDirection.x * speed, 1e-3f);
            EXPECT_NEAR(v.y, spring->springDirection.y * speed, 1e-3f);
            EXPECT_EQ(bomb->parent(), Level()->gameObject());
            EXPECT_EQ(spring->collisionObj.Get(), nullptr)
                << "once it has thrown, the spring can catch again";
        }
    }
    // Without these two the test would pass when the loop ran out and none of its checks had run.
    ASSERT_TRUE(caught);
    ASSERT_TRUE(thrown);
    EXPECT_TRUE(bomb->activeSelf()) << "a bomb does not burst on a spring";
}

TEST_F(RescueHazardsTest, NoLineStartsOnTheNoDrawCloudOrTheGround) {
    Start(GameMode::save, 5);
    const Vec3 cloud = Find("NoDraw1")->transform()->position();
    // Ten points are enough for a line elsewhere, so it is the starting place that refuses both
    // strokes.
    Stroke({cloud.x, cloud.y}, {cloud.x + 0.8f, cloud.y + 0.3f}, 10);
    Stroke({2, -4.5f}, {3, -4.4f}, 10);
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(Started());
}

TEST_F(RescueHazardsTest, AStrokeDraggedIntoTheNoDrawCloudEndsAtItsEdgeAndFallsAtOnce) {
    Start(GameMode::save, 5);
    GameObject* cloudObject = Find("NoDraw1");
    const Vec3 cloud = cloudObject->transform()->position();
    // The left edge is the centre less half the width, which holds while the box is neither scaled
    // nor shifted from its object.
    const float edge = cloud.x - cloudObject->GetComponent<BoxCollider2D>()->size().x / 2;
    // Thirty points over 3 units lie about 0.1 apart, so the stroke comes close to the edge before
    // its last points fall inside the cloud.
    Stroke({cloud.x - 3.4f, cloud.y}, {cloud.x - 0.4f, cloud.y}, 30, false);
    ASSERT_EQ(Lines().size(), 1u);
    LinePhysic* line = Lines().front();
    EXPECT_TRUE(line->IsDraw);
    for (const Vec2& p : line->pointList) EXPECT_LT(p.x, edge);
    Run(0.3f);  // the finger is still down, in the cloud
    EXPECT_LT(line->transform()->position().y, -0.2f) << "the ended line falls at once";
    EXPECT_FALSE(Started()) << "the play starts when the finger lifts";
    FingerAt(InputEvent::Kind::FingerUp, {cloud.x - 0.4f, cloud.y});
    EXPECT_TRUE(Started());
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(RescueHazardsTest, TheFirstLevelsHintsGoWhenTheLineIsDrawn) {
    Start(GameMode::save, 1);
    // The hint objects are members of this level's own type; a missing or different level gives
    // null and ends the test here.
    auto* level = dynamic_cast<Level_1_Sg*>(Level());
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->handTut->activeSelf());
    EXPECT_TRUE(level->objLine->activeSelf());
    Stroke({-3, 3}, {-3, 3}, 1);  // a tap: no line, the hints stay
    EXPECT_TRUE(level->handTut->activeSelf());
    Stroke({-1.6f, -1.5f}, {1.6f, -1.5f}, 12);
    EXPECT_FALSE(level->handTut->activeSelf());
    EXPECT_FALSE(level->objLine->activeSelf());
}

}  // namespace
}  // namespace lb::test
