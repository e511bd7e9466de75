// Collider2D: the base of the 2D colliders, and the shape sink through which they describe their geometry.
//
// A collider moves with the nearest Rigidbody2D on its own object or an ancestor; with none it is static.
// Its geometry is given in its object's local units (offset included) and follows that object's transform
// relative to the body: world units (metres) for ordinary objects, canvas units for objects whose transform
// is a layout rectangle (see kCanvasUnitsPerMetre). Tag and layer are its object's.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

class b2Fixture;
class b2Body;

namespace lb {

class PhysicsWorld;
class Rigidbody2D;

/// Receives a collider's geometry, in the collider object's local units.
class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    /// A closed outline, convex or concave, either winding.
    virtual void Polygon(std::span<const Vec2> outline) = 0;
    virtual void Circle(Vec2 center, float radius) = 0;
    /// A box of `size` with round ends along `direction` (a circle when the ends meet).
    virtual void Capsule(Vec2 center, Vec2 size, CapsuleDirection2D direction) = 0;
    /// An open polyline of two-sided segments.
    virtual void Edges(std::span<const Vec2> points) = 0;
};

class Collider2D : public Component {
public:
    LB_OBJECT(Collider2D, Component)
    static void Reflect(FieldsOf<Collider2D>& f);

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    /// Used for the body's mass only when the body's useAutoMass is set.
    float density() const { return density_; }
    void SetDensity(float density);

    /// The body it moves with; null for a static collider without one.
    Rigidbody2D* attachedRigidbody() const { return body_; }
    /// True when it lives in canvas space (its object's transform is a layout rectangle).
    bool IsCanvasSpace() const;
    /// The number of Box2D shapes made from its geometry: 0 while it is not simulated or when the geometry
    /// was rejected.
    int ShapeCount() const { return int(fixtures_.size()); }
    /// Whether the point (in its own space's units) lies inside it, as it was placed by the last physics
    /// step or transform sync.
    bool OverlapPoint(Vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;

    /// Describes the geometry; called whenever the shapes are (re)built.
    virtual void BuildShapes(ShapeSink& sink) const = 0;

protected:
    /// The geometry changed: rebuilds the shapes now when the collider is simulated.
    void GeometryChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;

    PhysicsWorld* world_ = nullptr;
    std::uint64_t serial_ = 0;
    Rigidbody2D* body_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    bool waiting_ = false;  // under a Rigidbody2D that is not simulated
    bool canvas_ = false;
    int layer_ = 0;
    std::vector<const GameObject*> chain_;  // its object and every ancestor, when last attached
    std::vector<float> shapeKey_;
    Vec3 ownPose_;                      // x, y, angle of the static body's object when last synced
    std::uint64_t listenersEpoch_ = 0;  // the world's listener epoch in which `hasListeners_` was found
    bool hasListeners_ = false;
};

}  // namespace lb
