// ObjectPool: instances of templates that are taken and given back instead of made and destroyed.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class ObjectPool;

/// A component on a pooled instance that wants to know its pool: told at every spawn, after the instance
/// is placed and active.
class IPoolSpawnListener {
public:
    virtual ~IPoolSpawnListener() = default;
    virtual void OnSpawned(ObjectPool* pool) = 0;
};

/// A pool on a scene object. Given-back instances wait inactive under the pool's object and are reused for
/// the template they were made from; the pool destroys them with itself.
class ObjectPool : public Component {
public:
    LB_OBJECT(ObjectPool, Component)
    static void Reflect(FieldsOf<ObjectPool>& f);

    /// Instances made ahead for each template on its first spawn, so later spawns reuse them.
    int preloadAmount = 0;

    /// An active instance of `original`: a waiting one reused, or a new copy. It is placed under `parent`
    /// (null: under the scene root) keeping the template's local values, then at `position` and
    /// `eulerAngles` (world) when given. Every IPoolSpawnListener on the instance is told.
    GameObject* Spawn(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Spawn(const GameObject& original, Vec3 position, Vec3 eulerAngles,
                      GameObject* parent = nullptr);
    /// Deactivates the instance and keeps it for reuse; nothing when this pool did not spawn it.
    void Despawn(GameObject* instance);
    bool IsSpawned(const GameObject* instance) const;
    /// Gives back every instance this pool has out.
    void DespawnAll();
    int SpawnedCount() const;
    int WaitingCount() const;

    void OnDestroy() override;

private:
    struct Entry {
        Ref<GameObject> instance;
        const GameObject* original = nullptr;
        bool spawned = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace lb
