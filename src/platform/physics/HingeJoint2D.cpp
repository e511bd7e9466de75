// Hinge joint settings; the Box2D joint itself is made by the physics world.
#include "platform/physics/HingeJoint2D.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Keeps the settings of a hinge and has the physics world remake the joint when they change.
// OnEnable registers with the current world, and AddJoint sets `world_` in return. Each setter
// stores its value first and then calls Changed, because BuildJoint reads the settings from this
// object. While `world_` is null the setters only store.
void HingeJoint2D::Reflect(FieldsOf<HingeJoint2D>& f) {
    f.Field("connectedBody", &HingeJoint2D::connectedBody_)
        .Field("anchor", &HingeJoint2D::anchor_)
        .Field("connectedAnchor", &HingeJoint2D::connectedAnchor_)
        .Field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigure_)
        .Field("enableCollision", &HingeJoint2D::enableCollision_)
        .Requires<Rigidbody2D>();
}

void HingeJoint2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && gameObject()->scene()) world->AddJoint(this);
}

void HingeJoint2D::OnDisable() {
    if (world_) world_->RemoveJoint(this);
}

void HingeJoint2D::Changed() {
    if (world_) world_->BuildJoint(this);
}

Rigidbody2D* HingeJoint2D::connectedBody() const {
    return connectedBody_.Get();
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // Ends a wait begun by ConnectToBodyOf; otherwise BuildJoint would keep refusing and JoinBody
    // could later replace this body.
    awaited_ = nullptr;
    Changed();
}

void HingeJoint2D::SetAnchor(Vec2 anchor) {
    anchor_ = anchor;
    Changed();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    Changed();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    Changed();
}

void HingeJoint2D::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Changed();
}

void HingeJoint2D::ConnectToBodyOf(GameObject* object) {
    if (Rigidbody2D* body = object ? object->GetComponent<Rigidbody2D>() : nullptr;
        body && body->IsSimulated())
        return SetConnectedBody(body);
    // A body that is not simulated yet waits as well, until JoinBody completes the link.
    connectedBody_ = nullptr;
    awaited_ = object;
    Changed();
}

}  // namespace lb
