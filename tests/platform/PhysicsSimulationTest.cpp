// The simulation: bodies follow their transforms both ways, colliders find their bodies, thin drawn strokes
// stop fast hazards, and a scene run twice ends bit for bit in the same place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PhysicsTestKit.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/Instantiate.h"

namespace lb {
namespace {

class PhysicsSimulationTest : public test::PhysicsTest {
protected:
    /// The outline a drawn stroke of this width gets: along one side of the polyline and back along the
    /// other, the way the line-drawing levels build it.
    static std::vector<Vec2> StrokeOutline(const std::vector<Vec2>& p, float width) {
        const float h = width / 2;
        std::vector<Vec2> left, right;
        Vec2 n;
        for (std::size_t k = 0; k + 1 < p.size(); ++k) {
            const Vec2 d = p[k] - p[k + 1];
            const float len = d.Length();
            n = len > 0 ? Vec2{d.y / len, -d.x / len} : Vec2{};
            left.push_back(p[k] - n * h);
            right.push_back(p[k] + n * h);
        }
        left.push_back(p.back() - n * h);
        right.push_back(p.back() + n * h);
        std::vector<Vec2> outline(left.rbegin(), left.rend());
        outline.insert(outline.end(), right.begin(), right.end());
        return outline;
    }
    /// A dynamic stroke 0.3 wide along a gentle wave from x = -2 to 2 at height y, resting on two pillars.
    GameObject* StrokeOnPillars(float y, bool bullet) {
        for (float x : {-1.8f, 1.8f}) {
            GameObject* pillar = Object("Pillar", {x, y - 1.15f});
            Box(pillar, {0.4f, 2});
        }
        std::vector<Vec2> path;
        for (int i = 0; i <= 40; ++i) {
            const float x = -2 + 0.1f * float(i);
            path.push_back({x, y + 0.05f * std::sin(3 * x)});
        }
        GameObject* line = Object("Line", {0, 0});
        Rigidbody2D* body = Body(line);
        body->SetBullet(bullet);
        line->AddComponent<PolygonCollider2D>()->SetPoints(StrokeOutline(path, 0.3f));
        return line;
    }
};

TEST_F(PhysicsSimulationTest, BodiesWriteTheirPoseBackAndFollowTransformsMovedByCode) {
    GameObject* crate = Object("Crate", {0, 10});
    Body(crate);
    Box(crate, {1, 1});
    PhysicsStep(25);  // half a second of free fall
    EXPECT_NEAR(crate->transform()->position().y, 10 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(crate->GetComponent<Rigidbody2D>()->velocity().y, -9.81f * 0.5f, 0.05f);

    crate->transform()->SetPosition({3, 20, 0});
    PhysicsStep();
    EXPECT_NEAR(crate->transform()->position().x, 3, 1e-4f);
    EXPECT_GT(crate->transform()->position().y, 19.8f);

    // A child collider moves and turns with its parent's body (balanced, so it turns about its origin).
    GameObject* cart = Object("Cart", {0, 0});
    Box(Object("Counterweight", {-2, 0}, cart), {0.5f, 0.5f});
    Body(cart)->SetGravityScale(0);
    cart->GetComponent<Rigidbody2D>()->SetAngularDrag(0);
    GameObject* bumper = Object("Bumper", {2, 0}, cart);
    Box(bumper, {0.5f, 0.5f});
    cart->GetComponent<Rigidbody2D>()->SetAngularVelocity(90);
    PhysicsStep(50);  // 90 degrees a second for one second
    EXPECT_NEAR(cart->transform()->eulerAngles().z, 90, 1);
    EXPECT_NEAR(bumper->transform()->position().x, 0, 0.05f);
    EXPECT_NEAR(bumper->transform()->position().y, 2, 0.05f);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 2}).size(), 1u);
}

TEST_F(PhysicsSimulationTest, CollidersMoveToABodyAddedLaterAndFollowReparenting) {
    // A cut-off piece: a static collider gets its own body afterwards and falls with the given velocity.
    GameObject* piece = Object("Piece", {0, 5});
    Box(piece, {1, 0.2f});
    PhysicsStep(5);
    EXPECT_EQ(piece->transform()->position().y, 5);
    Rigidbody2D* body = Body(piece);
    body->SetVelocity({1, 0});
    PhysicsStep(10);
    EXPECT_LT(piece->transform()->position().y, 4.9f);
    EXPECT_GT(piece->transform()->position().x, 0.15f);
    EXPECT_EQ(piece->GetComponent<Collider2D>()->attachedRigidbody(), body);

    // Moved under a kinematic platform, a static collider rides with it; moved out again, it stays.
    GameObject* platform = Object("Platform", {10, 0});
    Body(platform, RigidbodyType2D::Kinematic)->SetVelocity({0, 1});
    GameObject* sign = Object("Sign", {12, 0});
    Collider2D* signBox = Box(sign, {0.5f, 0.5f});
    sign->SetParent(platform);
    PhysicsStep(50);
    EXPECT_EQ(signBox->attachedRigidbody(), platform->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(sign->transform()->position().y, 1, 0.05f);
    EXPECT_EQ(Physics2D::OverlapPointAll({12, 1}).size(), 1u);
    sign->SetParent(nullptr);
    PhysicsStep(10);
    EXPECT_EQ(signBox->attachedRigidbody(), nullptr);
    EXPECT_NEAR(sign->transform()->position().y, 1, 0.05f);
    EXPECT_EQ(Physics2D::OverlapPointAll({12, 1}).size(), 1u);
}

TEST_F(PhysicsSimulationTest, ARockDroppedFromFifteenUnitsStopsOnAThinStroke) {
    GameObject* line = StrokeOnPillars(2, true);
    PhysicsStep(20);
    GameObject* rock = Object("Rock", {0, 2 + 15});
    Body(rock);
    rock->AddComponent<CircleCollider2D>()->SetRadius(0.15f);
    rock->AddComponent<test::ReportLog>();
    float lowest = 1e9f;
    for (int i = 0; i < 150; ++i) {
        PhysicsStep();
        lowest = std::min(lowest, rock->transform()->position().y);
    }
    EXPECT_GE(Count("Rock.CollisionEnter(Line)"), 1);
    EXPECT_GT(lowest, line->transform()->position().y + 2) << "the rock went through the stroke";
}

TEST_F(PhysicsSimulationTest, ABombLaunchedAtAThinStrokeHitsIt) {
    GameObject* line = StrokeOnPillars(2, true);
    PhysicsStep(20);
    GameObject* bomb = Object("Bomb", {-6, 8});
    Rigidbody2D* body = Body(bomb);
    bomb->AddComponent<CircleCollider2D>()->SetRadius(0.15f);
    bomb->AddComponent<test::ReportLog>();
    PhysicsStep();
    // A one-step force that sends it at about 60 units a second towards the middle of the stroke.
    const Vec2 dir = Vec2{6, -6} / Vec2{6, -6}.Length();
    body->AddForce(dir * (60 * body->mass() / 0.02f));
    bool below = false;
    for (int i = 0; i < 100; ++i) {
        PhysicsStep();
        const Vec3 p = bomb->transform()->position();
        below = below || (std::fabs(p.x) < 1.5f && p.y < line->transform()->position().y + 1.8f);
    }
    EXPECT_EQ(Count("Bomb.CollisionEnter(Line)"), 1);
    EXPECT_FALSE(below) << "the bomb went through the stroke";
}

/// Positions and angles of every body, as raw bits.
std::vector<std::uint32_t> Snapshot(const std::vector<GameObject*>& objects) {
    std::vector<std::uint32_t> bits;
    for (GameObject* g : objects) {
        const Vec3 p = g->transform()->position();
        const float values[3] = {p.x, p.y, g->transform()->eulerAngles().z};
        for (float v : values) {
            std::uint32_t b;
            std::memcpy(&b, &v, sizeof b);
            bits.push_back(b);
        }
    }
    return bits;
}

TEST_F(PhysicsSimulationTest, ASceneRunTwiceEndsBitForBitTheSame) {
    auto run = [this] {
        std::vector<GameObject*> bodies;
        GameObject* ground = Object("Ground", {0, 0});
        ground->AddComponent<EdgeCollider2D>()->SetPoints({{-8, 3}, {-6, 0}, {6, 0}, {8, 3}});
        bodies.push_back(StrokeOnPillars(3, true));
        for (int i = 0; i < 40; ++i) {
            GameObject* g = Object("Piece", {-3 + 0.37f * float(i % 16), 5 + 0.8f * float(i / 16)});
            g->transform()->SetLocalEulerAngles({0, 0, 7.0f * float(i)});
            Body(g);
            switch (i % 4) {
                case 0:
                    Box(g, {0.4f, 0.3f});
                    break;
                case 1:
                    g->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
                    break;
                case 2:
                    g->AddComponent<CapsuleCollider2D>()->SetSize({0.2f, 0.5f});
                    break;
                default:
                    g->AddComponent<PolygonCollider2D>()->SetPoints(
                        {{-0.25f, -0.2f}, {0.25f, -0.2f}, {0.25f, 0.2f}, {0, 0}, {-0.25f, 0.2f}});
            }
            bodies.push_back(g);
        }
        PhysicsStep(300);
        return Snapshot(bodies);
    };
    const auto first = run();
    StopEngine();
    StartEngine();
    const auto second = run();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace lb
