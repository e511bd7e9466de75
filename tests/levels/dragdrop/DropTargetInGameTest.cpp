// A drop-target level played as a real level in the start-up scene: the wrong drop's feedback under the game
// screen, and the right drop's win through the done mark's pulse to the result popup.
#include <gtest/gtest.h>

#include "StartupSceneFixture.h"
#include "levels/dragdrop/Level1.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/PopupResult.h"

namespace lb {
namespace {

class DropTargetInGameTest : public test::StartupSceneTest {
protected:
    static constexpr const char* kLevel = "Canvas/ScreenGame/LevelRoot/Level1";

    GameObject* Find(const std::string& path) {
        return engine().scene().Find(std::string(kLevel) + "/" + path);
    }
    /// Window pixel (origin top left) of the centre of `g`.
    Vec2 PixelOf(GameObject* g) {
        engine().ui().UpdateLayout();
        const Vec2 s = Flow().canvas->CanvasToScreen(g->transform()->position().XY());
        return {s.x, engine().screenSize().y - s.y};
    }
    void Finger(InputEvent::Kind kind, Vec2 pixel) {
        test::Feed(engine(), kind, pixel);
        Run(1.0f / 60);
    }
    /// Grabs `item` and lets go of it at window pixel `to`.
    void DragTo(GameObject* item, Vec2 to) {
        const Vec2 from = PixelOf(item);
        Finger(InputEvent::Kind::FingerDown, from);
        for (int i = 1; i <= 10; ++i)
            Finger(InputEvent::Kind::FingerMove, from + (to - from) * (float(i) / 10));
        Finger(InputEvent::Kind::FingerUp, to);
    }
};

TEST_F(DropTargetInGameTest, AWrongDropShowsTheMarkerAndTheRightDropWinsAfterTheDoneMarksPulse) {
    Boot();
    Play(GameMode::main, 1);
    Run(1.5f);  // the cover fade
    GameObject* item = Find("Item");
    ASSERT_TRUE(item && item->activeInHierarchy());
    const Vec2 home = PixelOf(item);
    const int brains = State()["brains"];

    DragTo(item, home + Vec2{300, 0});
    Run(0.3f);
    EXPECT_TRUE(Find("Item/Wrong")->activeSelf());
    Run(0.5f);
    EXPECT_FALSE(Find("Item/Wrong")->activeSelf());
    EXPECT_NEAR((PixelOf(item) - home).Length(), 0, 0.5) << "home again";
    EXPECT_FALSE(Flow().isWin);

    DragTo(item, PixelOf(Find("Spot")));
    Run(0.1f);
    EXPECT_FALSE(item->GetComponent<Level1ItemDragAndDrop>()->isCanDrag) << "taken and locked";
    EXPECT_NEAR((PixelOf(item) - PixelOf(Find("Spot"))).Length(), 0, 0.5);
    EXPECT_FALSE(Flow().isWin) << "the done mark pulses first";
    Run(1.0f);
    EXPECT_TRUE(Flow().isWin);
    EXPECT_FALSE(Find("Item/Wrong")->activeSelf());
    Run(1.6f);
    EXPECT_TRUE(IsOpen<PopupResult>());
    EXPECT_EQ(State()["progress"]["main"]["highest"], 1);
    EXPECT_EQ(State()["brains"], brains + 10) << "a first pass";
}

TEST_F(DropTargetInGameTest, AnItemDraggedOntoTheBarsStopsAtTheirEdges) {
    Boot();
    Play(GameMode::main, 1);
    Run(1.5f);
    GameObject* item = Find("Item");
    ASSERT_TRUE(item);
    const auto bounds = [](GameObject* g) {
        Vec3 c[4];
        static_cast<RectTransform*>(g->transform())->GetWorldCorners(c);
        return std::pair{c[0].XY(), c[2].XY()};  // bottom left, top right
    };
    const float barTop = bounds(engine().scene().Find("Canvas/ScreenGame/BottomBar")).second.y;
    const float barBottom = bounds(engine().scene().Find("Canvas/ScreenGame/BrainBar")).first.y;
    const Vec2 window = engine().screenSize();

    DragTo(item, {window.x / 2, window.y - 2});  // onto the tip button
    EXPECT_NEAR(bounds(item).first.y, barTop, 0.01);
    DragTo(item, {2, 2});  // onto the shop button, in the corner
    EXPECT_NEAR(bounds(item).second.y, barBottom, 0.01);
    EXPECT_NEAR(bounds(item).first.x, -540, 0.01) << "and at the canvas's left edge";
}

}  // namespace
}  // namespace lb
