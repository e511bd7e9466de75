// The Box2D world: bodies and shapes made from components, and the fixed step.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsWorldInternal.h"

namespace lb {

using namespace physics_internal;

// ---------------------------------------------------------------------------------------------------------
// Shapes: a collider's local geometry mapped into its body's frame, in metres, checked before Box2D sees it.

class PhysicsWorld::Builder : public ShapeSink {
public:
    // A builder serves one BuildShapes call. The matrix takes the collider's local coordinates
    // into the body's frame, scale included, and the factor then turns units into metres; finished
    // shapes all pass through Add, which records their fixtures in the collider.
    Builder(Collider2D& collider, b2Body& body, const Mat4& toBody, float metresPerUnit)
        : c_(collider), body_(body), m_(toBody), k_(metresPerUnit) {}

    // Points are mapped before the outline is decomposed, so the checks see the final size in
    // metres. A rejected outline adds nothing. Each piece must fit the fixed array of
    // b2_maxPolygonVertices.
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
        // Box2D has no ellipses, so the larger axis scale wins: radius 0.5 under scale (2, 1)
        // becomes 1.
        const float r = radius * std::max(Length(MapVector({1, 0})), Length(MapVector({0, 1})));
        // Written as a negated comparison so that a NaN radius is refused too.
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
        // Distance from the centre to each cap's centre. A vertical capsule of size (1, 3) has r =
        // 0.5 and half = 1.5, so its caps sit 1 above and 1 below the centre.
        const float seg = half - r;
        b2CircleShape cap;
        cap.m_radius = r;
        // Also covers a capsule shorter than it is wide, where seg is negative: it becomes one
        // circle of radius r.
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
        // Since n is u turned a quarter turn anticlockwise after mapping, the corners run
        // anticlockwise even when the transform mirrors the collider.
        const Vec2 corners[4] = {
            {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}, {a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}};
        const Polygon2D box = SafeConvexPolygon(corners);
        // The two caps are already in place and remain without the box.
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
            // Compares with the last point kept, not the last one read. With points at 0, 2 and 4
            // mm, the second merges into the first and the third stays, being 4 mm from it.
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
        // Each pair of neighbours becomes its own fixture that collides from both sides, so four
        // points give three edges.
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
    // Leaves out the translation, as suits directions and extents.
    b2Vec2 MapVector(Vec2 v) const {
        const Vec3 q = m_.MultiplyVector({v.x, v.y, 0});
        return {q.x * k_, q.y * k_};
    }
    std::string Where() const {
        return std::string(c_.Type()->name) + " on '" + c_.gameObject()->Path() + "'";
    }
    // CreateFixture copies the shape, so callers may pass a local and reuse it. Zero density keeps
    // triggers from adding to the body's mass, and the user data is how a fixture leads back to
    // its collider.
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
    for (HingeJoint2D* j : joints_) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
    }
    // The remaining bodies and fixtures are freed with the Box2D world, which is why the pointers
    // to them were cleared first.
    world_.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    return Engine::Exists() ? &Engine::Current().physics() : nullptr;
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

// Gravity is in metres per second squared for both spaces. A canvas body under 9.81 therefore
// speeds up by 981 canvas units per second each second.
void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("Physics layers are 0 to 31, not ", layerA, " and ", layerB);
        return;
    }
    // The matrix is kept symmetric, so LayersCollide may be asked in either order.
    auto set = [&](int a, int b) {
        if (collide)
            layerMatrix_[a] |= 1u << b;
        else
            layerMatrix_[a] &= ~(1u << b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    ++madeUpChanges_;
    // Makes Box2D judge existing contacts again under the new matrix.
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // Layers outside the matrix collide with everything, which also avoids an invalid shift.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return true;
    return (layerMatrix_[layerA] >> layerB) & 1u;
}

// ---------------------------------------------------------------------------------------------------------
// Bodies and colliders coming and going.

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    ++madeUpChanges_;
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
    // pose_ holds the transform's pose in its own units, and b2Pose_ holds Box2D's in metres and
    // radians. Comparing each with its source tells SyncTransforms and WriteBack which side has
    // moved.
    rb->b2Pose_ = {def.position.x, def.position.y, def.angle};
    rb->pendingVelocity_ = {};
    rb->pendingAngularVelocity_ = 0;

    // Colliders on it or below it that were waiting for it, static, or on an outer body move over.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->world_ == this) Attach(c, false);
    // Needed even if no collider was attached above, since Attach updates the mass only of bodies
    // it touches.
    UpdateMass(rb);
    JoinBody(rb);
}

// Shapes are removed while the Box2D body still exists, because DestroyShapes needs it. The
// velocity is saved in transform units for AddBody to restore, and the orphaned colliders look for
// a new body last, once this one is fully gone.
void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    ++madeUpChanges_;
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
        ReleaseBody(rb);
        world_->DestroyBody(rb->body_);
    }
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    std::erase(bodies_, rb);
    for (Collider2D* c : orphans) Attach(c, true);
}

void PhysicsWorld::AddCollider(Collider2D* c) {
    ++madeUpChanges_;
    c->world_ = this;
    c->serial_ = nextSerial_++;
    c->canvas_ = c->transform()->IsRect();
    c->layer_ = c->gameObject()->layer();
    colliders_.push_back(c);
    Attach(c, true);
}

// The body is remembered before the link is cleared, and its mass is recomputed last, when the
// fixtures no longer count.
void PhysicsWorld::RemoveCollider(Collider2D* c) {
    ++madeUpChanges_;
    Rigidbody2D* rb = c->body_;
    DestroyShapes(c);
    c->body_ = nullptr;
    c->waiting_ = false;
    c->world_ = nullptr;
    c->chain_.clear();
    std::erase(colliders_, c);
    if (rb) UpdateMass(rb);
}

// Destroying a collider's own static body frees its fixtures as well. On a shared body they must
// go one by one, leaving those of other colliders. The list is cleared either way because its
// pointers are now dead.
void PhysicsWorld::DestroyShapes(Collider2D* c) {
    ++madeUpChanges_;
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    } else if (c->body_ && c->body_->body_) {
        for (b2Fixture* f : c->fixtures_) c->body_->body_->DestroyFixture(f);
    }
    c->fixtures_.clear();
}

// Connects a collider to the nearest body, or to a static body of its own if there is none. If
// that nearest body has no Box2D body yet, the collider waits without shapes until AddBody calls
// this again. Without force, nothing happens unless the target, the waiting state or the chain of
// parents has changed.
void PhysicsWorld::Attach(Collider2D* c, bool force) {
    Rigidbody2D* nearest = NearestBody(c->gameObject());
    const bool waiting = nearest && !nearest->body_;
    Rigidbody2D* target = waiting ? nullptr : nearest;
    std::vector<const GameObject*> chain;
    for (const GameObject* g = c->gameObject(); g; g = g->parent()) chain.push_back(g);
    if (!force && target == c->body_ && waiting == c->waiting_ && chain == c->chain_) return;

    Rigidbody2D* old = c->body_;
    // Must run before body_ changes, since it removes the fixtures from the old body.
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
    // The body's own position and rotation are left out, so moving a body does not rebuild its
    // shapes. A collider one level below its body gives 2 + 6 = 8 numbers; one on the body's
    // object gives just the scale.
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

// Compares without building a second vector, so it must read the values in the same order as
// ShapeKeyOf. The final check catches a key that is longer than the present chain.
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

// Multiplies local matrices from the collider upwards, stopping below the body. The body's scale
// is applied last because a Box2D body carries only position and rotation.
Mat4 ToBodyFrame(const GameObject* colliderObject, const GameObject* bodyObject) {
    Mat4 m;
    for (const GameObject* g = colliderObject; g && g != bodyObject; g = g->parent())
        m = g->transform()->LocalMatrix() * m;
    return Mat4::TRS({}, {}, bodyObject->transform()->lossyScale()) * m;
}
}  // namespace

void PhysicsWorld::BuildShapes(Collider2D* c) {
    ++madeUpChanges_;
    const GameObject* bodyObject = c->body_ ? c->body_->gameObject() : c->gameObject();
    // Stored before the early returns. Otherwise a collider that is left out would fail the key
    // check in SyncTransforms and be attached again at each sync.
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
        // With no body above it, the collider gets a static one at its own pose, which
        // SyncTransforms later compares and moves.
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
    ++madeUpChanges_;
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (rb->useAutoMass_) return;
    b2MassData md;
    b->GetMassData(&md);
    const float mass = std::max(rb->mass_, 1e-4f);
    const float c2 = b2Dot(md.center, md.center);
    // Box2D gives inertia about the body's origin. The parallel axis rule shifts it to the centre
    // of mass, it is scaled with the mass, then shifted back. Mass 2 with its centre at (1, 0) and
    // inertia 3 has 1 about the centre; at mass 4 that makes 1 * 2 + 4 * 1 = 6.
    md.I = md.mass > 0 ? (md.I - md.mass * c2) * (mass / md.mass) + mass * c2 : 0.0f;
    md.mass = mass;
    b->SetMassData(&md);
}

// ---------------------------------------------------------------------------------------------------------
// The step.

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        const Vec3 pose = PoseOf(rb->transform());
        // WriteBack also updates pose_, so movement made by the simulation itself does not count
        // as a change here.
        if (pose == rb->pose_) continue;
        rb->pose_ = pose;
        const float k = MetresPerUnit(rb->canvas_);
        rb->body_->SetTransform({pose.x * k, pose.y * k}, pose.z * kDegToRad);
        // Read back from Box2D so that WriteBack does not mistake this move for simulated motion.
        rb->b2Pose_ = {rb->body_->GetPosition().x, rb->body_->GetPosition().y, rb->body_->GetAngle()};
        // SetTransform does not wake a sleeping body.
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
        // Walks the parents against the stored chain without allocating. The depth check after the
        // loop catches a chain that has become shorter, and a waiting collider always retries
        // because its body may exist by now.
        bool sameChain = c->chain_.size() > 0;
        std::size_t depth = 0;
        for (const GameObject* g = c->gameObject(); g && sameChain; g = g->parent(), ++depth)
            sameChain = depth < c->chain_.size() && c->chain_[depth] == g;
        if (!sameChain || depth != c->chain_.size() || c->waiting_) {
            Attach(c, false);
            continue;
        }
        const GameObject* bodyObject = c->body_ ? c->body_->gameObject() : c->gameObject();
        // Has to be forced: Attach on its own compares bodies and parents, not scale or local
        // matrices.
        if (!ShapeKeyMatches(c->gameObject(), bodyObject, c->shapeKey_)) {
            Attach(c, true);
            continue;
        }
        // A static collider that only moved keeps its shapes, and just its body is placed anew.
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
    // A step in which nothing can move (every body asleep, nothing changed by game code or the world's
    // make-up) touches the same pairs as the last: their stays are sent again without looking.
    // Transforms are pushed only when game code moved something since the last step's write-back.
    const bool changed = madeUpChanges_ != seenMadeUpChanges_ || SceneChangeCount() != seenSceneChanges_;
    // Taken before SyncTransforms, which can wake bodies, and before the Box2D step, which can put
    // them to sleep.
    const bool still = !changed && listener_->begun.empty() && NoBodyAwake();
    if (changed) SyncTransforms();
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    if (still) {
        ++stepCount_;
        reports_ = stays_;
    } else {
        // Transforms are written before reports are delivered, so receivers see where the step
        // left the objects.
        WriteBack();
        CollectReports();
    }
    // Recorded after WriteBack, so the step's own transform writes are not taken for game changes,
    // and before Deliver, so whatever receivers change is picked up by the next step.
    seenMadeUpChanges_ = madeUpChanges_;
    seenSceneChanges_ = SceneChangeCount();
    Deliver();
}

bool PhysicsWorld::NoBodyAwake() const {
    for (const Rigidbody2D* rb : bodies_)
        if (rb->body_->IsAwake()) return false;  // static bodies never are
    return true;
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        const b2Vec2 p = b->GetPosition();
        const float angle = b->GetAngle();
        // An unmoved body leaves its transform untouched, so it does not register as a scene
        // change.
        if (p.x == rb->b2Pose_.x && p.y == rb->b2Pose_.y && angle == rb->b2Pose_.z) continue;
        Transform* t = rb->transform();
        const float k = MetresPerUnit(rb->canvas_);
        // Position and angle are written separately, and only if changed. Depth and the other two
        // Euler angles keep their values, as Box2D knows nothing of them.
        if (p.x != rb->b2Pose_.x || p.y != rb->b2Pose_.y) t->SetPosition({p.x / k, p.y / k, t->position().z});
        if (angle != rb->b2Pose_.z) {
            Vec3 e = t->eulerAngles();
            e.z = angle * kRadToDeg;
            t->SetEulerAngles(e);
        }
        rb->b2Pose_ = {p.x, p.y, angle};
        // Read back from the transform instead of computed, because conversion can round.
        // SyncTransforms compares exactly and would otherwise see a move that nobody made.
        rb->pose_ = PoseOf(t);
    }
}

}  // namespace lb
