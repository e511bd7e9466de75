// Collider2D: shared collider settings and registration with the physics world.
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"

namespace lb {

// Holds the settings that colliders share and ties each collider to the physics world while it is
// enabled. Setters store the value first and then have the world attach the collider again, which
// reads the new value; outside a world they only store it. Point tests run on the Box2D fixtures
// built from the geometry.
void Collider2D::Reflect(FieldsOf<Collider2D>& f) {
    f.Field("isTrigger", &Collider2D::isTrigger_)
        .Field("offset", &Collider2D::offset_)
        .Field("friction", &Collider2D::friction_)
        .Field("bounciness", &Collider2D::bounciness_)
        .Field("density", &Collider2D::density_);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && gameObject()->scene())
        world->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider2D::GeometryChanged() {
    if (world_) world_->Attach(this, true);
}

void Collider2D::SetIsTrigger(bool trigger) {
    // An unchanged flag costs no rebuild.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    GeometryChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    GeometryChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    GeometryChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    GeometryChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    GeometryChanged();
}

bool Collider2D::IsCanvasSpace() const {
    // In a world the stored flag answers, matching the fixtures as built; otherwise the transform
    // is asked.
    return world_ ? canvas_ : transform() && transform()->IsRect();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    // Box2D works in metres, so a canvas point is scaled down first.
    const float k = IsCanvasSpace() ? 1.0f / kCanvasUnitsPerMetre : 1.0f;
    const b2Vec2 p{point.x * k, point.y * k};
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(p)) return true;
    return false;
}

}  // namespace lb
