// Component state changes and timed tasks.
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/TaskScheduler.h"

namespace lb {

// Ties a component to its object and scene: enable changes go to the GameObject and timed tasks to
// the scene's scheduler, with this component as their owner. Without an object, a component counts
// as inactive, with a null transform and an empty name.
Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive or missing object only the flag changes here.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    // enabledState_ keeps a component that is already in the wanted state from being enabled or
    // disabled again.
    if (enabled && !enabledState_)
        gameObject_->EnableComponent(this);
    else if (!enabled && enabledState_)
        gameObject_->DisableComponent(this);
}

TaskHandle Component::StartCoroutine(Coroutine task) {
    if (!IsActiveAndEnabled() || !gameObject_->scene()) {
        Log::Error("Coroutine couldn't be started because the game object '", name(), "' is inactive!");
        return {};
    }
    return gameObject_->scene()->tasks().Start(this, std::move(task));
}

void Component::StopCoroutine(const TaskHandle& handle) {
    auto state = handle.Lock();
    // A handle to another component's task is ignored.
    if (state && state->owner == this && gameObject_ && gameObject_->scene())
        gameObject_->scene()->tasks().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->tasks().StopAll(this);
}

}  // namespace lb
