// Shapes: concave outlines split into convex pieces, degenerate geometry refused or repaired before Box2D
// sees it, and the collider classes as content.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestKit.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/Asset.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/TemplateIO.h"

namespace lb {
namespace {

float Area(const std::vector<Vec2>& p) {
    // SignedArea2 is twice the area, with a sign that depends on the winding. Halving it and
    // dropping the sign lets clockwise outlines be compared too.
    return 0.5f * std::fabs(SignedArea2(p));
}

std::vector<Vec2> Star(int tips, float outer, float inner) {
    std::vector<Vec2> p;
    for (int i = 0; i < 2 * tips; ++i) {
        const float a = 3.14159265f * float(i) / float(tips);
        // Odd points take the inner radius, which makes the notches. With equal radii the star
        // becomes a regular polygon: Star(10, 1, 1) is a 20-cornered circle.
        const float r = i % 2 ? inner : outer;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

struct OutlineCase {
    // The name also becomes part of the GoogleTest test name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<Vec2> outline;
};

class ConvexDecompositionTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(ConvexDecompositionTest, PiecesAreConvexSmallEnoughAndCoverTheOutlineExactly) {
    const auto& outline = GetParam().outline;
    const Decomposition d = DecomposeOutline(outline);
    // These outlines are sound, so the split must neither refuse them nor note a repair.
    ASSERT_TRUE(d.rejected.empty()) << d.rejected;
    EXPECT_TRUE(d.repaired.empty()) << d.repaired;
    float total = 0;
    for (const Polygon2D& piece : d.pieces) {
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), std::size_t(kMaxPolygonVertices));
        // Feeding a piece through the repair step must return it unchanged, point for point. A
        // difference would mean that the shape in the physics world is not the one the split
        // computed.
        EXPECT_EQ(SafeConvexPolygon(piece), piece) << "Box2D would change this piece";
        EXPECT_GT(SignedArea2(piece), 0) << "counter-clockwise";
        total += Area(piece);
    }
    // Overlapping pieces make the sum too large and gaps make it too small. The U, for example, is
    // 3 x 2 less a 1 x 1 notch, so its pieces must add up to 5.
    EXPECT_NEAR(total, Area(outline), 1e-4f * Area(outline)) << "pieces overlap or leave gaps";
}

std::vector<Vec2> Wave() {
    // A stroke's outline: 30 points along each side of a sine wave 0.3 wide, the second side backwards.
    std::vector<Vec2> left, right;
    for (int i = 0; i < 30; ++i) {
        const float x = 0.2f * float(i);
        const float y = std::sin(x);
        const float slope = std::cos(x);
        const float len = std::sqrt(1 + slope * slope);
        // The unit normal of the curve scaled to 0.15, half the stroke's width: slope 0 gives (0,
        // 0.15), straight up.
        const Vec2 n{-slope / len * 0.15f, 1 / len * 0.15f};
        left.push_back(Vec2{x, y} + n);
        right.push_back(Vec2{x, y} - n);
    }
    std::vector<Vec2> outline(right.begin(), right.end());
    // The left side goes in backwards so that the outline runs out along one side and home along
    // the other. Joined forwards, the two long connecting lines would cross the shape.
    outline.insert(outline.end(), left.rbegin(), left.rend());
    return outline;
}

// ClockwiseL is the one with the opposite winding, which the split has to turn round. Square and
// Circle20 are convex already, while the others have notches or bends.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexDecompositionTest,
    ::testing::Values(OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                      OutlineCase{"ClockwiseL", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}},
                      OutlineCase{"U", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
                      OutlineCase{"Star", Star(7, 1, 0.4f)}, OutlineCase{"Circle20", Star(10, 1, 1)},
                      OutlineCase{"StrokeWave", Wave()}),
    [](const auto& info) { return std::string(info.param.name); });

class PhysicsShapeTest : public test::PhysicsTest {};

TEST_F(PhysicsShapeTest, AConcavePolygonColliderIsHitInItsArmsAndNotInItsNotch) {
    GameObject* u = Object("U", {0, 0});
    auto* poly = u->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // A U is not convex, so a single piece could not represent it without filling the notch.
    EXPECT_GE(poly->ShapeCount(), 2);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({2.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    // This point lies in the notch, between x 1 and 2 above y 1, where a convex hull would wrongly
    // report a hit.
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
    EXPECT_TRUE(log_.Errors().empty());
}

struct Degenerate {
    const char* name;
    std::function<void(GameObject*)> build;
    // A part of the expected log message, so its wording has to follow the text the colliders log.
    const char* reason;
};

TEST_F(PhysicsShapeTest, DegenerateShapesNeverReachBox2D) {
    const std::vector<Degenerate> cases = {
        {"Crumb",
         [](GameObject* g) {
             // Three different points, but 2 mm apart: they are merged as one before being
             // counted.
             g->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {0.002f, 0}, {0, 0.002f}});
         },
         "fewer than three distinct points"},
        {"TwoPoints",
         [](GameObject* g) {
             g->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}});
         },
         "fewer than three distinct points"},
        {"Collinear",
         [](GameObject* g) {
             g->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}, {1.5f, 0}});
         },
         "fewer than three"},
        {"Spike",
         [](GameObject* g) {
             // The outline goes out and back along one line, so it has four points but encloses no
             // area.
             g->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 1}, {2, 2}, {1, 1}});
         },
         "fewer than three"},
        {"FlatBox",
         [](GameObject* g) {
             g->AddComponent<BoxCollider2D>()->SetSize({2, 0});
         },
         "fewer than three"},
        {"NoCircle", [](GameObject* g) { g->AddComponent<CircleCollider2D>()->SetRadius(0); }, "radius"},
        {"ThinCapsule",
         [](GameObject* g) {
             g->AddComponent<CapsuleCollider2D>()->SetSize({0.001f, 1});
         },
         "thinner"},
        {"DotEdge",
         [](GameObject* g) {
             g->AddComponent<EdgeCollider2D>()->SetPoints({{1, 1}, {1.001f, 1}});
         },
         "fewer than two distinct points"},
        {"TapStroke",
         [this](GameObject* g) {
             // The only case with a body, so a refused shape is also tried on a dynamic object.
             Body(g);  // a tap drawn as two equal points: a four-cornered outline of one point
             g->AddComponent<PolygonCollider2D>()->SetPoints({{1, 1}, {1, 1}, {1, 1}, {1, 1}});
         },
         "fewer than three distinct points"},
    };
    for (const Degenerate& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing for each case keeps the count below at exactly one and stops an earlier message
        // from matching the reason.
        log_.Clear();
        GameObject* g = Object(c.name, {0, 0});
        c.build(g);
        Collider2D* collider = g->GetComponent<Collider2D>();
        // The collider component survives without shapes. Game code can still hold it and query
        // it, and it simply hits nothing.
        EXPECT_EQ(collider->ShapeCount(), 0);
        EXPECT_EQ(log_.Count(std::string("on '") + c.name + "': shape refused"), 1);
        EXPECT_TRUE(log_.Has(c.reason)) << (log_.Errors().empty() ? "" : log_.Errors().front());
        // A 2 m box around the object would span -1 to 1 and contain this point, so the check
        // fails if such a box was put in place of the refused shape.
        EXPECT_FALSE(collider->OverlapPoint({0.9f, 0.9f})) << "Box2D's 2 m stand-in box";
    }
    // A canvas outline of points 0.2 canvas units apart is 2 mm across in metres.
    log_.Clear();
    GameObject* speck = CanvasObject("Speck", {300, 300});
    speck->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {0.2f, 0}, {0.2f, 0.2f}, {0, 0.2f}});
    EXPECT_EQ(speck->GetComponent<Collider2D>()->ShapeCount(), 0);
    EXPECT_TRUE(log_.Has("on 'Speck': shape refused"));
    PhysicsStep(3);  // and nothing goes wrong in the steps that follow
}

TEST_F(PhysicsShapeTest, RepairableOutlinesAreRepairedWithANote) {
    GameObject* g = Object("Patchy", {0, 0});
    auto* poly = g->AddComponent<PolygonCollider2D>();
    // A square with a repeated corner, a point 1 mm from a corner and a point in the middle of an edge.
    poly->SetPoints({{0, 0}, {0, 0}, {1, 0}, {1.001f, 0}, {1, 1}, {0.5f, 1}, {0, 1}});
    EXPECT_EQ(poly->ShapeCount(), 1);
    EXPECT_TRUE(log_.Errors().empty());
    // Repairs are logged as information, not as errors, because the collider still works.
    EXPECT_EQ(log_.Count("'Patchy': outline repaired: 2 points merged", LogLevel::Info), 1);
    EXPECT_TRUE(log_.Has("1 collinear points dropped", LogLevel::Info));
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 0.5f}));
}

TEST_F(PhysicsShapeTest, TemplatesNameBodiesAndCollidersByTheirContentFields) {
    const char* text = R"({"objects": [{"name": "Spring", "components": [
        {"class": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5, "bullet": true, "mass": 2},
        {"class": "CapsuleCollider2D", "size": [2, 0.5], "direction": "Horizontal", "offset": [0, 1],
         "isTrigger": true},
        {"class": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]}]})";
    TypeRegistry types;
    // The reader looks up class names in this registry, so it has to be filled before the template
    // is read.
    RegisterEngineTypes(types);
    std::vector<std::string> errors;
    auto prefab = ReadTemplate(text, "spring.json", ContentEnv{&types, nullptr}, errors);
    ASSERT_TRUE(prefab) << (errors.empty() ? "" : errors.front());
    // The prefab is a template held by the test. The checks below run on the instance made from
    // it, so they cover copying the fields as well as reading them.
    GameObject* spring = Instantiate(*prefab->root());
    auto* body = spring->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->gravityScale(), 0.5f);
    EXPECT_TRUE(body->bullet());
    auto* capsule = spring->GetComponent<CapsuleCollider2D>();
    EXPECT_EQ(capsule->direction(), CapsuleDirection2D::Horizontal);
    EXPECT_TRUE(capsule->isTrigger());
    // A size of 2 x 0.5 lying flat gives end circles of radius 0.25 centred at x -0.75 and 0.75,
    // with a box between them.
    EXPECT_EQ(capsule->ShapeCount(), 3) << "two end circles and a box";
    // The offset lifts the capsule to y 0.75 to 1.25. This point is 0.15 from the centre of the
    // right end circle, while y 1.3 in the next check is just above the top.
    EXPECT_TRUE(capsule->OverlapPoint({0.9f, 1}));
    EXPECT_FALSE(capsule->OverlapPoint({0, 1.3f}));
    EXPECT_EQ(spring->GetComponent<PolygonCollider2D>()->points().size(), 3u);

    std::vector<std::string> bad;
    ReadTemplate(
        R"({"objects": [{"name": "X", "components": [{"class": "Rigidbody2D", "bodyType": "Floaty"}]}]})",
        "x.json", ContentEnv{&types, nullptr}, bad);
    // An unknown enum name gives a single error, and it lists the names that are allowed so that a
    // content author can correct the file.
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_NE(bad[0].find("Dynamic, Kinematic, Static"), std::string::npos) << bad[0];
}

}  // namespace
}  // namespace lb
