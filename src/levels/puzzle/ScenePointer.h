// The pointer as the puzzle levels played in the scene see it: a world point and the colliders under it.
#pragma once

#include <vector>

#include "platform/math/Vector.h"

namespace lb {

class Camera;
class Collider2D;

/// The pointer's position in world coordinates through `cam` (x and y); the origin without a camera.
Vec2 PointerWorld(const Camera* cam);
/// The world colliders containing `point`, nearest the camera first, where game code has put them by now.
std::vector<Collider2D*> HitsAt(Vec2 point);

}  // namespace lb
