// Physics costs: one fixed step with 200 dynamic bodies (awake, and at rest), the same scene on raw Box2D
// as the floor to measure the wrapper against, and a point query over 500 colliders.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace lb {
namespace {

constexpr int kBodies = 200;

/// A ground, a trigger area, and 200 boxes and circles in a loose grid above it.
std::vector<GameObject*> BuildPile(Engine& engine) {
    // RawBox2DStep200 repeats these positions and sizes by hand, so a change here must be made
    // there too or the two figures stop being comparable.
    Scene& scene = engine.scene();
    GameObject* ground = scene.CreateGameObject("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    GameObject* area = scene.CreateGameObject("Area");
    area->transform()->SetPosition({0, 2, 0});
    auto* areaBox = area->AddComponent<BoxCollider2D>();
    areaBox->SetSize({10, 4});
    areaBox->SetIsTrigger(true);
    std::vector<GameObject*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        GameObject* g = scene.CreateGameObject("Body");
        // Rows of 20 from the bottom up: body 0 starts at (-10, 1) and body 199, in column 19 of
        // row 9, at (9, 10.9). As 20 is even, each column holds one shape only, circles in the
        // even ones and boxes in the odd.
        g->transform()->SetPosition({-10 + 1.0f * float(i % 20), 1 + 1.1f * float(i / 20), 0});
        g->AddComponent<Rigidbody2D>();
        if (i % 2)
            g->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.6f});
        else
            g->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        bodies.push_back(g);
    }
    return bodies;
}

void PhysicsStep200(benchmark::State& state) {
    const bool atRest = state.range(0) != 0;
    Log::SetEchoToStderr(false);
    auto engine = std::make_unique<Engine>();
    std::vector<GameObject*> bodies = BuildPile(*engine);
    std::vector<Vec3> start;
    // Kept in the order of bodies, since the reset below pairs the two by index.
    for (GameObject* g : bodies) start.push_back(g->transform()->position());
    PhysicsWorld& physics = engine->physics();
    // 1000 steps of 0.02 s are 20 simulated seconds for the pile to settle, spent before the timed
    // loop.
    if (atRest)
        for (int i = 0; i < 1000; ++i) physics.Step(0.02f);
    int steps = 0;
    for (auto _ : state) {
        // The first reset comes before step 60 and then every 60 steps, or 1.2 simulated seconds.
        // With atRest set the test stops at its first half and the pile is left alone.
        if (!atRest && ++steps % 60 == 0) {
            // Back up into the air before the pile settles, so every measured step has moving bodies.
            state.PauseTiming();
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                bodies[i]->transform()->SetPosition(start[i]);
                bodies[i]->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
            }
            // Called while the clock is stopped, so the cost of taking in 200 moved transforms
            // stays out of the measured step.
            physics.SyncTransforms();
            state.ResumeTiming();
        }
        physics.Step(0.02f);
    }
    engine.reset();
    Log::SetEchoToStderr(true);
}
BENCHMARK(PhysicsStep200)->ArgName("atRest")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// BuildPile's scene made directly with Box2D: the same shapes, masses and iterations, the area a sensor.
void RawBox2DStep200(benchmark::State& state) {
    const bool atRest = state.range(0) != 0;
    b2World world({0, -9.81f});
    b2BodyDef groundDef;
    groundDef.position = {0, -0.5f};
    b2PolygonShape groundBox;
    // SetAsBox takes half extents, so BuildPile's 40 x 1 ground becomes 20 and 0.5, its 10 x 4
    // area 5 and 2, and its 0.8 x 0.6 boxes 0.4 and 0.3.
    groundBox.SetAsBox(20, 0.5f);
    world.CreateBody(&groundDef)->CreateFixture(&groundBox, 0);
    b2BodyDef areaDef;
    areaDef.position = {0, 2};
    b2PolygonShape areaBox;
    areaBox.SetAsBox(5, 2);
    b2FixtureDef areaFixture;
    areaFixture.shape = &areaBox;
    areaFixture.isSensor = true;
    world.CreateBody(&areaDef)->CreateFixture(&areaFixture);
    std::vector<b2Body*> bodies;
    std::vector<b2Vec2> start;
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {-10 + 1.0f * float(i % 20), 1 + 1.1f * float(i / 20)};
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.4f, 0.3f);
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        b2FixtureDef fixture;
        // The cast gives both branches the common type b2Shape; the two shape pointers don't
        // convert to each other. CreateFixture clones the shape, so these locals may go out of
        // scope.
        fixture.shape = i % 2 ? static_cast<const b2Shape*>(&box) : &circle;
        fixture.density = 1;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
        b2MassData md;  // a mass of 1, as the wrapper's default
        body->GetMassData(&md);
        // Scales the inertia to the new mass, and must come before the mass is overwritten. A box
        // of density 1 has mass 0.48 and inertia 0.04, which becomes about 0.083 at mass 1.
        md.I = md.I / md.mass;
        md.mass = 1;
        body->SetMassData(&md);
        bodies.push_back(body);
        start.push_back(def.position);
    }
    if (atRest)
        for (int i = 0; i < 1000; ++i) world.Step(0.02f, 8, 3);
    int steps = 0;
    for (auto _ : state) {
        if (!atRest && ++steps % 60 == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                bodies[i]->SetTransform(start[i], bodies[i]->GetAngle());
                bodies[i]->SetLinearVelocity({0, 0});
                // Needed because neither SetTransform nor a zero velocity wakes a sleeping body,
                // which would then hang in the air and cost almost nothing to step.
                bodies[i]->SetAwake(true);
            }
            state.ResumeTiming();
        }
        world.Step(0.02f, 8, 3);
    }
}
BENCHMARK(RawBox2DStep200)->ArgName("atRest")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void PointQuery500(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    auto engine = std::make_unique<Engine>();
    // 500 static boxes, 25 by 20, each overlapping its neighbours, some on another depth.
    for (int i = 0; i < 500; ++i) {
        GameObject* g = engine->scene().CreateGameObject("Tile");
        // Tiles 1.5 wide at a spacing of 1 overlap by 0.5, so away from the edges a point lies in
        // one or two tiles along each axis, and so in one, two or four altogether.
        g->transform()->SetPosition({float(i % 25), float(i / 25), float(i % 3)});
        g->AddComponent<BoxCollider2D>()->SetSize({1.5f, 1.5f});
    }
    std::vector<Vec2> points;
    // Made beforehand, so that the loop times little but the query. The multipliers scatter the
    // points over 0 to 24.9 by 0 to 19.9 in the same order on every run: point 7 is (0.9, 17.1).
    for (int i = 0; i < 256; ++i)
        points.push_back({float((i * 37) % 250) / 10.0f, float((i * 53) % 200) / 10.0f});
    std::size_t next = 0, hits = 0;
    for (auto _ : state) {
        auto found = Physics2D::OverlapPointAll(points[next++ % points.size()]);
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    // The mean number of colliders found, which shows whether two runs did the same amount of work
    // per query.
    state.counters["hits_per_query"] = double(hits) / double(state.iterations());
    engine.reset();
    Log::SetEchoToStderr(true);
}
BENCHMARK(PointQuery500)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace lb
