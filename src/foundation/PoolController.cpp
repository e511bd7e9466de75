// The game's object pools.
#include "foundation/PoolController.h"

#include "foundation/PoolElement.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/ObjectPool.h"

namespace lb {
namespace {

/// Null, with the error line, when there is nothing to spawn or nowhere to take it from.
bool CanSpawn(const GameObject* original, const ObjectPool* pool) {
    if (!original) {
        Log::Error("[error]Cant spawn, Missing template");
        return false;
    }
    // Tested after the template because the message reads the template's name.
    if (!pool) {
        Log::Error("[error]Cant spawn ", original->name(), ", Missing pool");
        return false;
    }
    return true;
}

}  // namespace

void PoolController::Reflect(FieldsOf<PoolController>& f) {
    f.Field("mainPool", &PoolController::mainPool).Field("keptPool", &PoolController::keptPool);
}

// Reads the pool reference once, so that the check, the spawn and AssignPool all work with the
// same pool. The overloads below follow the same steps and differ only in the placement they pass
// to Spawn.
GameObject* PoolController::SpawnObject(const GameObject* original) {
    ObjectPool* pool = mainPool.Get();
    if (!CanSpawn(original, pool)) return nullptr;
    return AssignPool(pool->Spawn(*original), pool);
}

GameObject* PoolController::SpawnObject(const GameObject* original, Vec3 position, Vec3 rotation) {
    ObjectPool* pool = mainPool.Get();
    if (!CanSpawn(original, pool)) return nullptr;
    return AssignPool(pool->Spawn(*original, position, rotation), pool);
}

// The position, rotation and parent go to the pool in one call; how they combine is decided by
// Spawn, not here.
GameObject* PoolController::SpawnObject(const GameObject* original, Vec3 position, Vec3 rotation,
                                        GameObject* parent) {
    ObjectPool* pool = mainPool.Get();
    if (!CanSpawn(original, pool)) return nullptr;
    return AssignPool(pool->Spawn(*original, position, rotation, parent), pool);
}

// Instances from here belong to keptPool, which DespawnObject and DeSpawnAll do not touch. A
// PoolElement on the clone remembers that pool, so its DespawnSelf can give the object back.
GameObject* PoolController::SpawnDontDestroy(const GameObject* original) {
    ObjectPool* pool = keptPool.Get();
    if (!CanSpawn(original, pool)) return nullptr;
    return AssignPool(pool->Spawn(*original), pool);
}

// A null clone passes straight through, so callers can wrap Spawn's result without a test of their
// own. A clone without a PoolElement is returned as it is; with one, the element stores the pool,
// without which its DespawnSelf would destroy the object instead of returning it.
GameObject* PoolController::AssignPool(GameObject* clone, ObjectPool* pool) {
    if (!clone) return clone;
    if (auto* element = clone->GetComponent<PoolElement>()) element->OnSpawned(pool);
    return clone;
}

void PoolController::DespawnObject(GameObject* clone) {
    // The pool is asked first, so an object from keptPool or one that was never pooled is left
    // alone.
    if (ObjectPool* pool = mainPool.Get(); pool && pool->IsSpawned(clone)) pool->Despawn(clone);
}

void PoolController::DeSpawnAll() {
    // Does nothing when mainPool is empty.
    if (ObjectPool* pool = mainPool.Get()) pool->DespawnAll();
}

}  // namespace lb
