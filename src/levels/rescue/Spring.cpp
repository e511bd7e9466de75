// The spring.
#include "levels/rescue/Spring.h"

#include <cmath>

#include "levels/rescue/DynamicObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lb {

namespace {

/// The object of the body the collider moves with, else the collider's own.
GameObject* MovingObject(const Collider2D& collider) {
    const Rigidbody2D* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

}  // namespace

void Spring::Reflect(FieldsOf<Spring>& f) {
    f.Field("springDirection", &Spring::springDirection)
        .Field("stiffness", &Spring::stiffness)
        .Field("animator", &Spring::animator)
        .Field("tfParent", &Spring::tfParent)
        .Field("anim", &Spring::anim);
}

void Spring::OnTriggerEnter2D(Collider2D* other) {
    if (collisionObj || !other) return;
    GameObject* caught = MovingObject(*other);
    if (!caught || caught == thrown_.Get() || !caught->GetComponent<DynamicObject>()) return;
    collisionObj = caught;
    parentCache = caught->parent();
    holding_ = true;
    if (tfParent) caught->SetParent(tfParent->gameObject(), true);
    if (auto* body = caught->GetComponent<Rigidbody2D>()) {
        velocityCache = body->velocity();
        body->SetVelocity({});
        body->SetAngularDrag(0);
        body->SetBodyType(RigidbodyType2D::Static);
    }
    DoSpring();
}

void Spring::DoSpring() {
    if (animator) animator->Play(anim);
}

void Spring::OnSpringEnd() {
    GameObject* held = collisionObj.Get();
    if (!held) return;
    held->SetParent(parentCache.Get(), true);
    holding_ = false;
    // The spring is free again. What it threw may leave it before the physics sees the two touch again,
    // so no exit would tell; until one does, it is not caught a second time.
    collisionObj = nullptr;
    thrown_ = held;
    auto* body = held->GetComponent<Rigidbody2D>();
    if (!body) return;
    body->SetBodyType(RigidbodyType2D::Dynamic);
    const float speed = std::hypot(velocityCache.x, velocityCache.y);
    body->SetVelocity(Vec2{springDirection.x, springDirection.y} * (speed * stiffness));
}

void Spring::OnTriggerExit2D(Collider2D* other) {
    if (holding_ || !other) return;
    const GameObject* leaving = MovingObject(*other);
    if (leaving == collisionObj.Get()) collisionObj = nullptr;
    if (leaving == thrown_.Get()) thrown_ = nullptr;
}

void Spring::OnAnimationEvent(const std::string& name) {
    if (name == kEndEvent) OnSpringEnd();
}

}  // namespace lb
