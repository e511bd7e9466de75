// Physics2D: the queries, answered by the running engine's physics world.
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace lb {

// Forwards each query to the world that is current at the time of the call and returns its list as
// it comes, so order and filtering are settled there, while without a world the caller gets an
// empty list, the same as for no hits.
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, const QueryFilter& filter) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapPointAll(point, filter) : std::vector<Collider2D*>{};
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vec2 start, Vec2 end, const QueryFilter& filter) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->LinecastAll(start, end, filter) : std::vector<RaycastHit2D>{};
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, const QueryFilter& filter) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapCircleAll(center, radius, filter) : std::vector<Collider2D*>{};
}

}  // namespace lb
