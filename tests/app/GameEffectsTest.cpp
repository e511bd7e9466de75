// The start-up scene's effects wiring: the frame-time overlay's switches, the camera fitted to the screen's
// width and the game's two pools.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "foundation/PoolController.h"
#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"
#include "support/TestSupport.h"
#include "ui/DisplayFps.h"

namespace lb {
namespace {

// Only the path is taken from data, so the caller keeps the TempDir alive for as long as the game
// runs on it.
GameOptions Options(const test::TempDir& data) {
    GameOptions o;
    o.dataDir = data.str();
    o.contentDir = test::ContentDir();
    return o;
}

TEST(GameEffects, F3SwitchesTheFrameTimeOverlayAndTheOptionStartsWithItOn) {
    test::TempDir data;
    test::LogCapture log;
    // Both passes share one data folder, so the option alone must decide how the second game
    // starts.
    for (bool startOn : {false, true}) {
        GameOptions o = Options(data);
        o.showFps = startOn;
        Game game(o);
        ASSERT_TRUE(game.Boot());
        game.Run(0.1f);
        DisplayFps* fps = game.engine().scene().FindObjectOfType<DisplayFps>();
        ASSERT_NE(fps, nullptr);
        EXPECT_EQ(fps->IsActiveAndEnabled(), startOn);
        for (int press = 1; press <= 2; ++press) {
            game.engine().input().Push({InputEvent::Kind::Key, 0, {}, "F3"});
            game.Run(1.0f / 60.0f);
            // Odd presses flip the starting state and even ones restore it: with startOn false,
            // press 1 gives false != true, so on, and press 2 gives false != false, so off.
            EXPECT_EQ(fps->IsActiveAndEnabled(), startOn != (press % 2 == 1)) << "press " << press;
        }
    }
}

TEST(GameEffects, TheMainCameraShowsTheSameWidthOnATallerScreen) {
    test::TempDir data;
    // The size grows with the height while the width stays 540: 9.6 * 540 / 960 and 11.7 * 540 /
    // 1170 both give 5.4, so the visible width is the same.
    for (auto [height, size] : {std::pair{960, 9.6f}, std::pair{1170, 11.7f}}) {
        GameOptions o = Options(data);
        o.width = 540;
        o.height = height;
        Game game(o);
        ASSERT_TRUE(game.Boot());
        game.Run(0.05f);
        ASSERT_NE(Camera::main(), nullptr);
        EXPECT_NEAR(Camera::main()->orthographicSize, size, 1e-3) << "540x" << height;
    }
}

TEST(GameEffects, TheStartupScenesPoolControllerHasBothPools) {
    test::TempDir data;
    Game game(Options(data));
    ASSERT_TRUE(game.Boot());
    game.Run(0.05f);
    PoolController* pools = PoolController::Instance();
    ASSERT_NE(pools, nullptr);
    // Both references are checked before they are compared, because two pointers also differ when
    // just one of them is set.
    ASSERT_TRUE(pools->mainPool);
    ASSERT_TRUE(pools->keptPool);
    EXPECT_NE(pools->mainPool.Get(), pools->keptPool.Get());
}

}  // namespace
}  // namespace lb
