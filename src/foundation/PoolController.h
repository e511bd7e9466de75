// PoolController: the game's front to its two object pools.
#pragma once

#include "foundation/Singleton.h"
#include "platform/math/Vector.h"

namespace lb {

class ObjectPool;

class PoolController : public Singleton<PoolController> {
public:
    LB_OBJECT(PoolController, Singleton<PoolController>)
    static void Reflect(FieldsOf<PoolController>& f);

    /// For ordinary objects, removed with their scene.
    Ref<ObjectPool> mainPool;
    /// For objects that survive scene changes.
    Ref<ObjectPool> keptPool;

    /// An instance from mainPool; none, with "[error]Cant spawn, Missing template", without a template.
    GameObject* SpawnObject(const GameObject* original);
    GameObject* SpawnObject(const GameObject* original, Vec3 position, Vec3 rotation);
    GameObject* SpawnObject(const GameObject* original, Vec3 position, Vec3 rotation, GameObject* parent);
    /// The same from keptPool.
    GameObject* SpawnDontDestroy(const GameObject* original);
    /// Tells the clone's PoolElement its pool; returns the clone.
    GameObject* AssignPool(GameObject* clone, ObjectPool* pool);
    /// Back to mainPool if mainPool spawned it; otherwise nothing.
    void DespawnObject(GameObject* clone);
    void DeSpawnAll();
};

}  // namespace lb
