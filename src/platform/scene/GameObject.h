// GameObject: a node of the scene tree with a name, tag, layer, active flag, a transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

class Transform;
class Scene;

/// A scene object. Objects made with `new`/make_unique are detached: they form templates and get no
/// lifecycle calls until a copy of them (or they themselves) are added to the scene. The first component is
/// always the transform.
class GameObject final : public Object {
public:
    LB_OBJECT(GameObject, Object)

    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform* transform() const { return transform_; }
    /// The scene it lives in; null for a detached object (a template).
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself, every ancestor active, and in a scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    GameObject* root();
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return children_[index].get(); }
    /// The child at a slash-separated path of names ("Panel/Button"); null when there is none.
    GameObject* Find(std::string_view path) const;
    /// Names from the root down, joined by '/'.
    std::string Path() const;
    bool IsDescendantOf(const GameObject* ancestor) const;

    /// Moves this object under `parent` (null: a root of its scene). With worldPositionStays the world
    /// position, rotation and scale are kept; otherwise the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    /// Moves this object after its siblings (the last child of its parent, or the last root of its scene):
    /// it is then drawn over them and reached first by pointer rays.
    void SetAsLastSibling();
    /// Takes ownership of a detached object and puts it under this one (last child), running its lifecycle
    /// when this object is live and active.
    GameObject* AddChild(std::unique_ptr<GameObject> child);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    /// Puts a transform of a derived kind (a RectTransform) in place of the current one. Detached objects
    /// only.
    void ReplaceTransform(std::unique_ptr<Transform> transform);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first, this object included; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

private:
    friend class Scene;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    void SetSceneRecursive(Scene* scene);
    /// Runs Awake/OnEnable parent first. Requires this object to be active in the hierarchy.
    void ActivateTree();
    /// Runs OnDisable children first.
    void DeactivateTree();
    /// Awake once, then OnEnable if the component is enabled and the object still active.
    void WakeAndEnable(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    std::unique_ptr<GameObject> DetachFromParent();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool keepAcrossScenes_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace lb
