// Component: the base of everything attached to a scene object, with the lifecycle the game relies on.
//
// Lifecycle, for a component on an object that is in the scene:
//   Awake      once, when the object is first active in the hierarchy (at creation if it is active);
//   OnEnable   each time the component becomes active and enabled (right after Awake the first time);
//   Start      once, before the component's first FixedUpdate or Update;
//   FixedUpdate, Update, LateUpdate   while active and enabled, in the frame order of Engine.h;
//   OnDisable  each time it stops being active and enabled, and before OnDestroy;
//   OnDestroy  once, when it is destroyed, if Awake ran.
// Activating a subtree runs Awake/OnEnable parent first; deactivating runs OnDisable children first.
// Disabling or deactivating a component stops its timed tasks.
// Lifecycle overrides must be public so that reflection can see them.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"
#include "platform/time/Coroutine.h"

namespace lb {

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    LB_OBJECT(Component, Object)

    Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    /// The name of the scene object it is on.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy of a live scene.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Physics reports, delivered after each physics step to the enabled, active components on the
    /// collider's object and on its body's object (order and rules: PhysicsWorld.h). `other` and the
    /// record's pointers are valid during the call only.
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }

    /// Starts a timed task owned by this component and runs it to its first wait. Refused, with an error
    /// line, while the component is not active and enabled.
    TaskHandle StartCoroutine(Coroutine task);
    void StopCoroutine(const TaskHandle& handle);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class Scene;
    friend class TaskScheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool pendingStart_ = false;
    int taskCount_ = 0;
    int liveIndex_ = -1;  // place in the scene's list of live components
};

}  // namespace lb

#include "platform/scene/GameObject.h"
