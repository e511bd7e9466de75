// The cutting levels: what a swipe cuts, how the pieces fall, the characters' win and loss, and the anchor.
#include <gtest/gtest.h>

#include "CutFixture.h"
#include "levels/rescue/CutMeshAnchor.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace lb::test {
namespace {

// Swipes at hanging objects in two cutting levels and follows what comes of it: pieces under one
// parent, falling bodies, characters hit, then a win or a restarted level. Each test starts from a
// freshly booted game, adds ropes or bodies where it needs them, swipes in world units and runs
// game time before looking. The level used here allows a single cut, so a test that needs another
// one starts the level again; the second fixture uses a level without that limit. A restart
// replaces the whole level, so objects are looked up by path again, and an old level pointer
// serves only for comparison.
class CuttingTest : public CutTest {
protected:
    void SetUp() override { Start(23); }
    // The log is not cleared during a test, so a count covers all of it, across a restart of the
    // level too.
    int Played(const std::string& type) { return log_.Count("Play sound fx:" + type, LogLevel::Info); }
    LogCapture log_;
};

TEST_F(CuttingTest, ASwipeAcrossAMovingRopeDropsItsLowerPartWithTheRopesVelocity) {
    GameObject* rope = AddRope("Rope", {-4.2f, 1});
    auto* body = rope->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({0.6f, 0});
    Run(0.1f);
    // The rope has drifted about 0.06 by now, so the swipe is aimed at where it is, not where it
    // was added.
    const float x = rope->transform()->position().x;
    Swipe({x - 0.6f, 1.2f}, {x + 0.6f, 1.2f});
    ASSERT_EQ(Pieces()->childCount(), 1u);
    // The rope object itself stays as the upper part; only the part cut off becomes a new object
    // under Pieces. The rope spans -0.5 to 2.5, so a cut at 1.2 leaves 1.3 hanging and drops 1.7.
    GameObject* lower = Pieces()->child(0);
    auto* fallen = lower->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(fallen);
    EXPECT_EQ(fallen->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_NEAR(fallen->velocity().x, 0.6f, 1e-3f);
    // The upper part's body turns static, which ends the drift it had; its position is compared
    // exactly after half a second.
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Static);
    EXPECT_TRUE(rope->GetComponent<MeshRenderer>());
    EXPECT_TRUE(lower->GetComponent<MeshRenderer>());
    const Vec3 upperAt = rope->transform()->position();
    const Vec3 lowerAt = lower->transform()->position();
    // At 0.6 units a second the piece drifts about 0.3 in this time, so the 0.2 asked for below
    // leaves some slack.
    Run(0.5f);
    EXPECT_EQ(rope->transform()->position(), upperAt);
    EXPECT_LT(lower->transform()->position().y, lowerAt.y - 0.8f);
    EXPECT_GT(lower->transform()->position().x, lowerAt.x + 0.2f);  // still drifting as the rope moved
}

TEST_F(CuttingTest, OneSwipeCutsEveryRopeItCrossesInTheOrderItMeetsThem) {
    AddRope("Near", {-4.6f, 1});
    AddRope("Far", {-3.6f, 1});
    // The swipe slopes slightly and passes both ropes well inside their height. Both pieces come
    // from the level's single cut.
    Swipe({-5.0f, 1.1f}, {-3.2f, 0.9f});
    ASSERT_EQ(Pieces()->childCount(), 2u);
    // A piece carries the name of the object it was cut from, which is how the order can be read
    // here.
    EXPECT_EQ(Pieces()->child(0)->name(), "Near");
    EXPECT_EQ(Pieces()->child(1)->name(), "Far");
}

TEST_F(CuttingTest, WhatTheSwipeDoesNotCrossIsNotCut) {
    // Only a crossed collider picks an object, though each is cut along the whole line: the chandelier on
    // the same line stays whole.
    AddRope("Rope", {-4.2f, 1});
    // The swipe ends at x -3.8, just past the rope, while the line it lies on runs on to the
    // chandelier.
    Swipe({-4.6f, 0.2f}, {-3.8f, 0.2f});
    ASSERT_EQ(Pieces()->childCount(), 1u);
    // A cut object is drawn by a mesh, so a sprite renderer still in place is the sign of a whole
    // one.
    EXPECT_TRUE(Find("Chandelier")->GetComponent<SpriteRenderer>());
    // The characters and the floor are on no layer the cutter cuts.
    Start(23);
    // The level was started again because the swipe above used up its cut; otherwise no swipe
    // could cut here and the test would prove nothing.
    Swipe({-3.0f, -3.2f}, {3.0f, -3.6f});
    EXPECT_EQ(Pieces()->childCount(), 0u);
    EXPECT_TRUE(Find("Girl")->GetComponent<SpriteRenderer>());
    EXPECT_TRUE(Find("Floor")->GetComponent<SpriteRenderer>());
}

TEST_F(CuttingTest, TheLineFollowsTheFingerOnTheForegroundAndGoesOnTheLift) {
    LineRenderer* line = Input()->lineRenderer.Get();
    EXPECT_EQ(line->sortingLayerName, "Foreground");
    EXPECT_FALSE(line->enabled());
    FingerAt(InputEvent::Kind::FingerDown, {-4, 2});
    FingerAt(InputEvent::Kind::FingerMove, {-3, 2.5f});
    EXPECT_TRUE(line->enabled());
    // The line has just two points, the press and the finger's latest position, however many moves
    // there are.
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_NEAR(line->GetPosition(0).x, -4, 0.02f);
    EXPECT_NEAR(line->GetPosition(1).y, 2.5f, 0.02f);
    FingerAt(InputEvent::Kind::FingerUp, {-3, 2.5f});
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(CuttingTest, ATapCutsNothingAndLeavesTheOneCutForASwipe) {
    // A tap has no end point: cutting towards the last recorded one (the scene's origin before any drag)
    // would slice the rope and the chandelier behind it.
    AddRope("Rope", {-4.2f, 1});
    FingerAt(InputEvent::Kind::FingerDown, {-4.2f, 1.0f});
    FingerAt(InputEvent::Kind::FingerUp, {-4.2f, 1.0f});
    EXPECT_EQ(Pieces()->childCount(), 0u);
    // An active input handler means the one cut is still to be had; a tap must not spend it.
    EXPECT_TRUE(Level()->inputHandler->isActive);
    Swipe({-4.6f, 1.0f}, {-3.8f, 1.0f});
    EXPECT_EQ(Pieces()->childCount(), 1u);
}

TEST_F(CuttingTest, ASwipeFromAGameScreenButtonDrawsNoLineAndCutsNothing) {
    AddRope("Rope", {-4.2f, 1});
    GameObject* tip = engine().scene().Find("Canvas/ScreenGame/BottomBar/BtnTip");
    ASSERT_TRUE(tip);
    // The button's position comes from the layout, so that is brought up to date before it is
    // read.
    engine().ui().UpdateLayout();
    Canvas* canvas = engine().scene().Find("Canvas")->GetComponent<Canvas>();
    const Vec2 screen = canvas->CanvasToScreen(tip->transform()->position().XY());
    // The canvas gives a height from the bottom of the screen, while finger events count from the
    // top.
    const Vec2 press{screen.x, engine().screenSize().y - screen.y};
    // The press is already a window pixel, so it is fed directly instead of through the world-unit
    // finger.
    Feed(engine(), InputEvent::Kind::FingerDown, press);
    Run(kFrame);
    const Vec2 end = Pixel({-3.6f, 1.0f});
    for (int i = 1; i <= 8; ++i) {
        Feed(engine(), InputEvent::Kind::FingerMove, press + (end - press) * (i / 8.0f));
        Run(kFrame);
        // Checked after every move, since a line that showed briefly and went again would be
        // missed at the end.
        EXPECT_FALSE(Input()->lineRenderer->enabled());
    }
    Feed(engine(), InputEvent::Kind::FingerUp, end);
    Run(kFrame);
    EXPECT_EQ(Pieces()->childCount(), 0u);
    EXPECT_TRUE(Level()->inputHandler->isActive);
}

TEST_F(CuttingTest, TheOneCutLevelTakesOnlyTheFirstSwipe) {
    AddRope("First", {-4.6f, 1});
    AddRope("Second", {-3.8f, 1});
    Swipe({-5.0f, 1.0f}, {-4.2f, 1.0f});  // the first rope only
    EXPECT_EQ(Pieces()->childCount(), 1u);
    EXPECT_FALSE(Level()->inputHandler->isActive);
    // This swipe crosses the second rope, which spans x -3.9 to -3.7, so it would cut if the input
    // still listened.
    Swipe({-4.2f, 0.5f}, {-3.4f, 0.5f});
    EXPECT_EQ(Pieces()->childCount(), 1u);
}

TEST_F(CuttingTest, TheZombieHitWinsThreeSecondsLaterAndTheGirlCheersAtOnce) {
    Swipe({0.8f, 0.8f}, {0.8f, -1.0f});  // the chandelier's right arm, off the rope
    // Waits for the hit for at most 120 frames, so that a piece that misses ends in the failed
    // check below and not in an endless loop.
    for (int i = 0; i < 120 && Find("Zombie")->GetComponent<CapsuleCollider2D>()->enabled(); ++i) Run(kFrame);
    auto* zombie = Find("Zombie")->GetComponent<CutMeshZombie>();
    ASSERT_FALSE(zombie->GetComponent<CapsuleCollider2D>()->enabled());
    EXPECT_EQ(Shown("Zombie"), zombie->spriteLose.Get());
    EXPECT_EQ(zombie->transform()->position(), zombie->tfDie->position());
    EXPECT_EQ(Shown("Girl"), Girl()->spriteWin.Get());
    EXPECT_FALSE(Girl()->isLose);
    // 2.9 and then 0.15 seconds bracket the three-second delay, counted from the frame the hit was
    // seen.
    Run(2.9f);
    EXPECT_EQ(Played("CLICK_RIGHT"), 0);
    Run(0.15f);
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    // The right sound comes first and the flow counts the level as won only after the mark has
    // played.
    EXPECT_FALSE(Flow().isWin);
    Run(1.2f);  // the done mark's pulse
    EXPECT_TRUE(Flow().isWin);
    EXPECT_EQ(Played("CLICK_WRONG"), 0) << "a won board is no dead end";
}

TEST_F(CuttingTest, ASpentCutThatLeavesBothStandingSoundsWrongOnceAllIsStillAndTheLevelStartsAgain) {
    LevelItem* first = Level();
    // Unlike a tap, a swipe that meets nothing still spends the cut.
    Swipe({-4.6f, 0.2f}, {-3.6f, 0.2f});  // thin air left of the chandelier: the one cut is gone for nothing
    ASSERT_FALSE(Level()->inputHandler->isActive);
    Run(0.8f);
    EXPECT_EQ(Played("CLICK_WRONG"), 0) << "the board is given a moment to settle";
    Run(0.4f);
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    EXPECT_TRUE(Find("DeadEnd/Wrong")->activeSelf()) << "the cross pulses over the board";
    EXPECT_FALSE(Girl()->isLose);
    // This makes 2.4 seconds since the swipe with the old level still there; by 2.9 it has been
    // replaced.
    Run(1.2f);
    EXPECT_EQ(Level(), first);
    Run(0.5f);
    EXPECT_NE(Level(), first);
    EXPECT_TRUE(Level()->inputHandler->isActive) << "the fresh copy has its cut back";
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
}

TEST_F(CuttingTest, TheGirlHitFallsWithTheWrongSoundAndTheLevelReloadsOneAndAHalfSecondsLater) {
    LevelItem* first = Level();
    Swipe({-0.8f, 2.0f}, {0.8f, 2.0f});  // the rope: all of it falls, on both of them
    // The delays below count from the frame she is hit, so the loop stops there, or after 120
    // frames if nothing reaches her.
    for (int i = 0; i < 120 && !Girl()->isLose; ++i) Run(kFrame);
    ASSERT_TRUE(Girl()->isLose);
    EXPECT_EQ(Shown("Girl"), Girl()->spriteLose.Get());
    EXPECT_EQ(Girl()->transform()->position(), Girl()->tfDie->position());
    EXPECT_FALSE(Girl()->GetComponent<CapsuleCollider2D>()->enabled());
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    Run(0.3f);
    // The zombie was crushed in the same fall: she stays dead, and its win never comes.
    EXPECT_FALSE(Find("Zombie")->GetComponent<CapsuleCollider2D>()->enabled());
    EXPECT_EQ(Shown("Girl"), Girl()->spriteLose.Get());
    // 1.4 seconds after the hit the level is still the old one, and at 1.6 it is new, which
    // brackets the one and a half.
    Run(1.1f);
    EXPECT_EQ(Level(), first);
    Run(0.2f);
    EXPECT_NE(Level(), first);  // a fresh copy, whole again
    EXPECT_EQ(Pieces()->childCount(), 0u);
    // Long enough for the dead zombie's win to have come through, had the restart not dropped it.
    Run(3);
    EXPECT_FALSE(Flow().isWin);
    EXPECT_EQ(Played("CLICK_RIGHT"), 0);
}

TEST_F(CuttingTest, AGirlKilledAfterTheZombieStillLoses) {
    Swipe({0.8f, 0.8f}, {0.8f, -1.0f});
    Run(1.0f);
    ASSERT_FALSE(Find("Zombie")->GetComponent<CapsuleCollider2D>()->enabled());
    // A second "Cutting" piece reaches her 1 s after the zombie died, with its win still pending.
    GameObject* stone = AddRope("Stone", {-1.9f, -1.6f}, 0.4f);
    // The tag is what makes the stone count as a cutting piece. It hangs still until it gets a
    // body on the next line, and then it falls.
    stone->SetTag(kCuttingTag);
    stone->AddComponent<Rigidbody2D>();
    LevelItem* first = Level();
    Run(0.5f);
    ASSERT_TRUE(Girl()->isLose);
    EXPECT_EQ(Shown("Girl"), Girl()->spriteLose.Get());
    // She was hit at some point in the last half second, so at least 1.7 seconds have passed
    // since, more than the reload's delay.
    Run(1.7f);
    EXPECT_NE(Level(), first);
    EXPECT_FALSE(Flow().isWin);
}

TEST_F(CuttingTest, AnObjectThatFallsIntoAnAnchorStopsDeadAtItsStartPlusTheOffsetTurnedAsItStarted) {
    auto anchorObject = std::make_unique<GameObject>("Anchor");
    anchorObject->transform()->SetLocalPosition({-4, -1, 0});
    auto* area = anchorObject->AddComponent<BoxCollider2D>();
    area->SetSize({2, 0.4f});
    // A trigger lets the plank fall into the area without bouncing off it.
    area->SetIsTrigger(true);
    anchorObject->AddComponent<CutMeshAnchor>()->offset = {0.5f, -2.5f, 0};
    Level()->gameObject()->AddChild(std::move(anchorObject));

    auto plankObject = std::make_unique<GameObject>("Plank");
    // Position and turn are set before the detector is added, because it keeps them as the start
    // that the anchor works from.
    plankObject->transform()->SetLocalPosition({-4, 1, 0});
    plankObject->transform()->SetLocalEulerAngles({0, 0, 15});
    plankObject->AddComponent<Rigidbody2D>()->SetAngularVelocity(90);  // it spins as it falls
    plankObject->AddComponent<BoxCollider2D>()->SetSize({1.2f, 0.2f});
    auto* detect = plankObject->AddComponent<DetectAnchor>();
    GameObject* plank = Level()->gameObject()->AddChild(std::move(plankObject));
    // No frame has run since the plank joined the level, so it has not fallen or turned yet and
    // the cached values are its true start.
    EXPECT_NEAR(detect->cachePosition.y, 1, 1e-5f);
    EXPECT_NEAR(detect->cacheRotation.z, 15, 1e-4f);

    Run(1.5f);
    auto* body = plank->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->velocity(), Vec2{});
    EXPECT_EQ(body->angularVelocity(), 0);
    const Vec3 at = plank->transform()->position();
    // Start (-4, 1) plus offset (0.5, -2.5) gives (-3.5, -1.5). Where the plank touched the area
    // does not matter, and the offset is not turned by its 15 degrees.
    EXPECT_NEAR(at.x, -3.5f, 1e-4f);
    EXPECT_NEAR(at.y, -1.5f, 1e-4f);
    EXPECT_NEAR(plank->transform()->eulerAngles().z, 15, 1e-3f);
    // Another second shows that it is held there and not merely passing through.
    Run(1);
    EXPECT_EQ(plank->transform()->position(), at);
}

// Plays a level whose input stays active after a swipe, so one test can make several cuts in a
// row.
class EverySwipeCutsTest : public CutTest {
protected:
    void SetUp() override { Start(31); }
};

TEST_F(EverySwipeCutsTest, APlainLevelCutsAtEverySwipeAndAPieceCanBeCutAgain) {
    GameObject* rope = AddRope("Rope", {-4.6f, -1.0f}, 2.5f);
    // The rope spans -2.25 to 0.25. Cutting at -0.5 leaves 0.75 hanging and drops a piece 1.75
    // tall.
    Swipe({-5.0f, -0.5f}, {-4.2f, -0.5f});
    ASSERT_EQ(Pieces()->childCount(), 1u);
    GameObject* piece = Pieces()->child(0);
    piece->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);  // held, to cut it again
    // This height lies inside the held piece and below the hanging part, so only the piece is cut.
    Swipe({-5.0f, -1.2f}, {-4.2f, -1.2f});
    ASSERT_EQ(Pieces()->childCount(), 2u);
    EXPECT_EQ(Pieces()->child(1)->name(), piece->name());
    Swipe({-5.0f, -0.1f}, {-4.2f, -0.1f});  // the part left hanging, once more
    EXPECT_EQ(Pieces()->childCount(), 3u);
    EXPECT_TRUE(Level()->inputHandler->isActive);
    EXPECT_EQ(rope->GetComponent<Rigidbody2D>(), nullptr);  // a cut object without a body stays as it was
}

TEST_F(EverySwipeCutsTest, ATapAfterASwipeDoesNotCutTowardsThatSwipesEnd) {
    AddRope("Rope", {-4.6f, -1.0f}, 2.5f);
    // The rope's right edge is at x -4.5, so the swipe stops 0.2 short of it.
    Swipe({-3.0f, 0.0f}, {-4.3f, -0.4f});  // ends just short of the rope
    ASSERT_EQ(Pieces()->childCount(), 0u);
    // The tap is on the rope's other side: a line from here to the last swipe's end would pass
    // right through it. As this level has no limit on cuts, a spent one cannot hide such a cut.
    FingerAt(InputEvent::Kind::FingerDown, {-5.2f, -0.3f});
    FingerAt(InputEvent::Kind::FingerUp, {-5.2f, -0.3f});
    EXPECT_EQ(Pieces()->childCount(), 0u);
}

TEST_F(EverySwipeCutsTest, TheFallenPlankSnapsIntoTheGapAndHoldsTheBallThatRollsOverIt) {
    GameObject* plank = Find("Plank");
    const DetectAnchor* detect = plank->GetComponent<DetectAnchor>();
    // The place the plank should end in: where it started, moved by the slot's offset.
    const Vec3 slot = detect->cachePosition + Find("BridgeSlot")->GetComponent<CutMeshAnchor>()->offset;
    Swipe({-1.0f, 3.2f}, {1.0f, 3.2f});  // the shelf's rope only: the plank goes first
    // The plank needs this time to settle before the ball is let go, as the ball has to find the
    // gap closed.
    Run(1.5f);
    auto* body = plank->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    // Exact equality holds because the place is assigned when the plank snaps, not reached by
    // simulation.
    EXPECT_EQ(plank->transform()->position(), slot);
    EXPECT_EQ(plank->transform()->eulerAngles(), detect->cacheRotation);
    Swipe({-4.0f, 3.2f}, {-2.8f, 3.2f});  // then the ball
    Run(4);
    // The ball's weight must not shift the plank, which is kinematic by now.
    EXPECT_EQ(plank->transform()->position(), slot);
    EXPECT_FALSE(Girl()->isLose);
    EXPECT_FALSE(Find("Zombie")->GetComponent<CapsuleCollider2D>()->enabled());
}

}  // namespace
}  // namespace lb::test
