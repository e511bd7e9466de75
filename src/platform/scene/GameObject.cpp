// GameObject: the tree, activation and the component lifecycle.
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/TaskScheduler.h"

namespace lb {

// Puts the transform in slot 0 by hand, because AddComponent refuses transforms. ReplaceTransform
// relies on that slot, and transform_ is a plain pointer to what components_ owns.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children and components go first so that handles to them are already empty while this one dies.
    children_.clear();
    // Left to themselves the members would be destroyed in reverse order of declaration,
    // components before children, so both lists are cleared explicitly.
    components_.clear();
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

// Follows one name per step: "Panel/Button" looks for Panel here, then for Button under it. Among
// siblings with equal names the first one wins and the others are not tried, even if the rest of
// the path exists only under them. An empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == name) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// The walk starts at the object itself, so an object counts as its own descendant. SetParent
// depends on this to refuse putting an object under itself.
bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The flag is stored even when nothing else happens. A detached object, or one under an
    // inactive parent, uses it later when it is added or its parent is activated.
    activeSelf_ = active;
    if (!scene_) return;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    if (!parentActive) return;
    if (active)
        ActivateTree();
    else
        DeactivateTree();
}

void GameObject::ActivateTree() {
    // Set before any callback, so a component or child added from Awake or OnEnable is started at
    // once by AddComponent or AddChild. The loops may meet it again, and the checks on awoken_,
    // enabledState_ and activeInHierarchy_ keep it from starting twice.
    activeInHierarchy_ = true;
    // Callbacks may add components or children, or switch this object off again: re-check every step.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return;
        WakeAndEnable(components_[i].get());
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!activeInHierarchy_) return;
        GameObject* child = children_[i].get();
        if (child->activeSelf_ && !child->activeInHierarchy_) child->ActivateTree();
    }
}

void GameObject::DeactivateTree() {
    // Cleared first, so components added during OnDisable are not started.
    activeInHierarchy_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        if (child->activeInHierarchy_) child->DeactivateTree();
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabledState_) DisableComponent(c);
    }
}

void GameObject::WakeAndEnable(Component* c) {
    if (!c->awoken_) {
        // Marked before the call, so that Awake does not run again if it leads back here.
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have switched the object off, disabled or destroyed this component, or already got
    // it enabled, so everything is checked afterwards.
    if (activeInHierarchy_ && c->enabled_ && !c->enabledState_ && !c->IsDestroyed()) EnableComponent(c);
}

void GameObject::EnableComponent(Component* c) {
    CountComponentChange();
    // State and registration are complete before OnEnable, so a callback that disables the
    // component again finds something consistent to undo.
    c->enabledState_ = true;
    if (scene_) scene_->Register(c);
    c->OnEnable();
}

void GameObject::DisableComponent(Component* c) {
    CountComponentChange();
    c->enabledState_ = false;
    if (scene_) {
        // Unregistering and stopping the component's tasks come before OnDisable, while scene_ is
        // still the scene it was registered with.
        scene_->Unregister(c);
        scene_->tasks().StopAll(c);
    }
    c->OnDisable();
}

// Takes ownership of a component that must not be null. A refused transform is destroyed on
// return. On a detached or inactive object the component waits for ActivateTree.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("A second transform cannot be added to '", name_, "'");
        return nullptr;
    }
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (scene_ && activeInHierarchy_) WakeAndEnable(c);
    return c;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    if (scene_) {
        Log::Error("The transform of the live object '", name_, "' cannot be replaced");
        return;
    }
    transform->gameObject_ = this;
    // Repointed before the assignment below destroys the old transform; other raw pointers to the
    // old one become invalid.
    transform_ = transform.get();
    components_[0] = std::move(transform);
}

// Changes only the scene pointers and runs no callbacks; callers deal with activation themselves.
void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    CountSceneChange();
}

// Hands ownership to the caller without touching scene_ or the active state. Null means no parent
// or scene list owns the object.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    CountSceneChange();
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return nullptr;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->get() == this) {
            // Moved out before the erase, which would otherwise destroy this object.
            auto self = std::move(*it);
            list->erase(it);
            parent_ = nullptr;
            return self;
        }
    return nullptr;
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (!child) return nullptr;
    GameObject* c = child.get();
    CountSceneChange();
    c->parent_ = this;
    children_.push_back(std::move(child));
    if (c->scene_ != scene_) c->SetSceneRecursive(scene_);
    // Runs last, so callbacks already see the new parent and scene.
    if (scene_ && activeInHierarchy_ && c->activeSelf_ && !c->activeInHierarchy_) c->ActivateTree();
    return c;
}

void GameObject::SetAsLastSibling() {
    if (!parent_ && !scene_) return;
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& g) { return g.get() == this; });
    // Rotating by one keeps the order of the others: moving B in A, B, C, D gives A, C, D, B.
    if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsDescendantOf(this)) {
        Log::Error("'", name_, "' cannot be put under its own descendant '", parent->name_, "'");
        return;
    }
    if (!parent_ && !scene_) {
        Log::Error("'", name_, "' is a detached root: hand it over with AddChild instead");
        return;
    }
    // Read before the move, because afterwards they would be worked out from the new parent.
    const Vec3 worldPos = transform_->position();
    const Vec3 worldEuler = transform_->eulerAngles();
    const Vec3 worldScale = transform_->lossyScale();

    Scene* newScene = parent ? parent->scene_ : scene_;
    const bool willBeActive = newScene && activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    // Done while the object is still in its old place, so components unregister from the old
    // scene. Moving between active parents in one scene triggers neither OnDisable nor OnEnable.
    if (activeInHierarchy_ && !willBeActive) DeactivateTree();

    std::unique_ptr<GameObject> self = DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        newScene->roots_.push_back(std::move(self));
    }
    if (newScene != scene_) SetSceneRecursive(newScene);

    if (worldPositionStays) {
        transform_->SetPosition(worldPos);
        transform_->SetEulerAngles(worldEuler);
        const Vec3 ps = parent ? parent->transform_->lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local scale 3. A parent scale of 0 cannot
        // be divided out, so the world value is used as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_->SetLocalScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    } else {
        transform_->OnParentChanged();
    }
    // Waits until the transform is settled, so Awake and OnEnable see the final position.
    if (!activeInHierarchy_ && willBeActive) ActivateTree();
}

}  // namespace lb
