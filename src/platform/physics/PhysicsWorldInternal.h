// Internals shared by the physics world's source files: unit helpers, the Box2D contact listener and
// the records of contacts and reports. Not for game code.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lb {

static_assert(kMaxPolygonVertices == b2_maxPolygonVertices);
static_assert(kWeldDistance == 0.5f * b2_linearSlop);

namespace physics_internal {

inline constexpr float kDegToRad = b2_pi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / b2_pi;
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;

inline float MetresPerUnit(bool canvas) {
    return canvas ? 1.0f / kCanvasUnitsPerMetre : 1.0f;
}

inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

/// World x, y and rotation about z (degrees) of a transform.
inline Vec3 PoseOf(const Transform* t) {
    const Vec3 p = t->position();
    return {p.x, p.y, t->eulerAngles().z};
}

inline bool Live(const Component* c) {
    return c && !c->IsDestroyed() && c->IsActiveAndEnabled();
}

inline Rigidbody2D* NearestBody(const GameObject* g) {
    for (; g; g = g->parent())
        for (const auto& c : g->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->IsDestroyed()) return rb;
    return nullptr;
}

inline b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

inline float Length(b2Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

/// Collects the fixtures whose bounding boxes overlap a query box.
class Gather : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;
};

}  // namespace physics_internal

// ---------------------------------------------------------------------------------------------------------
// Contact filtering and the record of contacts that begin inside a step.

class PhysicsWorld::Listener : public b2ContactFilter, public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Trigger overlaps are found by the world itself after the step, so that kinematic and static
        // bodies report too; Box2D only ever sees solid pairs.
        if (a->IsSensor() || b->IsSensor()) return false;
        const Collider2D* ca = physics_internal::ColliderOf(a);
        const Collider2D* cb = physics_internal::ColliderOf(b);
        return ca->canvas_ == cb->canvas_ && world_.LayersCollide(ca->layer_, cb->layer_);
    }

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = physics_internal::ColliderOf(contact->GetFixtureA());
        Collider2D* b = physics_internal::ColliderOf(contact->GetFixtureB());
        b2Body* ba = contact->GetFixtureA()->GetBody();
        b2Body* bb = contact->GetFixtureB()->GetBody();
        if (a->serial_ > b->serial_) {
            std::swap(a, b);
            std::swap(ba, bb);
        }
        // Taken before the solver runs: the velocity with which the bodies met.
        begun.push_back(
            {{a->serial_, b->serial_, false}, a, b, bb->GetLinearVelocity() - ba->GetLinearVelocity()});
    }

    struct Begun {
        PairKey key;
        Collider2D* lo;
        Collider2D* hi;
        b2Vec2 relativeVelocity;
    };
    std::vector<Begun> begun;  // in the order the contacts began

private:
    PhysicsWorld& world_;
};

inline constexpr int kMaxReportedPoints = 4;

struct PhysicsWorld::Contact {
    Contact() {}  // leaves `points` unset: only the first `count` are ever read, and most contacts have none
    PairKey key;
    Collider2D* lo = nullptr;
    Collider2D* hi = nullptr;
    b2Body* bodyLo = nullptr;
    b2Body* bodyHi = nullptr;
    int count = 0;
    struct Point {
        b2Vec2 point, normal;
        float separation;
    };
    Point points[kMaxReportedPoints];  // metres, normal from lo to hi
};

enum class ReportPhase { Exit, Enter, Stay, LateExit };

struct PhysicsWorld::Report {
    ReportPhase phase;
    PairKey key;
    Ref<Collider2D> lo, hi;
    b2Vec2 relativeVelocity{0, 0};  // hi minus lo, metres per second
    int count = 0;
    ContactPoint2D points[kMaxReportedPoints];
};

}  // namespace lb
