// Queries: colliders at a point, along a segment and in a circle, in their documented order.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestKit.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace lb {
namespace {

class PhysicsQueryTest : public test::PhysicsTest {
protected:
    // Turns hits into names in the order given, so a wrong order shows up readably in a failed
    // comparison.
    static std::vector<std::string> NamesOf(const std::vector<Collider2D*>& hits) {
        std::vector<std::string> out;
        for (Collider2D* c : hits) out.push_back(c->name());
        return out;
    }
};

using Names = std::vector<std::string>;

TEST_F(PhysicsQueryTest, PointQueryOrdersByDepthThenLatestFirst) {
    GameObject* back = Object("Back", {0, 0});
    Box(back, {4, 4});
    GameObject* front = Object("Front", {0.5f, 0});
    // Front is given z -1 and must come first although three of the colliders below are added
    // after it. The others share z 0 and are ordered by the latest first.
    front->transform()->SetLocalPosition({0.5f, 0, -1});
    Box(front, {2, 2});
    GameObject* later = Object("Later", {-0.5f, 0});
    Box(later, {2, 2});
    GameObject* area = Object("Area", {0, 0});
    Box(area, {1, 1}, true);
    area->SetLayer(5);
    GameObject* edge = Object("Edge", {0, 0});
    // The edge runs straight through the queried point yet appears in no expected list: a line has
    // no inside to contain a point.
    edge->AddComponent<EdgeCollider2D>()->SetPoints({{-2, 0}, {2, 0}});
    GameObject* cart = Object("Cart", {0, 0});
    Body(cart, RigidbodyType2D::Kinematic);
    GameObject* wheel = Object("Wheel", {0, 0.2f}, cart);
    // The collider sits on a child of the object with the body. Results name the collider's own
    // object, so Wheel is expected and Cart is not.
    wheel->AddComponent<CircleCollider2D>()->SetRadius(0.5f);

    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0})),
              (Names{"Front", "Wheel", "Area", "Later", "Back"}));
    QueryFilter solidOnly;
    solidOnly.includeTriggers = false;
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0}, solidOnly)),
              (Names{"Front", "Wheel", "Later", "Back"}));
    QueryFilter layer5;
    // The mask has one bit per layer, so layer 5 is bit 5.
    layer5.layerMask = 1u << 5;
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0}, layer5)), (Names{"Area"}));
    // Only Back, spanning -2 to 2 both ways, holds this point. Front ends at x 1.5 and y 1.
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({1.8f, 1.8f})), (Names{"Back"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({5, 5}).empty());

    // Moved by code: queries see it after the next step, or at once after a sync.
    later->transform()->SetPosition({10, 10, 0});
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 10}).size(), 0u);
    physics().SyncTransforms();
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({10, 10})), (Names{"Later"}));
}

TEST_F(PhysicsQueryTest, LinecastHitsEachColliderOnceInDistanceOrder) {
    Box(Object("Start", {0, 0}), {1, 1});
    Box(Object("Far", {6, 0}), {1, 1});
    // The boxes are added out of distance order, so a result in order of creation would fail.
    // Aside starts at y 2.5, clear of the segment.
    Box(Object("Near", {2, 0}), {1, 1});
    Box(Object("Middle", {4, 0}), {1, 1});
    Box(Object("Aside", {4, 3}), {1, 1});

    const auto hits = Physics2D::LinecastAll({0, 0}, {10, 0});
    std::vector<std::string> names;
    for (const RaycastHit2D& h : hits) names.push_back(h.collider->name());
    EXPECT_EQ(names, (Names{"Start", "Near", "Middle", "Far"}));
    ASSERT_EQ(hits.size(), 4u);
    // The segment begins inside Start, which counts as a hit at once, at fraction 0.
    EXPECT_EQ(hits[0].fraction, 0);
    // Near is 1 wide around x 2, so its face is met at 1.5, with a normal pointing back towards
    // the start.
    EXPECT_NEAR(hits[1].distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hits[1].point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hits[1].normal.x, -1, 1e-4f);
    // Far's face is at 5.5 on a segment 10 long, which gives 0.55.
    EXPECT_NEAR(hits[3].fraction, 0.55f, 1e-3f);
    EXPECT_EQ(Physics2D::LinecastAll({10, 0}, {0, 0}).front().collider->name(), "Far");
}

TEST_F(PhysicsQueryTest, CircleOverlapAndCanvasSpaceQueries) {
    GameObject* a = Object("A", {0, 0});
    Box(a, {1, 1});
    GameObject* b = Object("B", {2, 0});
    b->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    // A ends at x 0.5 and B begins at 1.5, each 0.5 from the centre. Radius 0.6 reaches both and
    // 0.4 neither. B comes first as the later one at equal depth.
    EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({1, 0}, 0.6f)), (Names{"B", "A"}));
    EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({1, 0}, 0.4f)), Names{});
    EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({-1, 0}, 0.6f)), (Names{"A"}));

    GameObject* button = CanvasObject("Button", {500, 300});
    Box(button, {200, 100});
    QueryFilter canvas;
    canvas.space = PhysicsSpace::Canvas;
    // The button spans x 400 to 600 and y 250 to 350, so 590 is inside and 610 just outside.
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({590, 340}, canvas)), (Names{"Button"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({610, 340}, canvas).empty());
    EXPECT_TRUE(Physics2D::OverlapPointAll({5, 3}).empty())
        << "5, 3 metres is where the canvas button sits, but world queries never see it";
    // The world box A covers the origin, but a canvas query must not return it.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}, canvas).empty());

    const auto shapes = physics().DebugShapes();
    const auto it =
        std::find_if(shapes.begin(), shapes.end(), [&](const DebugShape& s) { return s.canvasSpace; });
    ASSERT_NE(it, shapes.end());
    // The bounds start far outside any expected value, so the first point replaces both. Debug
    // points of canvas shapes come in canvas units: 500 plus and minus 100, not 4 to 6 metres.
    float minX = 1e9f, maxX = -1e9f;
    for (Vec2 p : it->points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR(minX, 400, 1e-2f);
    EXPECT_NEAR(maxX, 600, 1e-2f);
    // The button has a collider but no body, so it counts as static.
    EXPECT_EQ(it->kind, DebugShapeKind::Static);
}

}  // namespace
}  // namespace lb
