// Rigidbody2D: body settings and the calls that reach the Box2D body.
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"

namespace lb {
namespace {
// Box2D works in radians, while this class takes and returns degrees.
constexpr float kDegToRad = b2_pi / 180.0f;
constexpr float kRadToDeg = 180.0f / b2_pi;
}  // namespace

// Only the settings are listed; pending velocities and the state of the live body are not.
void Rigidbody2D::Reflect(FieldsOf<Rigidbody2D>& f) {
    f.Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("mass", &Rigidbody2D::mass_)
        .Field("useAutoMass", &Rigidbody2D::useAutoMass_)
        .Field("drag", &Rigidbody2D::drag_)
        .Field("angularDrag", &Rigidbody2D::angularDrag_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
        .Field("bullet", &Rigidbody2D::bullet_);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && gameObject()->scene()) world->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

// While a body exists, the space recorded for it decides, so its conversions do not depend on the
// transform's present kind.
bool Rigidbody2D::IsCanvasSpace() const {
    return body_ ? canvas_ : transform() && transform()->IsRect();
}

// Multiply by this factor on the way into Box2D and divide on the way out: at a factor of 0.01,
// 300 units become 3 metres.
float Rigidbody2D::UnitsToMetres() const {
    return IsCanvasSpace() ? 1.0f / kCanvasUnitsPerMetre : 1.0f;
}

void Rigidbody2D::ApplyType() {
    if (!body_) return;
    switch (bodyType_) {
        case RigidbodyType2D::Dynamic:
            body_->SetType(b2_dynamicBody);
            break;
        case RigidbodyType2D::Kinematic:
            body_->SetType(b2_kinematicBody);
            break;
        case RigidbodyType2D::Static:
            body_->SetType(b2_staticBody);
            break;
    }
    // SetType makes Box2D recompute the mass from the fixtures, so the mass settings have to be
    // applied again afterwards.
    world_->UpdateMass(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    ApplyType();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // Box2D does not wake a body when its gravity scale changes; a sleeping one would keep
        // hanging or resting under the old scale.
        body_->SetAwake(true);
    }
}

float Rigidbody2D::mass() const {
    // Box2D reports zero mass for static and kinematic bodies, so those answer with the configured
    // value.
    return body_ && body_->GetType() == b2_dynamicBody ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    if (world_) world_->UpdateMass(this);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    if (world_) world_->UpdateMass(this);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        // SetFixedRotation also resets Box2D's mass data, hence the renewed mass update.
        world_->UpdateMass(this);
    }
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    const float k = UnitsToMetres();
    return {v.x / k, v.y / k};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!body_) {
        // Kept in the space's own units, unconverted, as velocity() hands it back unchanged until
        // there is a body.
        pendingVelocity_ = velocity;
        return;
    }
    const float k = UnitsToMetres();
    body_->SetLinearVelocity({velocity.x * k, velocity.y * k});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!body_) {
        pendingAngularVelocity_ = degreesPerSecond;
        return;
    }
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// Force contains one length, so it is scaled once; mass stays in kilograms. Box2D ignores forces
// and impulses on bodies that are not dynamic, and the true argument wakes a sleeping one.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    const float k = UnitsToMetres();
    const b2Vec2 f{force.x * k, force.y * k};
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(f, true);
    else
        body_->ApplyForceToCenter(f, true);
}

// The position is a world point in the body's units, not an offset from its centre; a force whose
// line misses the centre of mass also turns the body.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode) {
    if (!body_) return;
    const float k = UnitsToMetres();
    const b2Vec2 f{force.x * k, force.y * k}, p{position.x * k, position.y * k};
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(f, p, true);
    else
        body_->ApplyForce(f, p, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    const float k = UnitsToMetres();
    // Torque is force times distance, so length enters twice: at a factor of 0.01, a torque of
    // 10000 becomes 1.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque * k * k, true);
    else
        body_->ApplyTorque(torque * k * k, true);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform() ? transform()->position().XY() : Vec2{};
    const b2Vec2 p = body_->GetPosition();
    const float k = UnitsToMetres();
    return {p.x / k, p.y / k};
}

float Rigidbody2D::rotation() const {
    if (!body_) return transform() ? transform()->eulerAngles().z : 0.0f;
    // Box2D does not wrap its angle, so this can go past 360: two and a half turns from zero read
    // as 900.
    return body_->GetAngle() * kRadToDeg;
}

// False without a body, which makes IsSleeping() true for a disabled component.
bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Putting a body to sleep also clears its velocities and accumulated forces in Box2D, so
    // waking it later does not resume the motion.
    if (body_) body_->SetAwake(false);
}

}  // namespace lb
