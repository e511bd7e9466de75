// Registration of the physics classes for content.
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

// Adds the body, the five collider kinds and the hinge joint to the registry it is given. Each
// class is added by its C++ type, so a new physics component needs its own line here to be
// registered.
void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Add<Rigidbody2D>();
    registry.Add<BoxCollider2D>();
    registry.Add<CircleCollider2D>();
    registry.Add<CapsuleCollider2D>();
    registry.Add<PolygonCollider2D>();
    registry.Add<EdgeCollider2D>();
    registry.Add<HingeJoint2D>();
}

}  // namespace lb
