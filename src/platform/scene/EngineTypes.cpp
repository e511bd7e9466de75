// The engine's content classes.
#include "platform/scene/EngineTypes.h"

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Transform.h"

namespace lb {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Add<Transform>();
    RegisterPhysicsTypes(registry);
}

}  // namespace lb
