// PhysicsWorld: the engine's one Box2D world, stepped in the fixed steps of the frame loop, with the
// contact reports delivered after each step.
//
// One fixed step (OnFixedStep, 0.02 s, frame-loop step 4 after FixedUpdate):
//   1. transforms moved by game code are pushed into their bodies; colliders whose object was re-parented or
//      rescaled rebuild their shapes;
//   2. Box2D steps (8 velocity and 3 position iterations);
//   3. dynamic and kinematic bodies write their pose back to their transforms;
//   4. reports: every trigger and collision pair is compared with the previous step and the reports are
//      delivered in this order: exits, then enters, then stays (a stay for every pair touching after the
//      step, so a trigger hears once per step of every collider inside it, the first time in the step of
//      its enter), then exits of contacts that began and ended within the step. Within each group, pairs are
//      ordered by the colliders' enable order (the earlier collider's side first). A report goes to the
//      enabled, active components on the collider's object and on its body's object (when that is another
//      object); a component destroyed or deactivated by an earlier report gets no later one, and an enter or
//      stay whose collider an earlier report switched off is not delivered.
//
// Which pairs report: colliders of different bodies, in the same space (world or canvas; the two never
// meet), whose layers collide, and not both static. Triggers overlap anything, including kinematic and
// static colliders; solid contacts need a dynamic body. A collider that is disabled while touching gives an
// exit at the next step; no report names a destroyed collider (destroyed ones leave the simulation before
// the next step).
//
// The same inputs on the same build give the same positions bit for bit: everything runs in the order
// in which bodies and colliders were enabled.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Object.h"

class b2World;
class b2Body;

namespace lb {

class Collider2D;
class HingeJoint2D;
class Rigidbody2D;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The running engine's world; null when no engine runs.
    static PhysicsWorld* Current();

    /// Metres per second squared; (0, -9.81) by default.
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    /// Whether objects on the two layers (0 to 31) collide and trigger; all pairs do by default.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    /// Pushes transforms moved by game code into the bodies now; happens before every step anyway.
    void SyncTransforms();
    /// One step of `seconds` with its reports. The frame loop calls it through OnFixedStep.
    void Step(float seconds);
    void OnFixedStep(float fixedDelta) override { Step(fixedDelta); }

    std::vector<Collider2D*> OverlapPointAll(Vec2 point, const QueryFilter& filter = {});
    std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, const QueryFilter& filter = {});
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, const QueryFilter& filter = {});

    /// The switch level authors use; the renderer draws DebugShapes() while it is on.
    bool debugDraw() const { return debugDraw_; }
    void SetDebugDraw(bool on) { debugDraw_ = on; }
    /// The outline of every simulated collider shape, in its own space.
    std::vector<DebugShape> DebugShapes() const;

    int bodyCount() const { return int(bodies_.size()); }
    int colliderCount() const { return int(colliders_.size()); }
    /// The enabled joints whose other end is `body`.
    std::vector<HingeJoint2D*> JointsConnectedTo(const Rigidbody2D* body) const;

private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class Rigidbody2D;
    class Listener;
    class Builder;
    struct PairKey {
        std::uint64_t lo, hi;
        bool trigger;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        PairKey key;
        Ref<Collider2D> lo, hi;
    };
    struct Contact;
    struct Report;

    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    /// Finds the collider's body again and rebuilds its shapes when that changed (or when `force`).
    void Attach(Collider2D* collider, bool force);
    void DestroyShapes(Collider2D* collider);
    void BuildShapes(Collider2D* collider);
    void UpdateMass(Rigidbody2D* body);
    void AddJoint(HingeJoint2D* joint);
    void RemoveJoint(HingeJoint2D* joint);
    /// Makes the Box2D joint again, or leaves it unmade while one of its bodies is missing.
    void BuildJoint(HingeJoint2D* joint);
    void DestroyJoint(HingeJoint2D* joint);
    /// The body just made: joints waiting for it are made.
    void JoinBody(Rigidbody2D* body);
    /// The body about to go: its joints are taken apart first, before Box2D would free them.
    void ReleaseBody(Rigidbody2D* body);
    void WriteBack();
    /// Every body asleep (static ones always are): with nothing changed by game code or in the world's
    /// make-up either, the coming step touches the same pairs as the last.
    bool NoBodyAwake() const;
    void CollectReports();
    /// Whether a report to the collider would reach anything but the engine's own components.
    bool HasListeners(Collider2D* collider);
    void Deliver();
    /// The query filter lets the collider through (its space, layer and trigger flag).
    static bool Accepts(const Collider2D* collider, const QueryFilter& filter);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<HingeJoint2D*> joints_;
    b2Body* ground_ = nullptr;  // the static body that joints without a connected body hold on to
    std::uint64_t nextSerial_ = 1;
    std::uint32_t layerMatrix_[32];
    std::vector<Pair> pairs_;  // touching after the last step, by key
    std::vector<Contact> contacts_;
    std::vector<Report> reports_;
    std::vector<Report> stays_;  // the stays of the last step that looked
    std::uint64_t stepCount_ = 0;
    // What was seen at the end of the last step: scene changes (after the step's own write-back) and changes
    // of the world's make-up (bodies, colliders, shapes, masses, layer rules).
    std::uint64_t seenSceneChanges_ = 0;
    std::uint64_t madeUpChanges_ = 1;
    std::uint64_t seenMadeUpChanges_ = 0;
    // Who hears reports is found again only when components or the make-up changed.
    std::uint64_t listenerEpoch_ = 0;
    std::uint64_t listenersSeenComponents_ = ~std::uint64_t(0);
    std::uint64_t listenersSeenMadeUp_ = 0;
    std::vector<PairKey> foundKeys_;    // the last step's contacts in Box2D's order
    std::vector<std::uint32_t> order_;  // ... and their order by pair key
    bool debugDraw_ = false;
    bool delivering_ = false;
};

}  // namespace lb
