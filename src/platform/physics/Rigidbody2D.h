// Rigidbody2D: puts its object, and every collider on it or below it, under the physics simulation.
//
// The body is created when the component is enabled on an active object and destroyed when it is disabled.
// Positions and velocities are in its space's units (world units, or canvas units for a body whose
// transform is a layout rectangle); angles in degrees. Dynamic and kinematic bodies write their pose back
// to the transform after each physics step; a transform moved by game code is picked up before the next
// step (the body is moved there).
//
// Values set before the body exists (velocity, angular velocity) are applied when it is created; forces
// and impulses need the body and are ignored without it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

class b2Body;

namespace lb {

class PhysicsWorld;
class Collider2D;

class Rigidbody2D : public Component {
public:
    LB_OBJECT(Rigidbody2D, Component)
    static void Reflect(FieldsOf<Rigidbody2D>& f);

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// The mass in kilograms; with useAutoMass it follows the colliders' areas and densities instead.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    /// Continuous collision against every other body, not only static ones: for fast or thin bodies.
    bool bullet() const { return bullet_; }
    void SetBullet(bool bullet);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Force: over the next step (mass times units per second squared). Impulse: at once.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// The body's pose after the last step or sync (its object's world position and rotation about z).
    Vec2 position() const;
    float rotation() const;

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();
    /// True while the body exists (the component is enabled on an active object).
    bool IsSimulated() const { return body_ != nullptr; }
    bool IsCanvasSpace() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float UnitsToMetres() const;
    void ApplyType();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    bool useAutoMass_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    bool bullet_ = false;

    PhysicsWorld* world_ = nullptr;
    std::uint64_t serial_ = 0;
    b2Body* body_ = nullptr;
    bool canvas_ = false;
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0;
    Vec3 pose_;    // x, y, angle of the transform when last synced
    Vec3 b2Pose_;  // x, y (metres), angle (radians) of the body when last synced
};

}  // namespace lb
