// Joints: Box2D revolute joints made from HingeJoint2D components, unmade before either body goes.
#include "platform/physics/PhysicsWorldInternal.h"

namespace lb {

using namespace physics_internal;

// Makes, remakes and takes down the Box2D joints of the hinges listed in `joints_`. AddJoint and
// RemoveJoint bound a hinge's stay, and BuildJoint leaves `joint_` null while something is
// missing. JoinBody tries again when a body arrives. ReleaseBody must run while `rb->body_` is
// still valid, because Box2D destroys a body's joints along with it and `joint_` would then
// dangle.
void PhysicsWorld::AddJoint(HingeJoint2D* j) {
    j->world_ = this;
    joints_.push_back(j);
    BuildJoint(j);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D* j) {
    DestroyJoint(j);
    j->world_ = nullptr;
    std::erase(joints_, j);
}

void PhysicsWorld::DestroyJoint(HingeJoint2D* j) {
    if (!j->joint_) return;
    ++madeUpChanges_;
    world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
}

void PhysicsWorld::BuildJoint(HingeJoint2D* j) {
    DestroyJoint(j);
    Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
    Rigidbody2D* other = j->connectedBody_.Get();
    // These are waiting states, so they return without an error. A null `other` alone means a pin
    // to the world, so a reference to a lost body has to be told apart by IsStale.
    if (!own || !own->body_ || j->awaited_ || j->connectedBody_.IsStale() || (other && !other->body_)) return;
    const std::string where = "HingeJoint2D on '" + j->gameObject()->Path() + "'";
    if (other == own) {
        Log::Error(where, ": a body cannot be hinged to itself");
        return;
    }
    if (other && other->canvas_ != own->canvas_) {
        Log::Error(where, ": its connected body is in another space");
        return;
    }
    const float k = MetresPerUnit(own->canvas_);
    // A Box2D body has no scale, so the object's scale goes into the anchor: with k = 1, an x of
    // 0.5 under scale 2 becomes 1.
    auto toBody = [k](Vec2 p, const Rigidbody2D* rb) {
        const Vec3 s = rb->transform()->lossyScale();
        return b2Vec2{p.x * s.x * k, p.y * s.y * k};
    };
    // One ground body serves all hinges pinned to the world. The default definition is static, at
    // the origin and unrotated, so its local points equal world points in metres.
    if (!other && !ground_) {
        const b2BodyDef ground;
        ground_ = world_->CreateBody(&ground);
    }
    b2Body* b = other ? other->body_ : ground_;
    const b2Vec2 a = toBody(j->anchor_, own);
    if (j->autoConfigure_) {
        const b2Vec2 w = own->body_->GetWorldPoint(a);
        if (other) {
            const b2Vec2 l = b->GetLocalPoint(w);
            const Vec3 s = other->transform()->lossyScale();
            // The inverse of `toBody`; an axis with zero scale gives 0 instead of a division by
            // zero.
            j->connectedAnchor_ = {s.x ? l.x / (s.x * k) : 0, s.y ? l.y / (s.y * k) : 0};
        } else {
            j->connectedAnchor_ = {w.x / k, w.y / k};
        }
    }
    b2RevoluteJointDef def;
    def.bodyA = own->body_;
    def.bodyB = b;
    def.localAnchorA = a;
    def.localAnchorB = other ? toBody(j->connectedAnchor_, other)
                             : b2Vec2{j->connectedAnchor_.x * k, j->connectedAnchor_.y * k};
    def.referenceAngle = b->GetAngle() - own->body_->GetAngle();
    def.collideConnected = j->enableCollision_;
    j->joint_ = world_->CreateJoint(&def);
    ++madeUpChanges_;
    // Creating a joint does not wake bodies, and a sleeping one would hang still.
    own->body_->SetAwake(true);
}

void PhysicsWorld::JoinBody(Rigidbody2D* rb) {
    for (HingeJoint2D* j : joints_) {
        if (j->awaited_.Get() == rb->gameObject()) {
            // Must be cleared before BuildJoint, which refuses while a hinge is waiting.
            j->awaited_ = nullptr;
            j->connectedBody_ = rb;
        } else if (j->joint_ || (j->gameObject() != rb->gameObject() && j->connectedBody_.Get() != rb)) {
            // Skips hinges that already hold, and those for which `rb` is neither their own body
            // nor the connected one.
            continue;
        }
        BuildJoint(j);
    }
}

void PhysicsWorld::ReleaseBody(Rigidbody2D* rb) {
    for (HingeJoint2D* j : joints_)
        if (j->joint_ && (j->joint_->GetBodyA() == rb->body_ || j->joint_->GetBodyB() == rb->body_))
            DestroyJoint(j);
}

std::vector<HingeJoint2D*> PhysicsWorld::JointsConnectedTo(const Rigidbody2D* body) const {
    std::vector<HingeJoint2D*> out;
    // Without the test for null, a null `body` would match the hinges pinned to the world.
    for (HingeJoint2D* j : joints_)
        if (body && j->connectedBody_.Get() == body) out.push_back(j);
    return out;
}

}  // namespace lb
