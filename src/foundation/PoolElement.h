// PoolElement: the base of pooled objects, which learn their pool when spawned and can give themselves
// back; AutoDespawn gives itself back a fixed time after it becomes active.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectPool.h"

namespace lb {

class PoolElement : public Component, public IPoolSpawnListener {
public:
    LB_OBJECT(PoolElement, Component)

    /// The pool's spawn notification: remembers the pool, then OnSpawned().
    void OnSpawned(ObjectPool* pool) override;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
    /// World position.
    virtual void SetPosition(Vec3 position);
    /// World rotation.
    virtual void SetRotation(Vec3 rotation);
    /// Local scale.
    virtual void SetScale(Vec3 scale);
    virtual void SetEulerAngles(Vec3 euler);

    /// Back to its pool, or destroyed when it has none; OnDespawned() runs in every case.
    void DespawnSelf();
    /// The same after `delay` seconds of real time, also when the object is deactivated meanwhile.
    void DespawnSelf(float delay);

    ObjectPool* Pool() const { return pool.Get(); }

protected:
    /// The pool that spawned it; none for an object not spawned from a pool.
    Ref<ObjectPool> pool;
};

class AutoDespawn : public PoolElement {
public:
    LB_OBJECT(AutoDespawn, PoolElement)
    static void Reflect(FieldsOf<AutoDespawn>& f);

    /// Seconds of real time.
    float timeLife = 0.2f;

    void OnEnable() override;
};

}  // namespace lb
