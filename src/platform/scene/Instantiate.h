// Copies of object trees: a template's live copy, or a copy of a live object.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/GameObject.h"

namespace lb {

class RemapTable;
class Scene;

/// A detached copy of `original` and everything under it: names, tags, layers, active flags, every
/// component with its content fields and enabled flag. References that point inside the copied trees are
/// pointed at the copies; references to anything else are kept. Several roots copied together share one
/// remapping (a scene file whose roots refer to each other).
std::vector<std::unique_ptr<GameObject>> CloneTrees(const std::vector<const GameObject*>& originals);
std::unique_ptr<GameObject> CloneTree(const GameObject& original);

/// A live copy in the running engine's scene: a root, or the last child of `parent` (keeping the
/// original's local position, rotation and scale). Its lifecycle runs now if it is active.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

/// The copy of the object that carries `component`, returned as the matching component of the copy.
template <class T>
T* Instantiate(const T& component, GameObject* parent = nullptr) {
    const GameObject* g = component.gameObject();
    if (!g) return nullptr;
    const auto& originals = g->components();
    std::size_t index = 0;
    while (index < originals.size() && originals[index].get() != &component) ++index;
    GameObject* copy = Instantiate(*g, parent);
    return copy && index < copy->components().size() ? dynamic_cast<T*>(copy->components()[index].get())
                                                     : nullptr;
}

/// Live copies of every root of a scene file, remapped together, added as roots of `scene`.
std::vector<GameObject*> InstantiateAll(const std::vector<const GameObject*>& originals, Scene& scene);

/// Destroys at the end of the frame (the running engine's scene).
void Destroy(Object* object);

}  // namespace lb
