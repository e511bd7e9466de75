// Object pools.
#include "platform/scene/ObjectPool.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

void ObjectPool::Reflect(FieldsOf<ObjectPool>& f) {
    f.Field("preloadAmount", &ObjectPool::preloadAmount);
}

GameObject* ObjectPool::Spawn(const GameObject&, GameObject*) { return nullptr; }
GameObject* ObjectPool::Spawn(const GameObject&, Vec3, Vec3, GameObject*) { return nullptr; }
void ObjectPool::Despawn(GameObject*) {}
bool ObjectPool::IsSpawned(const GameObject*) const { return false; }
void ObjectPool::DespawnAll() {}
int ObjectPool::SpawnedCount() const { return 0; }
int ObjectPool::WaitingCount() const { return 0; }
void ObjectPool::OnDestroy() {}

}  // namespace lb
