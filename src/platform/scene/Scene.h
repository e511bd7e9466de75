// Scene: the live objects, their per-frame calls, deferred destroys and scene changes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace lb {

class TaskScheduler;

class Scene {
public:
    explicit Scene(TaskScheduler& tasks);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new empty live object, a root or under `parent`.
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    /// Takes a detached tree as a new root and runs its lifecycle.
    GameObject* AddRoot(std::unique_ptr<GameObject> root);
    /// Takes several trees as roots; all of them are in the scene before the first Awake runs.
    std::vector<GameObject*> AddRoots(std::vector<std::unique_ptr<GameObject>> roots);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    /// Destroys at the end of the frame. The object reads IsDestroyed() at once; handles read empty after.
    void Destroy(Object* object);
    /// Destroys now. Not for use from inside the object's own callbacks.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    /// Keeps the object's whole root through scene changes.
    void DontDestroyOnLoad(GameObject* object);
    /// A scene change: destroys every root not kept across scenes.
    void DestroyAllExceptKept();

    /// The first component of type T on an active object, roots in order, depth first.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& root : roots_)
            if (T* t = root->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    /// The object at a slash-separated path of names that starts with a root's name.
    GameObject* Find(std::string_view path) const;

    // Frame phases, called by the engine in its fixed order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroys();
    /// Destroys everything (engine shutdown).
    void Clear();

    TaskScheduler& tasks() const { return tasks_; }

private:
    friend class GameObject;
    friend class Component;

    enum class Phase { Fixed, Update, Late };
    void RunPhase(Phase phase);
    void Register(Component* c);
    void Unregister(Component* c);
    void Compact();
    void DestroyTree(GameObject* object);
    static void CallOnDestroy(Component* c);

    TaskScheduler& tasks_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> live_;  // started, active and enabled; null where one left mid-iteration
    std::size_t holes_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
};

}  // namespace lb
