// Drawing a line in a rescue level: which strokes become lines, their outline, and what a stroke does
// before the finger lifts.
#include <gtest/gtest.h>

#include <cmath>

#include "RescueFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace lb::test {
namespace {

class LineDrawingTest : public RescueTest {
protected:
    void SetUp() override { Start(GameMode::main, 20); }
};

struct StrokeCase {
    int points;
    bool accepted;
    /// Outline corners of an accepted stroke.
    int outline;
};

TEST_F(LineDrawingTest, AStrokeBecomesALineWithinThePointLimitsAndStartsThePlay) {
    // One point is a tap; maxPoint (300) points or more are too long. 299 points sample 0, 10 ... 290, 297
    // and 298: 32 samples. Each case runs on a fresh level.
    const StrokeCase cases[] = {{1, false, 0}, {2, true, 4}, {12, true, 6}, {299, true, 64}, {300, false, 0}};
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE("points " + std::to_string(c.points));
        Start(GameMode::main, 20);
        Stroke({-3, 2}, {3, 2.5f}, c.points);
        ASSERT_EQ(Lines().size(), 1u);
        LinePhysic* line = Lines().front();
        EXPECT_EQ(line->IsDraw, c.accepted);
        EXPECT_EQ(Factory()->isDraw, c.accepted);
        EXPECT_EQ(Started(), c.accepted);
        EXPECT_EQ(TimeShown(), c.accepted ? "5" : "");
        EXPECT_EQ(line->collider->enabled(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(int(line->collider->points().size()), c.outline);
            EXPECT_GT(line->collider->ShapeCount(), 0);
        } else {
            EXPECT_TRUE(line->pointList.empty());
            EXPECT_EQ(line->line->positionCount(), 0);
        }
    }
}

TEST_F(LineDrawingTest, AStrokeThatStartsNothingLeavesTheNextPressANewLine) {
    Stroke({-1, 1}, {-1, 1}, 1);  // a tap
    EXPECT_FALSE(Started());
    Run(2);
    EXPECT_FALSE(Started());
    EXPECT_EQ(TimeShown(), "");
    Stroke({-3, 2}, {3, 2}, 20);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_FALSE(Lines()[0]->IsDraw);
    EXPECT_TRUE(Lines()[1]->IsDraw);
    EXPECT_TRUE(Started());
}

TEST_F(LineDrawingTest, TwoPointsMakeABarOfTheStrokesMeanWidth) {
    Stroke({-2, 2}, {2, 2}, 2);
    LinePhysic* line = Lines().front();
    const std::vector<Vec2>& p = line->collider->points();
    ASSERT_EQ(p.size(), 4u);
    const float w = (line->line->startWidth + line->line->endWidth) / 2;
    // [left of 1, left of 0, right of 0, right of 1]: left and right of a point are one width apart.
    EXPECT_NEAR(std::hypot(p[1].x - p[2].x, p[1].y - p[2].y), w, 1e-4f);
    EXPECT_NEAR(std::hypot(p[0].x - p[3].x, p[0].y - p[3].y), w, 1e-4f);
    EXPECT_NEAR(std::hypot(p[1].x - p[0].x, p[1].y - p[0].y), 4, 1e-2f);
}

TEST_F(LineDrawingTest, TheOutlineOfTwelvePointsUsesSamplesZeroTenAndEleven) {
    // A bent stroke, so that a wrongly chosen sample would put a corner elsewhere.
    FingerAt(InputEvent::Kind::FingerDown, {-3, 0});
    for (int i = 1; i < 12; ++i) FingerAt(InputEvent::Kind::FingerMove, {-3.0f + 0.5f * i, 0.04f * i * i});
    LinePhysic* line = Lines().front();
    const std::vector<Vec2> stroke = line->pointList;
    ASSERT_EQ(stroke.size(), 12u);
    FingerAt(InputEvent::Kind::FingerUp, {2.5f, 4.84f});
    const std::vector<Vec2>& outline = line->collider->points();
    ASSERT_EQ(outline.size(), 6u);
    // Each sample is the midpoint of its left and right corner: [left 11, left 10, left 0, right 0, ...].
    const int samples[] = {0, 10, 11};
    for (int i = 0; i < 3; ++i) {
        const Vec2 left = outline[2 - i], right = outline[3 + i];
        EXPECT_NEAR((left.x + right.x) / 2, stroke[samples[i]].x, 1e-4f) << "sample " << samples[i];
        EXPECT_NEAR((left.y + right.y) / 2, stroke[samples[i]].y, 1e-4f) << "sample " << samples[i];
    }
}

TEST_F(LineDrawingTest, AStrokeWithoutLengthIsDiscardedAsATap) {
    // The finger shook on the spot: two points that fall together have an outline without an area.
    FingerAt(InputEvent::Kind::FingerDown, {1, 1});
    FingerAt(InputEvent::Kind::FingerMove, {1.001f, 1});
    FingerAt(InputEvent::Kind::FingerUp, {1.001f, 1});
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_FALSE(Lines().front()->IsDraw);
    EXPECT_FALSE(Lines().front()->collider->enabled());
    EXPECT_FALSE(Started());
}

TEST_F(LineDrawingTest, APressOverAWidgetDrawsNothing) {
    GameObject* tip = engine().scene().Find("Canvas/ScreenGame/BottomBar/BtnTip");
    ASSERT_TRUE(tip);
    engine().ui().UpdateLayout();
    const Vec2 centre = tip->transform()->position().XY();
    Canvas* canvas = engine().scene().Find("Canvas")->GetComponent<Canvas>();
    const Vec2 screen = canvas->CanvasToScreen(centre);
    Feed(engine(), InputEvent::Kind::FingerDown, {screen.x, engine().screenSize().y - screen.y});
    Run(kFrame);
    for (int i = 1; i <= 10; ++i) {
        Feed(engine(), InputEvent::Kind::FingerMove,
             {screen.x + 20.0f * i, engine().screenSize().y - screen.y - 30.0f * i});
        Run(kFrame);
    }
    Feed(engine(), InputEvent::Kind::FingerUp, {screen.x + 200, engine().screenSize().y - screen.y - 300});
    Run(kFrame);
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(Started());
}

TEST_F(LineDrawingTest, AStrokeNeitherFallsNorCollidesUntilTheFingerLifts) {
    // Drawn straight through a waiting rock: nothing moves while the finger is down.
    GameObject* rock = Find("Rock1");
    const Vec3 rockAt = rock->transform()->position();
    Stroke({rockAt.x - 2, rockAt.y}, {rockAt.x + 2, rockAt.y}, 20, false);
    LinePhysic* line = Lines().front();
    Run(1);
    EXPECT_EQ(line->transform()->position().y, 0);
    EXPECT_FALSE(line->collider->enabled());
    EXPECT_EQ(rock->transform()->position().y, rockAt.y);
    FingerAt(InputEvent::Kind::FingerUp, {rockAt.x + 2, rockAt.y});
    Run(0.5f);
    EXPECT_LT(line->transform()->position().y, -0.5f);  // it falls once accepted
}

}  // namespace
}  // namespace lb::test
