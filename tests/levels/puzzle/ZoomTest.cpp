// The zoom-and-select levels: the pinch and the wheel held to the camera's limits and undone when the level
// goes, the pencil's decoy line, the compass's win, the circle outline, and level 36's tree and decoys.
#include <gtest/gtest.h>

#include <cmath>

#include "PuzzleFixture.h"
#include "levels/puzzle/DrawCircle.h"
#include "levels/puzzle/ZoomInZoomOut.h"
#include "levels/puzzle/ZoomSelect.h"
#include "platform/input/InputSystem.h"
#include "platform/render/LineRenderer.h"

namespace lb {
namespace {

using K = InputEvent::Kind;

// Plays two puzzle fixtures with finger and wheel events and checks the camera, drawn lines,
// sounds and win state that result. Most tests load a fixture, turn world points or objects into
// window pixels, send events that each run a frame, then read the live components. The zoom tests
// share the one camera with the level, so its size has to be set before loading and the old level
// has to be gone before the next case. The outline test calls its function directly and needs no
// level.
class ZoomTest : public test::PuzzleTest {
protected:
    /// Two fingers around the screen's centre, from `from` to `to` pixels apart over ten frames.
    void Pinch(float from, float to) {
        const Vec2 c{540, 960};
        Finger(K::FingerDown, c - Vec2{from / 2, 0}, 0);
        Finger(K::FingerDown, c + Vec2{from / 2, 0}, 1);
        // For 200 to 800 the first step gives a distance of 260, with the fingers at x 410 and
        // 670.
        for (int i = 1; i <= 10; ++i) {
            const float d = from + (to - from) * float(i) / 10;
            // The first finger is fed without a frame, so both moves arrive in the same one;
            // stepping between them would show the level a lopsided pinch.
            test::Feed(engine(), K::FingerMove, c - Vec2{d / 2, 0}, 0);
            Finger(K::FingerMove, c + Vec2{d / 2, 0}, 1);
        }
        test::Feed(engine(), K::FingerUp, c - Vec2{to / 2, 0}, 0);
        Finger(K::FingerUp, c + Vec2{to / 2, 0}, 1);
    }
    // The event is built by hand because the turn travels in its scroll field; the pointer rests
    // at the screen's centre.
    void Wheel(float notches) {
        InputEvent e{K::Wheel, 0, {540, 960}, {}};
        e.scroll = notches;
        engine().input().Push(e);
        Step();
    }
};

TEST_F(ZoomTest, APinchOrAWheelTurnChangesTheCameraSizeWithinFourToFifteen) {
    struct Case {
        const char* what;
        float start;
        float from, to;  // finger distance in pixels; 0, 0 for a wheel turn
        float notches;
        float expected;  // NAN: strictly between the start and the limit in the expected direction
        bool zoomsIn;
    };
    // A wheel notch is worth one unit of size: one up from 9.6 gives 8.6, while twenty down would
    // give 29.6 and is held at 15.
    const Case cases[] = {
        {"spreading at 15 zooms in", 15, 200, 800, 0, NAN, true},
        {"pinching together at 15 stays at 15", 15, 800, 200, 0, 15, false},
        {"spreading at 4 stays at 4", 4, 200, 800, 0, 4, true},
        {"pinching together from 9.6 zooms out", kCameraSize, 800, 200, 0, NAN, false},
        {"a long pinch out ends at 15", kCameraSize, 1000, 0, 0, 15, false},
        {"wheel up a notch zooms in by one", kCameraSize, 0, 0, 1, kCameraSize - 1, true},
        {"wheel down twenty notches ends at 15", kCameraSize, 0, 0, -20, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old level puts its own cached size back when it is destroyed, so that must happen,
        // with a frame to carry it out, before the case's start size is set.
        if (level) Destroy(level);
        Step();
        camera->orthographicSize = c.start;
        Load("zoom.json");
        if (c.notches != 0)
            Wheel(c.notches);
        else
            Pinch(c.from, c.to);
        Wait(0.5f);  // the wheel's glide
        const float size = camera->orthographicSize;
        if (std::isnan(c.expected)) {
            if (c.zoomsIn)
                EXPECT_LT(size, c.start);
            else
                EXPECT_GT(size, c.start);
            // How far a pinch zooms is left open; only its direction and the two limits are
            // checked.
            EXPECT_GE(size, ZoomInZoomOut::kMinSize);
            EXPECT_LE(size, ZoomInZoomOut::kMaxSize);
        } else {
            EXPECT_NEAR(size, c.expected, 1e-4);
        }
    }
}

TEST_F(ZoomTest, AWheelTurnGlidesToItsSizeOverSeveralFrames) {
    Load("zoom.json");
    Wheel(2);
    // Wheel has already run one frame, so this reads the size on the fourth, somewhere between 7.6
    // and 9.6.
    Steps(3);
    const float early = camera->orthographicSize;
    EXPECT_GT(early, kCameraSize - 2) << "not there at once";
    EXPECT_LT(early, kCameraSize) << "but on its way";
    Wait(0.5f);
    EXPECT_NEAR(camera->orthographicSize, kCameraSize - 2, 1e-4);
}

TEST_F(ZoomTest, TheCameraSizeComesBackWhenTheLevelIsDestroyed) {
    // 20 lies outside the limits on purpose: getting 20 back, not 15, shows the size was cached
    // before it was clamped.
    camera->orthographicSize = 20;
    Load("zoom.json");
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15) << "held to the limit from the first frame";
    Pinch(200, 800);
    EXPECT_LT(camera->orthographicSize, 15);
    Destroy(level);
    Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
}

TEST_F(ZoomTest, ALevelGoneBeforeItEverRanLeavesTheCameraAlone) {
    // A level restarted during its cover fade is destroyed while still hidden: nothing was cached.
    Prefab* prefab = engine().assets().LoadPrefab("zoom.json");
    ASSERT_TRUE(prefab);
    // Instantiated directly, since Load would initialise the level and run frames, and hidden
    // before its first frame.
    GameObject* hidden = Instantiate(*prefab->root());
    hidden->SetActive(false);
    Step();
    Destroy(hidden);
    Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, kCameraSize);
}

TEST_F(ZoomTest, ThePencilDrawsThroughEveryDragPositionAndItsLineGoesWhenLetGo) {
    Load("zoom.json");
    GameObject* pencil = Find("Pencil");
    auto* line = Get<LineRenderer>("Scribble");
    const Vec3 home = pencil->transform()->position();
    const Vec2 path[] = {{2, -3}, {1, -2}, {0, -1}, {-1, -1.5f}};
    // At 100 pixels to the unit, world (2, -3) is window pixel (740, 1260).
    Finger(K::FingerDown, Pixel(path[0]));
    EXPECT_EQ(Played("CLICK_WRONG"), 1) << "touching the pencil already sounds wrong";
    for (std::size_t i = 1; i < std::size(path); ++i) Finger(K::FingerMove, Pixel(path[i]));
    // Four positions give three points: the press adds none, so point i matches path[i + 1].
    ASSERT_EQ(line->positionCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(line->GetPosition(i).x, path[i + 1].x, 1e-3);
        EXPECT_NEAR(line->GetPosition(i).y, path[i + 1].y, 1e-3);
    }
    EXPECT_NEAR(pencil->transform()->position().x, -1, 1e-3) << "the pencil follows the finger";
    Finger(K::FingerUp, Pixel(path[3]));
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(pencil->GetComponent<Pencil>()->pointCount, 0);
    EXPECT_NEAR((pencil->transform()->position() - home).Length(), 0, 1e-4);
    // Two seconds give a win time to show up, if the decoy could cause one.
    Wait(2);
    EXPECT_FALSE(Won());
}

TEST_F(ZoomTest, TouchingTheCompassShowsItsCircleSoundsRightAndWins) {
    Load("zoom.json");
    Tap(Find("Compass"));
    EXPECT_TRUE(Find("Circle")->activeSelf());
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    // Nine points make eight segments, the last point closing the loop.
    EXPECT_EQ(Get<LineRenderer>("Circle")->positionCount(), 9) << "the outline is drawn when it shows";
    // Touching the compass again must not keep the win from coming.
    Tap(Find("Compass"));
    Wait(1.5f);
    EXPECT_TRUE(Won());
}

TEST_F(ZoomTest, TheCircleOutlineStartsAtTwentyDegreesAndClosesItsLoop) {
    struct Case {
        int segments;
        std::size_t points;
    };
    // A count of n gives n + 1 points, with nothing below zero: 0 gives a single point, -1 and -5
    // give none.
    for (const Case c : {Case{4, 5}, Case{36, 37}, Case{0, 1}, Case{-1, 0}, Case{-5, 0}}) {
        SCOPED_TRACE(c.segments);
        const auto points = DrawCircle::Outline(c.segments, 2, 1);
        ASSERT_EQ(points.size(), c.points);
        // front and back may not be called on an empty vector.
        if (points.empty()) continue;
        const float a = 20 * 3.14159265f / 180;
        // Sine goes with x and cosine with y, so the angle runs from the upward axis: about 0.684
        // and 0.940 here. The unequal radii would expose swapped axes.
        EXPECT_NEAR(points.front().x, std::sin(a) * 2, 1e-4);
        EXPECT_NEAR(points.front().y, std::cos(a) * 1, 1e-4);
        EXPECT_NEAR(points.back().x, points.front().x, 1e-4);
        EXPECT_NEAR(points.back().y, points.front().y, 1e-4);
    }
}

TEST_F(ZoomTest, ADecoyDroppedOnTheTargetSoundsWrongAndGoesHome) {
    Load("level36.json");
    GameObject* log = Find("Log");
    const Vec3 home = log->transform()->position();
    DragPixels(PixelOf(log), Pixel({0, -2}));
    EXPECT_EQ(Played("CLICK_WRONG"), 2) << "once when touched, once when dropped";
    // No wait comes before this check, so the log has to be home by the frame of the lift.
    EXPECT_NEAR((log->transform()->position() - home).Length(), 0, 1e-4);
    EXPECT_FALSE(Won());
}

TEST_F(ZoomTest, TheTreeDroppedAwayStaysAndOnTheTargetBecomesTheBridgeTheFriendsMeetOn) {
    Load("level36.json");
    GameObject* tree = Find("Tree");
    DragPixels(PixelOf(tree), Pixel({-2, 2}));
    EXPECT_EQ(Played("CLICK_WRONG"), 1);
    EXPECT_NEAR(tree->transform()->position().x, -2, 1e-3) << "left where it was dropped";
    EXPECT_FLOAT_EQ(tree->transform()->localScale().x, 1) << "at its picked-up size";

    // The pixel is worked out afresh because the tree now lies where the first drag left it. The
    // drop is half a unit above the final place, so the tree has to snap down.
    DragPixels(PixelOf(tree), Pixel({0.3f, -2}));
    EXPECT_EQ(Played("CLICK_RIGHT"), 1);
    EXPECT_NEAR(tree->transform()->position().y, -2.5f, 1e-4) << "laid at its place";
    DragPixels(PixelOf(tree), Pixel({3, 3}));
    EXPECT_NEAR(tree->transform()->position().y, -2.5f, 1e-4) << "a placed tree follows no drag";

    // The friends start 5 apart and meet 0.5 apart around the middle, walking 1 unit a second.
    Wait(1);
    // Closing from 5 to 0.5 takes each friend 2.25 units, so 2.25 seconds. The refused drag's
    // twelve frames and this second make about 1.2, too early; two more seconds are enough.
    EXPECT_FALSE(Won());
    Wait(2);
    EXPECT_NEAR(Find("Bot")->transform()->position().x, -0.75f, 1e-3);
    EXPECT_NEAR(Find("Girl")->transform()->position().x, -0.25f, 1e-3);
    Wait(1.5f);
    EXPECT_TRUE(Won());
}

}  // namespace
}  // namespace lb
