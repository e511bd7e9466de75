// HingeJoint2D: pins its object's body to another body, or to a point of the world, at one pivot about
// which both can turn freely (a rope's top, a swinging lamp).
//
// The Box2D joint exists while the component is enabled and both bodies are simulated; it is made again
// when either body comes back, and waits while one is missing. A joint whose connected body was destroyed
// holds nothing until it is given another.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class b2Joint;

namespace lb {

class PhysicsWorld;
class Rigidbody2D;

class HingeJoint2D : public Component {
public:
    LB_OBJECT(HingeJoint2D, Component)
    static void Reflect(FieldsOf<HingeJoint2D>& f);

    /// The body it holds on to; none pins it to the world at `connectedAnchor`.
    Rigidbody2D* connectedBody() const;
    void SetConnectedBody(Rigidbody2D* body);
    /// The pivot in its own object's local units.
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    /// The pivot in the connected body's object's local units, or in world units without a connected body.
    /// While `autoConfigureConnectedAnchor` is set it is found from `anchor` each time the joint is made, so
    /// that the pivot is where the two bodies are now.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    /// Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    /// Holds on to the Rigidbody2D of `object` as soon as it has one (at once when it has one already);
    /// until then the joint holds nothing. For a joint whose other end was cut off onto a new object.
    void ConnectToBodyOf(GameObject* object);
    /// True while the Box2D joint exists.
    bool IsConnected() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Changed();

    Ref<Rigidbody2D> connectedBody_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool enableCollision_ = false;

    Ref<GameObject> awaited_;  // the object whose body it is waiting to hold on to
    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
};

}  // namespace lb
