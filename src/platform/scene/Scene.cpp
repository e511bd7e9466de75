// Scene: per-frame calls over the live components, deferred destroys and scene changes.
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/time/TaskScheduler.h"

namespace lb {

// Owns the root objects, drives their components through each frame and takes destroyed objects
// apart. Register queues a component that has not started; RunStarts calls its Start and moves it
// to live_, the list RunPhase walks for the three update phases. A component that leaves only
// blanks its slot, and Compact closes the gaps once no phase is running. Destroy marks and queues,
// while FlushDestroys passes each queued object to DestroyImmediate, which disables it, calls
// OnDestroy, empties the handles and frees the memory, in that order.
Scene::Scene(TaskScheduler& tasks) : tasks_(tasks) {}

Scene::~Scene() {
    Clear();
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    return parent ? parent->AddChild(std::move(object)) : AddRoot(std::move(object));
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(root));
    return AddRoots(std::move(one)).front();
}

std::vector<GameObject*> Scene::AddRoots(std::vector<std::unique_ptr<GameObject>> roots) {
    std::vector<GameObject*> added;
    for (auto& root : roots) {
        GameObject* r = root.get();
        // Null entries are kept as null, so the result matches the input index by index.
        added.push_back(r);
        if (!r) continue;
        r->parent_ = nullptr;
        roots_.push_back(std::move(root));
        r->SetSceneRecursive(this);
    }
    // The state is tested again for each root, because activating an earlier one runs callbacks
    // that may already have activated, switched off or moved this one.
    for (GameObject* r : added)
        if (r && r->activeSelf_ && !r->activeInHierarchy_ && r->scene_ == this) r->ActivateTree();
    return added;
}

GameObject* Scene::Find(std::string_view path) const {
    // For "A/B/C" the root "A" is looked up here and "B/C" is passed on to it. The first root with
    // that name decides the result, even when the rest of the path is not found in it.
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_)
        if (root->name() == first)
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

// Calling this twice is harmless: pendingStart_ on the component guards the queue, and a
// liveIndex_ of 0 or more guards the live list.
void Scene::Register(Component* c) {
    if (!c->started_) {
        if (!c->pendingStart_) {
            c->pendingStart_ = true;
            pendingStart_.emplace_back(c);
        }
        return;
    }
    if (c->liveIndex_ >= 0) return;
    c->liveIndex_ = int(live_.size());
    live_.push_back(c);
}

void Scene::Unregister(Component* c) {
    const int index = c->liveIndex_;
    if (index < 0) return;
    // The slot is blanked, not erased, because a phase may be walking the list. A component still
    // waiting for Start has index -1 and stays queued; RunStarts checks whether it is enabled.
    live_[index] = nullptr;
    c->liveIndex_ = -1;
    ++holes_;  // swept after the next phase
}

void Scene::Compact() {
    // Moving entries during a phase would make its index skip components, so the gaps wait until
    // the outermost phase ends.
    if (holes_ == 0 || iterating_) return;
    std::size_t out = 0;
    for (Component* c : live_) {
        if (!c) continue;
        c->liveIndex_ = int(out);
        // [A, null, B] becomes [A, B], and B's index goes from 2 to 1. The write position never
        // passes the read position, so no unread entry is lost.
        live_[out++] = c;
    }
    live_.resize(out);
    holes_ = 0;
}

void Scene::RunStarts() {
    // Start may activate more objects; their Start runs in the same pass, up to a sane depth.
    for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
        std::vector<Ref<Component>> batch;
        // Swapped out so that Start can queue more components without disturbing this loop.
        // Whatever is left after 16 rounds waits for the next call.
        batch.swap(pendingStart_);
        for (const auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when the component is skipped below, so that a later Register can queue
            // it again.
            c->pendingStart_ = false;
            if (c->started_ || !c->enabledState_ || c->IsDestroyed()) continue;
            // Set before Start runs, so a Register during Start goes to the live list and not back
            // into the queue.
            c->started_ = true;
            c->Start();
            if (c->enabledState_) Register(c);
        }
    }
}

void Scene::RunPhase(Phase phase) {
    ++iterating_;
    // The count is fixed up front: a component registered during the phase gets its first call in
    // a later one. Indexing is needed because such an addition may reallocate the list.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (!c) continue;
        switch (phase) {
            case Phase::Fixed:
                c->FixedUpdate();
                break;
            case Phase::Update:
                c->Update();
                break;
            case Phase::Late:
                c->LateUpdate();
                break;
        }
    }
    --iterating_;
    Compact();
}

void Scene::RunFixedUpdate() {
    RunPhase(Phase::Fixed);
}
void Scene::RunUpdate() {
    RunPhase(Phase::Update);
}
void Scene::RunLateUpdate() {
    RunPhase(Phase::Late);
}

namespace {
// The mark is passed in as a lambda written inside Scene's methods, since this free function has
// no access to Object's private members.
void MarkTreeDestroyed(GameObject* g, void (*mark)(Object*)) {
    mark(g);
    for (const auto& c : g->components()) mark(c.get());
    for (std::size_t i = 0; i < g->childCount(); ++i) MarkTreeDestroyed(g->child(i), mark);
}
}  // namespace

void Scene::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    auto* owner = dynamic_cast<GameObject*>(object);
    if (!owner)
        if (auto* c = dynamic_cast<Component*>(object)) owner = c->gameObject();
    if (!owner || owner->scene_ != this) {
        Log::Error("Only live objects can be destroyed; templates and assets stay for the whole run");
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        // The whole tree reads as destroyed at once, but only its top is queued, as freeing that
        // takes the rest along.
        MarkTreeDestroyed(g, [](Object* o) { o->destroyed_ = true; });
    } else if (dynamic_cast<Transform*>(object)) {
        Log::Error("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    } else {
        object->destroyed_ = true;
    }
    pendingDestroy_.emplace_back(object);
    CountSceneChange();
}

void Scene::CallOnDestroy(Component* c) {
    if (!c->awoken_) return;
    // Cleared before the call, so OnDestroy runs once at most, and not at all for a component that
    // was never awoken.
    c->awoken_ = false;
    c->OnDestroy();
}

void Scene::DestroyTree(GameObject* g) {
    // Children hear OnDestroy before their parent's own components do.
    for (std::size_t i = 0; i < g->childCount(); ++i) DestroyTree(g->child(i));
    for (const auto& c : g->components()) CallOnDestroy(c.get());
}

void Scene::DestroyImmediate(GameObject* g) {
    if (!g || g->scene_ != this) return;
    // Deactivated first, while handles into the tree still work; they are emptied only after each
    // OnDestroy has run and before any memory is freed.
    if (g->activeInHierarchy_) g->DeactivateTree();
    DestroyTree(g);
    MarkTreeDestroyed(g, [](Object* o) {
        o->destroyed_ = true;
        o->ReleaseHandles();
    });
    std::unique_ptr<GameObject> owned = g->DetachFromParent();
    owned.reset();
}

void Scene::DestroyImmediate(Component* c) {
    GameObject* g = c ? c->gameObject_ : nullptr;
    // An object's transform is refused here, since it goes only with the object itself.
    if (!g || g->scene_ != this || c == g->transform_) return;
    if (c->enabledState_) g->DisableComponent(c);
    CallOnDestroy(c);
    c->destroyed_ = true;
    c->ReleaseHandles();
    auto& list = g->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Scene::FlushDestroys() {
    // OnDestroy may destroy more objects; keep going until nothing is left.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        // Handles let an entry that was freed along with an earlier one in the batch read empty
        // and be skipped.
        for (const auto& ref : batch) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o))
                DestroyImmediate(g);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyImmediate(c);
        }
    }
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (object) object->root()->keepAcrossScenes_ = true;
}

void Scene::DestroyAllExceptKept() {
    // Gathered first because DestroyImmediate takes roots out of roots_, which would upset a loop
    // over it. They are destroyed last to first.
    std::vector<GameObject*> doomed;
    for (const auto& r : roots_)
        if (!r->keepAcrossScenes_) doomed.push_back(r.get());
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) DestroyImmediate(*it);
}

void Scene::Clear() {
    FlushDestroys();
    while (!roots_.empty()) DestroyImmediate(roots_.back().get());
    // Handles the destroys that OnDestroy callbacks queued while the roots were being taken down.
    FlushDestroys();
    pendingStart_.clear();
    live_.clear();
    holes_ = 0;
}

}  // namespace lb
