// Singleton<T>: the base of the game's long-lived services, one scene object each, reached through
// Instance().
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace lb {

/// When its object is created (Awake): a second copy destroys its whole object and stops, so the first
/// instance keeps serving and the copy's OnInit never runs; otherwise the instance is set, OnInit runs, and
/// the object is kept across scene changes. The instance reads empty once its object is destroyed, which is
/// also what resets every singleton when an engine shuts down (between tests).
template <class T>
class Singleton : public Component {
public:
    using Super = Component;
    static constexpr const char* StaticTypeName() { return "Singleton"; }

    /// The live instance, or null before it exists.
    static T* Instance() { return instance_.Get(); }
    static void SetInstance(T* instance) { instance_ = instance; }

    /// The derived class's one-time set-up, run on the surviving instance before its other callbacks.
    virtual void OnInit() {}

    void Awake() final {
        if (T* existing = instance_.Get(); existing && existing != this && !existing->IsDestroyed()) {
            gameObject()->scene()->Destroy(gameObject());
            return;
        }
        T* found = gameObject()->scene()->template FindObjectOfType<T>();
        instance_ = found ? found : static_cast<T*>(this);
        OnInit();
        gameObject()->scene()->DontDestroyOnLoad(gameObject());
    }

private:
    static inline Ref<T> instance_;
};

}  // namespace lb
