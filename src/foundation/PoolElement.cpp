// Pooled objects.
#include "foundation/PoolElement.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace lb {

void AutoDespawn::Reflect(FieldsOf<AutoDespawn>& f) {
    f.Field("timeLife", &AutoDespawn::timeLife);
}

void PoolElement::OnSpawned(ObjectPool* p) {
    pool = p;
    OnSpawned();
}

void PoolElement::SetPosition(Vec3 position) {
    transform()->SetPosition(position);
}
void PoolElement::SetRotation(Vec3 rotation) {
    transform()->SetEulerAngles(rotation);
}
void PoolElement::SetScale(Vec3 scale) {
    transform()->SetLocalScale(scale);
}
void PoolElement::SetEulerAngles(Vec3 euler) {
    transform()->SetEulerAngles(euler);
}

void PoolElement::DespawnSelf() {
    try {
        if (ObjectPool* p = pool.Get())
            p->Despawn(gameObject());
        else
            Destroy(gameObject());
    } catch (const std::exception& e) {
        Log::Error("[Exception]", e.what());
    }
    OnDespawned();
}

void PoolElement::DespawnSelf(float delay) {
    // A tween timer rather than a timed task: it keeps running while this object is inactive, and is
    // skipped once the object is destroyed.
    Tweens::DelayedCall(
        delay, Action<>(this, static_cast<void (PoolElement::*)()>(&PoolElement::DespawnSelf)), true);
}

void AutoDespawn::OnEnable() {
    DespawnSelf(timeLife);
}

}  // namespace lb
