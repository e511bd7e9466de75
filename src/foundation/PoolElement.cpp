// Pooled objects.
#include "foundation/PoolElement.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

void AutoDespawn::Reflect(FieldsOf<AutoDespawn>& f) {
    f.Field("timeLife", &AutoDespawn::timeLife);
}

void PoolElement::OnSpawned(ObjectPool* p) {
    pool = p;
    OnSpawned();
}
void PoolElement::SetPosition(Vec3) {}
void PoolElement::SetRotation(Vec3) {}
void PoolElement::SetScale(Vec3) {}
void PoolElement::SetEulerAngles(Vec3) {}
void PoolElement::DespawnSelf() {}
void PoolElement::DespawnSelf(float) {}
void AutoDespawn::OnEnable() {}

}  // namespace lb
