// Helpers for the physics tests: scene building in a few calls and a component that writes down reports.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/TestSupport.h"

namespace lb::test {

/// Writes "<object>.<Report>(<other object>)" for every report it receives.
class ReportLog : public Component {
public:
    LB_OBJECT(ReportLog, Component)
    static std::vector<std::string>* journal;

    void OnTriggerEnter2D(Collider2D* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", other); }
    // Keeps a copy of the latest enter report so a test can look at its details afterwards; stay
    // and exit reports leave it alone.
    void OnCollisionEnter2D(const Collision2D& c) override {
        last = c;
        Note("CollisionEnter", c.otherCollider);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", c.otherCollider); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c.otherCollider); }

    // Builds one entry from the receiving object's name, the report and the other object's name,
    // for example "Rock.CollisionEnter(Line)". Without a journal the report is dropped; other is
    // dereferenced unchecked, so it must not be null.
    void Note(const char* what, Collider2D* other) {
        if (journal) journal->push_back(name() + "." + what + "(" + other->name() + ")");
    }
    Collision2D last;
};
// One pointer is shared by the logs of all objects, so their entries land in a single list in the
// order they arrive. Being inline, it can be defined in a header that several tests include.
inline std::vector<std::string>* ReportLog::journal = nullptr;

/// A transform that says it is a layout rectangle, as the UI's RectTransform does.
class CanvasTransform : public Transform {
public:
    LB_OBJECT(CanvasTransform, Transform)
    bool IsRect() const override { return true; }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ReportLog::journal = &journal;
    }
    // The pointer is cleared after the base teardown, so reports sent while the engine stops still
    // find a live vector. It has to be cleared because it is static and would outlive the
    // fixture's journal.
    void TearDown() override {
        EngineTest::TearDown();
        ReportLog::journal = nullptr;
    }
    /// One frame of exactly one physics step.
    void PhysicsStep(int steps = 1) {
        // Fifty steps make one second of simulated time.
        for (int i = 0; i < steps; ++i) Step(0.02f);
    }
    // The position is local: with a parent it counts from the parent, without one it is the world
    // position.
    GameObject* Object(const char* name, Vec2 position, GameObject* parent = nullptr) {
        GameObject* g = engine().scene().CreateGameObject(name, parent);
        g->transform()->SetLocalPosition(Vec3(position));
        return g;
    }
    /// A live object whose transform is in canvas space.
    GameObject* CanvasObject(const char* name, Vec2 position) {
        auto g = std::make_unique<GameObject>(name);
        // The transform is replaced before the position is set, because the position belongs to
        // the transform that is in place at that moment.
        g->ReplaceTransform(std::make_unique<CanvasTransform>());
        g->transform()->SetLocalPosition(Vec3(position));
        return engine().scene().AddRoot(std::move(g));
    }
    BoxCollider2D* Box(GameObject* g, Vec2 size, bool trigger = false) {
        auto* b = g->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        b->SetIsTrigger(trigger);
        return b;
    }
    Rigidbody2D* Body(GameObject* g, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
    PhysicsWorld& physics() { return engine().physics(); }
    // Counts whole entries that match exactly; each comparison adds 1 or 0. A test can therefore
    // tell one enter report from several.
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : journal) n += e == entry;
        return n;
    }

    std::vector<std::string> journal;
};

}  // namespace lb::test
