// Pointer and hit test of the scene-played puzzle levels.
#include "levels/puzzle/ScenePointer.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace lb {

Vec2 PointerWorld(const Camera* cam) {
    if (!cam) return {};
    const Vec2 screen = Input::mousePosition();
    return cam->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0)).XY();
}

std::vector<Collider2D*> HitsAt(Vec2 point) {
    // Pieces moved since the last physics step must be found where they are drawn.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
    return Physics2D::OverlapPointAll(point);
}

}  // namespace lb
