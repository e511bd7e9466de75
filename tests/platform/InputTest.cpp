// Touch phases, the mouse as the first finger, pointer axes and the back action, through the frame loop.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestSupport.h"

namespace lb {
namespace {
using K = InputEvent::Kind;

class InputTest : public test::EngineTest {
protected:
    // Looks at the first touch only, so the tests use it while a single finger is in the list.
    TouchPhase Phase() { return Input::GetTouch(0).phase; }
};

TEST_F(InputTest, AFingerGoesThroughItsPhasesOnePerFrame) {
    // Fed events wait until the next Step and become visible to Input in that frame.
    test::Feed(engine(), K::FingerDown, {100, 100}, 7);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Phase(), TouchPhase::Began);
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Stationary) << "a resting finger does not move";
    test::Feed(engine(), K::FingerMove, {110, 90}, 7);
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Moved);
    // Events count y downwards, so going from 100 to 90 is a move up by 10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 10)) << "screen y grows upwards";
    test::Feed(engine(), K::FingerUp, {110, 90}, 7);
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    // A lifted finger stays listed for the one frame that shows Ended and is gone in the next.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapBetweenTwoFramesStillShowsBothPhases) {
    test::Feed(engine(), K::FingerDown, {50, 50});
    // Both events arrive before a single Step. The release is held back a frame, or Began would
    // never be seen.
    test::Feed(engine(), K::FingerUp, {50, 50});
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Began);
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Ended);
}

TEST_F(InputTest, ACancelledTouchEndsAsCancelled) {
    test::Feed(engine(), K::FingerDown, {50, 50});
    Step();
    // A cancel is kept apart from a normal release, so game code can tell a broken-off touch from
    // a tap.
    test::Feed(engine(), K::FingerCancel, {50, 50});
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Canceled);
}

TEST_F(InputTest, TheMouseIsTheFirstFingerWhileNoFingerIsDown) {
    test::Feed(engine(), K::MouseDown, {20, 30});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, kMouseFingerId);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The event's 30 is measured from the top and the reported position from the bottom, hence
    // height minus 30.
    EXPECT_EQ(Input::mousePosition(), Vec2(20, engine().screenSize().y - 30));
    test::Feed(engine(), K::MouseUp, {20, 30});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    test::Feed(engine(), K::FingerDown, {5, 5}, 3);
    Step();
    // The button still reads as held, but the mouse adds no touch while finger 3 is down.
    test::Feed(engine(), K::MouseDown, {20, 30});
    Step();
    EXPECT_EQ(Input::touchCount(), 1) << "a real finger keeps the mouse out of the touch list";
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseAxesReadThisFramesMovementOnly) {
    // Sets a known starting point: the next move to (104, 97) is then 4 to the right and 3 up.
    test::Feed(engine(), K::MouseMove, {100, 100});
    Step();
    test::Feed(engine(), K::MouseMove, {104, 97});
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 4);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 3);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    // A frame without a move must read 0 and not repeat the last movement.
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(InputTest, WheelTurnsOfAFrameAddUpAndLastThatFrameOnly) {
    // The turns come in one frame and are summed with their signs: 1 + 2 - 0.5 = 2.5.
    for (float notches : {1.0f, 2.0f, -0.5f}) {
        InputEvent turn{K::Wheel, 0, {10, 10}, {}};
        turn.scroll = notches;
        engine().input().Push(turn);
    }
    Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 2.5f);
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), 0);
}

TEST_F(InputTest, EscapeAndTheSystemBackKeyAreTheBackActionForOneFrame) {
    for (const char* key : {"Escape", "Back"}) {
        engine().input().Push({K::Key, 0, {}, key});
        Step();
        EXPECT_TRUE(Input::BackPressed()) << key;
        // No release is fed, yet the action is over: it lasts for the frame of the key press only.
        Step();
        EXPECT_FALSE(Input::BackPressed()) << key;
    }
    // An ordinary key counts as pressed without being taken for the back action.
    engine().input().Push({K::Key, 0, {}, "A"});
    Step();
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_TRUE(Input::GetKeyDown("A"));
}

}  // namespace
}  // namespace lb
