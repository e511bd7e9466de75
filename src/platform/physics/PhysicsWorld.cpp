// The Box2D world: bodies and shapes made from components, the fixed step, contact reports and queries.
#include "platform/physics/PhysicsWorld.h"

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
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lb {

static_assert(kMaxPolygonVertices == b2_maxPolygonVertices);
static_assert(kWeldDistance == 0.5f * b2_linearSlop);

namespace {

constexpr float kDegToRad = b2_pi / 180.0f;
constexpr float kRadToDeg = 180.0f / b2_pi;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

float MetresPerUnit(bool canvas) {
    return canvas ? 1.0f / kCanvasUnitsPerMetre : 1.0f;
}

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

/// World x, y and rotation about z (degrees) of a transform.
Vec3 PoseOf(const Transform* t) {
    const Vec3 p = t->position();
    return {p.x, p.y, t->eulerAngles().z};
}

bool Live(const Component* c) {
    return c && !c->IsDestroyed() && c->IsActiveAndEnabled();
}

Rigidbody2D* NearestBody(const GameObject* g) {
    for (; g; g = g->parent())
        for (const auto& c : g->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->IsDestroyed()) return rb;
    return nullptr;
}

b2BodyType ToB2(RigidbodyType2D type) {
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

float Length(b2Vec2 v) {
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

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Contact filtering and the record of contacts that begin inside a step.

class PhysicsWorld::Listener : public b2ContactFilter, public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Trigger overlaps are found by the world itself after the step, so that kinematic and static
        // bodies report too; Box2D only ever sees solid pairs.
        if (a->IsSensor() || b->IsSensor()) return false;
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        return ca->canvas_ == cb->canvas_ && world_.LayersCollide(ca->layer_, cb->layer_);
    }

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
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

namespace {
constexpr int kMaxReportedPoints = 4;
}

struct PhysicsWorld::Contact {
    PairKey key;
    Collider2D* lo = nullptr;
    Collider2D* hi = nullptr;
    b2Body* bodyLo = nullptr;
    b2Body* bodyHi = nullptr;
    int count = 0;
    ContactPoint2D points[kMaxReportedPoints];  // metres, normal from lo to hi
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

// ---------------------------------------------------------------------------------------------------------
// Shapes: a collider's local geometry mapped into its body's frame, in metres, checked before Box2D sees it.

class PhysicsWorld::Builder : public ShapeSink {
public:
    Builder(Collider2D& collider, b2Body& body, const Mat4& toBody, float metresPerUnit)
        : c_(collider), body_(body), m_(toBody), k_(metresPerUnit) {}

    void Polygon(std::span<const Vec2> outline) override {
        std::vector<Vec2> pts;
        pts.reserve(outline.size());
        for (Vec2 p : outline) pts.push_back(MapPoint(p));
        const Decomposition d = DecomposeOutline(pts);
        if (!d.rejected.empty()) {
            Log::Error(Where(), ": shape refused: ", d.rejected);
            return;
        }
        if (!d.repaired.empty()) Log::Info(Where(), ": outline repaired: ", d.repaired);
        for (const Polygon2D& piece : d.pieces) {
            b2Vec2 v[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < piece.size(); ++i) v[i] = {piece[i].x, piece[i].y};
            b2PolygonShape shape;
            shape.Set(v, int32(piece.size()));
            Add(shape);
        }
    }

    void Circle(Vec2 center, float radius) override {
        const float r = radius * std::max(Length(MapVector({1, 0})), Length(MapVector({0, 1})));
        if (!(r >= kWeldDistance)) {
            Log::Error(Where(), ": shape refused: the circle's radius ", radius, " is below 2.5 mm");
            return;
        }
        b2CircleShape shape;
        const Vec2 p = MapPoint(center);
        shape.m_p = {p.x, p.y};
        shape.m_radius = r;
        Add(shape);
    }

    void Capsule(Vec2 center, Vec2 size, CapsuleDirection2D direction) override {
        const b2Vec2 ax = MapVector({size.x * 0.5f, 0}), ay = MapVector({0, size.y * 0.5f});
        const bool vertical = direction == CapsuleDirection2D::Vertical;
        const b2Vec2 along = vertical ? ay : ax;
        const float r = Length(vertical ? ax : ay), half = Length(along);
        if (!(r >= kWeldDistance)) {
            Log::Error(Where(), ": shape refused: the capsule is thinner than 5 mm");
            return;
        }
        const Vec2 cp = MapPoint(center);
        const b2Vec2 c{cp.x, cp.y};
        const float seg = half - r;
        b2CircleShape cap;
        cap.m_radius = r;
        if (seg < kWeldDistance) {
            cap.m_p = c;
            Add(cap);
            return;
        }
        const b2Vec2 u = (1.0f / half) * along;
        const b2Vec2 n{-u.y * r, u.x * r};
        const b2Vec2 a = c + seg * u, b = c - seg * u;
        cap.m_p = a;
        Add(cap);
        cap.m_p = b;
        Add(cap);
        const Vec2 corners[4] = {
            {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}, {a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}};
        const Polygon2D box = SafeConvexPolygon(corners);
        if (box.empty()) return;
        b2Vec2 v[4];
        for (std::size_t i = 0; i < box.size(); ++i) v[i] = {box[i].x, box[i].y};
        b2PolygonShape shape;
        shape.Set(v, int32(box.size()));
        Add(shape);
    }

    void Edges(std::span<const Vec2> points) override {
        std::vector<b2Vec2> pts;
        int merged = 0;
        for (Vec2 p : points) {
            const Vec2 q = MapPoint(p);
            const b2Vec2 v{q.x, q.y};
            if (!pts.empty() && b2DistanceSquared(v, pts.back()) < kWeldDistance * kWeldDistance) {
                ++merged;
                continue;
            }
            pts.push_back(v);
        }
        if (pts.size() < 2) {
            Log::Error(Where(),
                       ": shape refused: fewer than two distinct points (points closer than 2.5 mm merge)");
            return;
        }
        if (merged)
            Log::Info(Where(), ": edge repaired: ", merged,
                      " points merged with a neighbour closer than 2.5 mm");
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            b2EdgeShape shape;
            shape.SetTwoSided(pts[i], pts[i + 1]);
            Add(shape);
        }
    }

private:
    Vec2 MapPoint(Vec2 p) const {
        const Vec3 q = m_.MultiplyPoint({p.x, p.y, 0});
        return {q.x * k_, q.y * k_};
    }
    b2Vec2 MapVector(Vec2 v) const {
        const Vec3 q = m_.MultiplyVector({v.x, v.y, 0});
        return {q.x * k_, q.y * k_};
    }
    std::string Where() const {
        return std::string(c_.Type()->name) + " on '" + c_.gameObject()->Path() + "'";
    }
    void Add(const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = c_.isTrigger_ ? 0.0f : c_.density_;
        def.friction = c_.friction_;
        def.restitution = c_.bounciness_;
        def.isSensor = c_.isTrigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c_);
        c_.fixtures_.push_back(body_.CreateFixture(&def));
    }

    Collider2D& c_;
    b2Body& body_;
    Mat4 m_;
    float k_;
};

// ---------------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactFilter(listener_.get());
    world_->SetContactListener(listener_.get());
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (detached by a scene torn down later) must not reach it.
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->body_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
    world_.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    return Engine::Exists() ? &Engine::Current().physics() : nullptr;
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("Physics layers are 0 to 31, not ", layerA, " and ", layerB);
        return;
    }
    auto set = [&](int a, int b) {
        if (collide)
            layerMatrix_[a] |= 1u << b;
        else
            layerMatrix_[a] &= ~(1u << b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return true;
    return (layerMatrix_[layerA] >> layerB) & 1u;
}

// ---------------------------------------------------------------------------------------------------------
// Bodies and colliders coming and going.

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    rb->world_ = this;
    rb->serial_ = nextSerial_++;
    bodies_.push_back(rb);
    Transform* t = rb->transform();
    rb->canvas_ = t->IsRect();
    const float k = MetresPerUnit(rb->canvas_);
    rb->pose_ = PoseOf(t);

    b2BodyDef def;
    def.type = ToB2(rb->bodyType_);
    def.position = {rb->pose_.x * k, rb->pose_.y * k};
    def.angle = rb->pose_.z * kDegToRad;
    def.linearVelocity = {rb->pendingVelocity_.x * k, rb->pendingVelocity_.y * k};
    def.angularVelocity = rb->pendingAngularVelocity_ * kDegToRad;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.fixedRotation = rb->freezeRotation_;
    def.bullet = rb->bullet_;
    def.gravityScale = rb->gravityScale_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->b2Pose_ = {def.position.x, def.position.y, def.angle};
    rb->pendingVelocity_ = {};
    rb->pendingAngularVelocity_ = 0;

    // Colliders on it or below it that were waiting for it, static, or on an outer body move over.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->world_ == this) Attach(c, false);
    UpdateMass(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    std::vector<Collider2D*> orphans;
    for (Collider2D* c : colliders_)
        if (c->body_ == rb) {
            DestroyShapes(c);
            c->body_ = nullptr;
            orphans.push_back(c);
        }
    if (rb->body_) {
        const b2Vec2 v = rb->body_->GetLinearVelocity();
        const float k = MetresPerUnit(rb->canvas_);
        rb->pendingVelocity_ = {v.x / k, v.y / k};
        rb->pendingAngularVelocity_ = rb->body_->GetAngularVelocity() * kRadToDeg;
        world_->DestroyBody(rb->body_);
    }
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    std::erase(bodies_, rb);
    for (Collider2D* c : orphans) Attach(c, true);
}

void PhysicsWorld::AddCollider(Collider2D* c) {
    c->world_ = this;
    c->serial_ = nextSerial_++;
    c->canvas_ = c->transform()->IsRect();
    c->layer_ = c->gameObject()->layer();
    colliders_.push_back(c);
    Attach(c, true);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    Rigidbody2D* rb = c->body_;
    DestroyShapes(c);
    c->body_ = nullptr;
    c->waiting_ = false;
    c->world_ = nullptr;
    c->chain_.clear();
    std::erase(colliders_, c);
    if (rb) UpdateMass(rb);
}

void PhysicsWorld::DestroyShapes(Collider2D* c) {
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    } else if (c->body_ && c->body_->body_) {
        for (b2Fixture* f : c->fixtures_) c->body_->body_->DestroyFixture(f);
    }
    c->fixtures_.clear();
}

void PhysicsWorld::Attach(Collider2D* c, bool force) {
    Rigidbody2D* nearest = NearestBody(c->gameObject());
    const bool waiting = nearest && !nearest->body_;
    Rigidbody2D* target = waiting ? nullptr : nearest;
    std::vector<const GameObject*> chain;
    for (const GameObject* g = c->gameObject(); g; g = g->parent()) chain.push_back(g);
    if (!force && target == c->body_ && waiting == c->waiting_ && chain == c->chain_) return;

    Rigidbody2D* old = c->body_;
    DestroyShapes(c);
    c->body_ = target;
    c->waiting_ = waiting;
    c->chain_ = std::move(chain);
    if (old && old != target) UpdateMass(old);
    if (!waiting) BuildShapes(c);
    if (target) UpdateMass(target);
}

namespace {
/// Scale of the body's object and local matrices from the body's object down to the collider's: what
/// changes the collider's shape in the body's frame.
std::vector<float> ShapeKeyOf(const GameObject* colliderObject, const GameObject* bodyObject) {
    std::vector<float> key;
    const Vec3 s = bodyObject->transform()->lossyScale();
    key.push_back(s.x);
    key.push_back(s.y);
    for (const GameObject* g = colliderObject; g && g != bodyObject; g = g->parent()) {
        const Mat4 l = g->transform()->LocalMatrix();
        key.insert(key.end(), {l.m[0][0], l.m[0][1], l.m[1][0], l.m[1][1], l.m[3][0], l.m[3][1]});
    }
    return key;
}

bool ShapeKeyMatches(const GameObject* colliderObject, const GameObject* bodyObject,
                     const std::vector<float>& key) {
    std::size_t i = 0;
    auto next = [&](float v) { return i < key.size() && key[i++] == v; };
    const Vec3 s = bodyObject->transform()->lossyScale();
    if (!next(s.x) || !next(s.y)) return false;
    for (const GameObject* g = colliderObject; g && g != bodyObject; g = g->parent()) {
        const Mat4 l = g->transform()->LocalMatrix();
        for (float v : {l.m[0][0], l.m[0][1], l.m[1][0], l.m[1][1], l.m[3][0], l.m[3][1]})
            if (!next(v)) return false;
    }
    return i == key.size();
}

Mat4 ToBodyFrame(const GameObject* colliderObject, const GameObject* bodyObject) {
    Mat4 m;
    for (const GameObject* g = colliderObject; g && g != bodyObject; g = g->parent())
        m = g->transform()->LocalMatrix() * m;
    return Mat4::TRS({}, {}, bodyObject->transform()->lossyScale()) * m;
}
}  // namespace

void PhysicsWorld::BuildShapes(Collider2D* c) {
    const GameObject* bodyObject = c->body_ ? c->body_->gameObject() : c->gameObject();
    c->shapeKey_ = ShapeKeyOf(c->gameObject(), bodyObject);
    if (!Live(c)) return;
    if (c->body_ && c->body_->canvas_ != c->canvas_) {
        Log::Error(c->Type()->name, " on '", c->gameObject()->Path(), "' is in ",
                   c->canvas_ ? "canvas" : "world", " space but its body is not: it is left out");
        return;
    }
    const float k = MetresPerUnit(c->canvas_);
    b2Body* body;
    if (c->body_) {
        body = c->body_->body_;
    } else {
        c->ownPose_ = PoseOf(c->transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {c->ownPose_.x * k, c->ownPose_.y * k};
        def.angle = c->ownPose_.z * kDegToRad;
        c->ownBody_ = world_->CreateBody(&def);
        body = c->ownBody_;
    }
    Builder builder(*c, *body, ToBodyFrame(c->gameObject(), bodyObject), k);
    c->BuildShapes(builder);
}

void PhysicsWorld::UpdateMass(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (rb->useAutoMass_) return;
    b2MassData md;
    b->GetMassData(&md);
    const float mass = std::max(rb->mass_, 1e-4f);
    const float c2 = b2Dot(md.center, md.center);
    md.I = md.mass > 0 ? (md.I - md.mass * c2) * (mass / md.mass) + mass * c2 : 0.0f;
    md.mass = mass;
    b->SetMassData(&md);
}

// ---------------------------------------------------------------------------------------------------------
// The step.

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        const Vec3 pose = PoseOf(rb->transform());
        if (pose == rb->pose_) continue;
        rb->pose_ = pose;
        const float k = MetresPerUnit(rb->canvas_);
        rb->body_->SetTransform({pose.x * k, pose.y * k}, pose.z * kDegToRad);
        rb->b2Pose_ = {rb->body_->GetPosition().x, rb->body_->GetPosition().y, rb->body_->GetAngle()};
        if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (c->IsDestroyed()) {
            // Destroyed by game code this frame: out of the simulation before the object goes.
            if (!c->fixtures_.empty() || c->ownBody_) {
                Rigidbody2D* rb = c->body_;
                DestroyShapes(c);
                if (rb) UpdateMass(rb);
            }
            continue;
        }
        const int layer = c->gameObject()->layer();
        if (layer != c->layer_) {
            c->layer_ = layer;
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
        bool sameChain = c->chain_.size() > 0;
        std::size_t depth = 0;
        for (const GameObject* g = c->gameObject(); g && sameChain; g = g->parent(), ++depth)
            sameChain = depth < c->chain_.size() && c->chain_[depth] == g;
        if (!sameChain || depth != c->chain_.size() || c->waiting_) {
            Attach(c, false);
            continue;
        }
        const GameObject* bodyObject = c->body_ ? c->body_->gameObject() : c->gameObject();
        if (!ShapeKeyMatches(c->gameObject(), bodyObject, c->shapeKey_)) {
            Attach(c, true);
            continue;
        }
        if (c->ownBody_) {
            const Vec3 pose = PoseOf(c->transform());
            if (pose != c->ownPose_) {
                c->ownPose_ = pose;
                const float k = MetresPerUnit(c->canvas_);
                c->ownBody_->SetTransform({pose.x * k, pose.y * k}, pose.z * kDegToRad);
            }
        }
    }
}

void PhysicsWorld::Step(float seconds) {
    if (delivering_) {
        Log::Error("A physics step cannot run from inside a physics report");
        return;
    }
    SyncTransforms();
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    WriteBack();
    CollectReports();
    Deliver();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        const b2Vec2 p = b->GetPosition();
        const float angle = b->GetAngle();
        if (p.x == rb->b2Pose_.x && p.y == rb->b2Pose_.y && angle == rb->b2Pose_.z) continue;
        Transform* t = rb->transform();
        const float k = MetresPerUnit(rb->canvas_);
        if (p.x != rb->b2Pose_.x || p.y != rb->b2Pose_.y) t->SetPosition({p.x / k, p.y / k, t->position().z});
        if (angle != rb->b2Pose_.z) {
            Vec3 e = t->eulerAngles();
            e.z = angle * kRadToDeg;
            t->SetEulerAngles(e);
        }
        rb->b2Pose_ = {p.x, p.y, angle};
        rb->pose_ = PoseOf(t);
    }
}

namespace {
/// Components that never act on reports: the transform, bodies and colliders.
bool IsSilent(const Component* c) {
    static const TypeInfo* const silent[] = {
        &TypeInfo::Of<Rigidbody2D>(),       &TypeInfo::Of<BoxCollider2D>(),
        &TypeInfo::Of<CircleCollider2D>(),  &TypeInfo::Of<CapsuleCollider2D>(),
        &TypeInfo::Of<PolygonCollider2D>(), &TypeInfo::Of<EdgeCollider2D>()};
    if (c == c->gameObject()->transform()) return true;
    const TypeInfo* t = c->Type();
    return std::find(std::begin(silent), std::end(silent), t) != std::end(silent);
}
}  // namespace

bool PhysicsWorld::HasListeners(Collider2D* c) {
    if (c->listenersStep_ == stepCount_) return c->hasListeners_;
    c->listenersStep_ = stepCount_;
    c->hasListeners_ = false;
    GameObject* own = c->gameObject();
    GameObject* bodyObject = c->body_ ? c->body_->gameObject() : nullptr;
    for (GameObject* g : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!g) continue;
        for (const auto& comp : g->components())
            if (!IsSilent(comp.get())) return c->hasListeners_ = true;
    }
    return false;
}

void PhysicsWorld::CollectReports() {
    ++stepCount_;
    std::vector<Contact>& current = contacts_;
    current.clear();

    for (b2Contact* ct = world_->GetContactList(); ct; ct = ct->GetNext()) {
        if (!ct->IsTouching() || !ct->IsEnabled()) continue;
        Collider2D* a = ColliderOf(ct->GetFixtureA());
        Collider2D* b = ColliderOf(ct->GetFixtureB());
        const bool flip = a->serial_ > b->serial_;
        Contact info;
        info.key = {std::min(a->serial_, b->serial_), std::max(a->serial_, b->serial_), false};
        info.lo = flip ? b : a;
        info.hi = flip ? a : b;
        info.bodyLo = (flip ? ct->GetFixtureB() : ct->GetFixtureA())->GetBody();
        info.bodyHi = (flip ? ct->GetFixtureA() : ct->GetFixtureB())->GetBody();
        if (HasListeners(a) || HasListeners(b)) {
            b2WorldManifold wm;
            ct->GetWorldManifold(&wm);
            const b2Vec2 n = flip ? -wm.normal : wm.normal;
            for (int i = 0; i < ct->GetManifold()->pointCount && info.count < kMaxReportedPoints; ++i)
                info.points[info.count++] = {{wm.points[i].x, wm.points[i].y}, {n.x, n.y}, wm.separations[i]};
        }
        current.push_back(info);
    }

    Gather gather;
    for (Collider2D* t : colliders_) {
        if (!t->isTrigger_) continue;
        for (b2Fixture* f : t->fixtures_) {
            b2Body* bt = f->GetBody();
            gather.found.clear();
            world_->QueryAABB(&gather, f->GetAABB(0));
            for (b2Fixture* g : gather.found) {
                Collider2D* o = ColliderOf(g);
                b2Body* bo = g->GetBody();
                if (o == t || bo == bt) continue;
                if (bt->GetType() == b2_staticBody && bo->GetType() == b2_staticBody) continue;
                if (o->canvas_ != t->canvas_ || !LayersCollide(t->layer_, o->layer_)) continue;
                if (o->isTrigger_ && o->serial_ < t->serial_) continue;  // that trigger's own pass finds it
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, bt->GetTransform(),
                                   bo->GetTransform()))
                    continue;
                Contact info;
                info.key = {std::min(t->serial_, o->serial_), std::max(t->serial_, o->serial_), true};
                info.lo = t->serial_ < o->serial_ ? t : o;
                info.hi = t->serial_ < o->serial_ ? o : t;
                current.push_back(info);
            }
        }
    }

    // One entry per pair of colliders, whatever the number of touching shapes.
    std::stable_sort(current.begin(), current.end(),
                     [](const Contact& x, const Contact& y) { return x.key < y.key; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (out > 0 && current[out - 1].key == current[i].key) {
            Contact& into = current[out - 1];
            for (int p = 0; p < current[i].count && into.count < kMaxReportedPoints; ++p)
                into.points[into.count++] = current[i].points[p];
            continue;
        }
        current[out++] = current[i];
    }
    current.resize(out);

    auto& begun = listener_->begun;
    std::stable_sort(begun.begin(), begun.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
    auto began = [&](const PairKey& key) {
        auto it = std::lower_bound(begun.begin(), begun.end(), key,
                                   [](const auto& b, const PairKey& k) { return b.key < k; });
        return it != begun.end() && it->key == key ? &*it : nullptr;
    };
    auto wanted = [&](Collider2D* lo, Collider2D* hi) { return HasListeners(lo) || HasListeners(hi); };

    std::vector<Report> exits, enters, stays, lateExits;
    std::vector<Pair> next;
    next.reserve(current.size());
    std::size_t old = 0;
    for (const Contact& info : current) {
        while (old < pairs_.size() && pairs_[old].key < info.key) {
            Pair& gone = pairs_[old++];
            Collider2D* lo = gone.lo.Get();
            Collider2D* hi = gone.hi.Get();
            if (lo && hi && wanted(lo, hi)) exits.push_back({ReportPhase::Exit, gone.key, gone.lo, gone.hi});
        }
        const bool known = old < pairs_.size() && pairs_[old].key == info.key;
        if (known) ++old;
        next.push_back({info.key, info.lo, info.hi});
        if (!wanted(info.lo, info.hi)) continue;
        Report r{ReportPhase::Enter, info.key, next.back().lo, next.back().hi};
        if (!info.key.trigger) {
            const auto* b = known ? nullptr : began(info.key);
            r.relativeVelocity = b ? b->relativeVelocity
                                   : (info.bodyHi->GetLinearVelocity() - info.bodyLo->GetLinearVelocity());
            r.count = info.count;
            std::copy(info.points, info.points + info.count, r.points);
        }
        if (!known) enters.push_back(r);
        r.phase = ReportPhase::Stay;
        stays.push_back(std::move(r));
    }
    for (; old < pairs_.size(); ++old) {
        Pair& gone = pairs_[old];
        Collider2D* lo = gone.lo.Get();
        Collider2D* hi = gone.hi.Get();
        if (lo && hi && wanted(lo, hi)) exits.push_back({ReportPhase::Exit, gone.key, gone.lo, gone.hi});
    }
    // Contacts that began and ended inside the step (a bounce within a sub-step) still report both.
    const PairKey* previous = nullptr;
    for (const auto& b : begun) {
        if (previous && *previous == b.key) continue;
        previous = &b.key;
        auto inList = [&](const auto& list) {
            auto it = std::lower_bound(list.begin(), list.end(), b.key,
                                       [](const auto& e, const PairKey& k) { return e.key < k; });
            return it != list.end() && it->key == b.key;
        };
        if (inList(next) || inList(pairs_) || !wanted(b.lo, b.hi)) continue;
        Report r{ReportPhase::Enter, b.key, b.lo, b.hi, b.relativeVelocity};
        enters.push_back(r);
        r.phase = ReportPhase::LateExit;
        lateExits.push_back(std::move(r));
    }
    begun.clear();
    std::stable_sort(enters.begin(), enters.end(),
                     [](const Report& x, const Report& y) { return x.key < y.key; });
    pairs_.swap(next);

    reports_.clear();
    for (auto* group : {&exits, &enters, &stays, &lateExits})
        for (Report& r : *group) reports_.push_back(std::move(r));
}

void PhysicsWorld::Deliver() {
    delivering_ = true;
    std::vector<Report> reports = std::move(reports_);
    reports_.clear();

    auto liveCollider = [](const Collider2D* c) { return Live(c) && !c->fixtures_.empty(); };
    auto deliverSide = [&](const Report& r, Collider2D* self, Collider2D* other, bool selfIsLo) {
        GameObject* own = self->gameObject();
        GameObject* bodyObject = self->body_ ? self->body_->gameObject() : nullptr;
        const Ref<GameObject> objects[2] = {own, bodyObject == own ? nullptr : bodyObject};
        const Ref<Collider2D> otherRef = other;
        Collision2D col;
        bool built = false;
        for (const Ref<GameObject>& ref : objects) {
            // By index, re-checked on every turn: a receiver may add or remove components.
            for (std::size_t i = 0; ref && otherRef && i < ref->components().size(); ++i) {
                Component* c = ref->components()[i].get();
                if (IsSilent(c) || !Live(c)) continue;
                const bool trigger = r.key.trigger;
                if (!trigger && !built) {
                    built = true;
                    const float k = MetresPerUnit(self->canvas_);
                    const float sign = selfIsLo ? 1.0f : -1.0f;
                    col.collider = self;
                    col.otherCollider = other;
                    col.rigidbody = self->body_;
                    col.otherRigidbody = other->body_;
                    col.gameObject = other->gameObject();
                    col.relativeVelocity = {sign * r.relativeVelocity.x / k, sign * r.relativeVelocity.y / k};
                    for (int p = 0; p < r.count; ++p)
                        col.contacts.push_back(
                            {r.points[p].point / k, r.points[p].normal * -sign, r.points[p].separation / k});
                }
                switch (r.phase) {
                    case ReportPhase::Enter:
                        trigger ? c->OnTriggerEnter2D(other) : c->OnCollisionEnter2D(col);
                        break;
                    case ReportPhase::Stay:
                        trigger ? c->OnTriggerStay2D(other) : c->OnCollisionStay2D(col);
                        break;
                    case ReportPhase::Exit:
                    case ReportPhase::LateExit:
                        trigger ? c->OnTriggerExit2D(other) : c->OnCollisionExit2D(col);
                        break;
                }
            }
        }
    };

    for (const Report& r : reports) {
        Collider2D* lo = r.lo.Get();
        Collider2D* hi = r.hi.Get();
        if (!lo || !hi) continue;
        const bool leaving = r.phase == ReportPhase::Exit || r.phase == ReportPhase::LateExit;
        if (lo->IsDestroyed() || hi->IsDestroyed()) continue;
        if (!leaving && !(liveCollider(lo) && liveCollider(hi))) {
            // Switched off by an earlier report: the pair is forgotten rather than left to exit later.
            if (r.phase == ReportPhase::Enter) {
                auto it = std::lower_bound(pairs_.begin(), pairs_.end(), r.key,
                                           [](const Pair& p, const PairKey& k) { return p.key < k; });
                if (it != pairs_.end() && it->key == r.key) pairs_.erase(it);
            }
            continue;
        }
        deliverSide(r, lo, hi, true);
        lo = r.lo.Get();
        hi = r.hi.Get();
        if (lo && hi && !lo->IsDestroyed() && !hi->IsDestroyed()) deliverSide(r, hi, lo, false);
    }
    delivering_ = false;
}

// ---------------------------------------------------------------------------------------------------------
// Queries.

namespace {
struct Ranked {
    Collider2D* collider;
    float z;
    std::uint64_t serial;
};
bool NearerFirst(const Ranked& a, const Ranked& b) {
    if (a.z != b.z) return a.z < b.z;
    return a.serial > b.serial;
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, const QueryFilter& filter) {
    const bool canvas = filter.space == PhysicsSpace::Canvas;
    const float k = MetresPerUnit(canvas);
    const b2Vec2 p{point.x * k, point.y * k};
    Gather gather;
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    world_->QueryAABB(&gather, box);
    std::vector<Ranked> ranked;
    for (b2Fixture* f : gather.found) {
        Collider2D* c = ColliderOf(f);
        if (c->canvas_ != canvas || !((filter.layerMask >> c->gameObject()->layer()) & 1u)) continue;
        if (c->isTrigger_ && !filter.includeTriggers) continue;
        if (!f->TestPoint(p)) continue;
        if (std::any_of(ranked.begin(), ranked.end(), [c](const Ranked& r) { return r.collider == c; }))
            continue;
        ranked.push_back({c, c->transform()->position().z, c->serial_});
    }
    std::sort(ranked.begin(), ranked.end(), NearerFirst);
    std::vector<Collider2D*> out;
    out.reserve(ranked.size());
    for (const Ranked& r : ranked) out.push_back(r.collider);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                        const QueryFilter& filter) {
    const bool canvas = filter.space == PhysicsSpace::Canvas;
    const float k = MetresPerUnit(canvas);
    b2CircleShape circle;
    circle.m_p = {center.x * k, center.y * k};
    circle.m_radius = std::max(radius * k, 0.0f);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    Gather gather;
    world_->QueryAABB(&gather, box);
    std::vector<Ranked> ranked;
    for (b2Fixture* f : gather.found) {
        Collider2D* c = ColliderOf(f);
        if (c->canvas_ != canvas || !((filter.layerMask >> c->gameObject()->layer()) & 1u)) continue;
        if (c->isTrigger_ && !filter.includeTriggers) continue;
        if (std::any_of(ranked.begin(), ranked.end(), [c](const Ranked& r) { return r.collider == c; }))
            continue;
        if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) continue;
        ranked.push_back({c, c->transform()->position().z, c->serial_});
    }
    std::sort(ranked.begin(), ranked.end(), NearerFirst);
    std::vector<Collider2D*> out;
    for (const Ranked& r : ranked) out.push_back(r.collider);
    return out;
}

std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vec2 start, Vec2 end, const QueryFilter& filter) {
    const bool canvas = filter.space == PhysicsSpace::Canvas;
    const float k = MetresPerUnit(canvas);
    const b2Vec2 p1{start.x * k, start.y * k}, p2{end.x * k, end.y * k};
    const float length = Length(p2 - p1);

    struct Hit {
        RaycastHit2D hit;
        float z;
        std::uint64_t serial;
    };
    std::vector<Hit> hits;
    auto accept = [&](Collider2D* c) {
        return c->canvas_ == canvas && ((filter.layerMask >> c->gameObject()->layer()) & 1u) &&
               (!c->isTrigger_ || filter.includeTriggers);
    };
    auto record = [&](Collider2D* c, b2Vec2 point, b2Vec2 normal, float fraction) {
        for (Hit& h : hits)
            if (h.hit.collider == c) {
                if (fraction < h.hit.fraction) {
                    h.hit.point = {point.x / k, point.y / k};
                    h.hit.normal = {normal.x, normal.y};
                    h.hit.fraction = fraction;
                    h.hit.distance = fraction * length / k;
                }
                return;
            }
        hits.push_back(
            {{c, {point.x / k, point.y / k}, {normal.x, normal.y}, fraction, fraction * length / k},
             c->transform()->position().z,
             c->serial_});
    };

    // Colliders that contain the start are hit there, as Box2D's ray casts skip them.
    const b2Vec2 back = length > 0 ? (-1.0f / length) * (p2 - p1) : b2Vec2(0, 0);
    for (Collider2D* c : OverlapPointAll(start, filter)) record(c, p1, back, 0);

    if (length > b2_epsilon) {
        class Ray : public b2RayCastCallback {
        public:
            explicit Ray(std::function<void(b2Fixture*, b2Vec2, b2Vec2, float)> fn) : fn_(std::move(fn)) {}
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                                float fraction) override {
                fn_(f, point, normal, fraction);
                return 1.0f;  // keep going, without clipping the ray
            }

        private:
            std::function<void(b2Fixture*, b2Vec2, b2Vec2, float)> fn_;
        };
        Ray ray([&](b2Fixture* f, b2Vec2 point, b2Vec2 normal, float fraction) {
            Collider2D* c = ColliderOf(f);
            if (accept(c)) record(c, point, normal, fraction);
        });
        world_->RayCast(&ray, p1, p2);
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.hit.fraction != b.hit.fraction) return a.hit.fraction < b.hit.fraction;
        if (a.z != b.z) return a.z < b.z;
        return a.serial > b.serial;
    });
    std::vector<RaycastHit2D> out;
    for (const Hit& h : hits) out.push_back(h.hit);
    return out;
}

}  // namespace lb
