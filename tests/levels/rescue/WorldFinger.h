// The real game in this process with a finger placed in world units, frame by frame: the rescue and
// cutting fixtures' common ground.
#pragma once

#include "StartupSceneFixture.h"
#include "platform/render/Camera.h"

namespace lb::test {

class WorldFingerTest : public StartupSceneTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// Window pixel (origin top left) of a world point.
    Vec2 Pixel(Vec2 world) {
        const Vec3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, engine().screenSize().y - s.y};
    }
    /// The finger event at `world`, then one frame.
    void FingerAt(InputEvent::Kind kind, Vec2 world) {
        Feed(engine(), kind, Pixel(world));
        Run(kFrame);
    }
};

}  // namespace lb::test
