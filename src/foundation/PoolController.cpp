// The game's object pools.
#include "foundation/PoolController.h"

#include "platform/scene/FieldCodec.h"
#include "platform/scene/ObjectPool.h"

namespace lb {

void PoolController::Reflect(FieldsOf<PoolController>& f) {
    f.Field("mainPool", &PoolController::mainPool).Field("keptPool", &PoolController::keptPool);
}

GameObject* PoolController::SpawnObject(const GameObject*) { return nullptr; }
GameObject* PoolController::SpawnObject(const GameObject*, Vec3, Vec3) { return nullptr; }
GameObject* PoolController::SpawnObject(const GameObject*, Vec3, Vec3, GameObject*) { return nullptr; }
GameObject* PoolController::SpawnDontDestroy(const GameObject*) { return nullptr; }
GameObject* PoolController::AssignPool(GameObject* clone, ObjectPool*) { return clone; }
void PoolController::DespawnObject(GameObject*) {}
void PoolController::DeSpawnAll() {}

}  // namespace lb
