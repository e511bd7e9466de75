// Object pools.
#include "platform/scene/ObjectPool.h"

#include <algorithm>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace lb {
namespace {

/// Puts a reused instance's root back to the template's local placement.
void ResetPlacement(Transform* t, const Transform* original) {
    if (!t || !original) return;
    auto* rect = dynamic_cast<RectTransform*>(t);
    const auto* originalRect = dynamic_cast<const RectTransform*>(original);
    // Only when both sides are rects are the rect values copied; a mixed pair falls back to the
    // plain local position. Rotation and scale are restored in both cases.
    if (rect && originalRect) {
        rect->SetAnchors(originalRect->anchorMin(), originalRect->anchorMax());
        rect->SetPivot(originalRect->pivot());
        rect->SetSizeDelta(originalRect->sizeDelta());
        rect->SetAnchoredPosition(originalRect->anchoredPosition());
    } else {
        t->SetLocalPosition(original->localPosition());
    }
    t->SetLocalEulerAngles(original->localEulerAngles());
    t->SetLocalScale(original->localScale());
}

}  // namespace

void ObjectPool::Reflect(FieldsOf<ObjectPool>& f) {
    f.Field("preloadAmount", &ObjectPool::preloadAmount);
}

GameObject* ObjectPool::Spawn(const GameObject& original, GameObject* parent) {
    // Also drops instances that Scene::Destroy has marked but not yet freed, so the search below
    // cannot hand out one that is about to go. A template whose instances are all gone counts as
    // new again and is preloaded once more.
    std::erase_if(entries_, [](const Entry& e) { return !e.instance || e.instance->IsDestroyed(); });

    auto waiting = [&] {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& e) { return e.original == &original && !e.spawned; });
    };
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return e.original == &original; });
    // The first spawn of a template makes the preloaded copies; later ones make a copy only when none waits.
    const int toMake = known ? (waiting() == entries_.end() ? 1 : 0) : std::max(1, preloadAmount);
    // With preloadAmount 3 the first spawn makes three copies and takes one, the next two spawns
    // make none, and a fourth with all three still out makes one. A preloadAmount of 0 or less
    // still yields one copy.
    for (int i = 0; i < toMake; ++i) {
        std::unique_ptr<GameObject> copy = CloneTree(original);
        // Switched off before it is attached, so a preloaded copy does not become active under the
        // pool's object while it waits.
        copy->SetActive(false);
        GameObject* added = gameObject()->AddChild(std::move(copy));
        // The pool's object owns the copy; the entry holds only a handle, plus the template's
        // address as the key for reuse.
        entries_.push_back({added, &original, false});
    }

    // Searched again because push_back may have moved the entries. It always finds one: either a
    // copy was waiting or the loop has just added one.
    auto it = waiting();
    GameObject* instance = it->instance.Get();
    // Marked before the callbacks below, so a Spawn made from one of them cannot take this same
    // instance. The iterator is not used after this, since such a call may also move the entries.
    it->spawned = true;
    // Copies are made only when none was waiting, so the instance found is then a new one and
    // needs no reset.
    const bool fresh = toMake > 0;
    instance->SetParent(parent, false);
    if (!fresh) ResetPlacement(instance->transform(), original.transform());
    instance->SetActive(true);
    for (IPoolSpawnListener* listener : instance->GetComponents<IPoolSpawnListener>())
        listener->OnSpawned(this);
    return instance;
}

GameObject* ObjectPool::Spawn(const GameObject& original, Vec3 position, Vec3 eulerAngles,
                              GameObject* parent) {
    GameObject* instance = Spawn(original, parent);
    instance->transform()->SetPosition(position);
    instance->transform()->SetEulerAngles(eulerAngles);
    return instance;
}

void ObjectPool::Despawn(GameObject* instance) {
    if (!instance) return;
    for (Entry& e : entries_) {
        if (e.instance.Get() != instance || !e.spawned) continue;
        // Cleared before SetActive, so a second Despawn of this instance from its own callbacks
        // finds no match and does nothing.
        e.spawned = false;
        instance->SetActive(false);
        // The object may have been destroyed by its own OnDisable; then there is nothing to keep.
        if (instance->IsDestroyed()) return;
        instance->SetParent(gameObject(), false);
        return;
    }
}

bool ObjectPool::IsSpawned(const GameObject* instance) const {
    if (!instance) return false;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.spawned && e.instance.Get() == instance; });
}

void ObjectPool::DespawnAll() {
    // Works on a copy of the handles because Despawn runs callbacks that may change entries_. Each
    // handle is tested again, as an earlier one's callbacks may have destroyed it.
    std::vector<Ref<GameObject>> out;
    for (const Entry& e : entries_)
        if (e.spawned && e.instance) out.push_back(e.instance);
    for (const Ref<GameObject>& g : out)
        if (g) Despawn(g.Get());
}

int ObjectPool::SpawnedCount() const {
    // Entries of destroyed instances stay in the list until the next Spawn, so they have to be
    // filtered out here.
    return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.spawned && e.instance && !e.instance->IsDestroyed();
    }));
}

int ObjectPool::WaitingCount() const {
    return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.spawned && e.instance && !e.instance->IsDestroyed();
    }));
}

void ObjectPool::OnDestroy() {
    // Waiting instances are children of this object and go with it; instances still out stay where they
    // are and no longer belong to a pool.
    entries_.clear();
}

}  // namespace lb
