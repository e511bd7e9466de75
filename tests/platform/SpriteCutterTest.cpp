// Sprite cutting: where the line falls, what each side keeps, the picture across the seam, and colliders
// that Box2D takes as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/cut/CutGeometry.h"
#include "platform/cut/SpriteCutter.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace lb {
namespace {

double Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

double PolygonArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += Cross({0, 0}, p[i], p[(i + 1) % p.size()]);
    return 0.5 * std::fabs(a);
}

/// Signed distance of a world point from the world line through a and b, positive above (for the cases
/// here, which are never vertical).
double Above(Vec2 a, Vec2 b, Vec2 p) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double s = (dx * (double(p.y) - a.y) - dy * (double(p.x) - a.x)) / std::hypot(dx, dy);
    return dx >= 0 ? s : -s;
}

std::vector<Vec2> MeshWorldPoints(const MeshRenderer& mr) {
    std::vector<Vec2> out;
    const Mat4 m = mr.transform()->LocalToWorldMatrix();
    for (Vec3 v : mr.vertices) out.push_back(m.MultiplyPoint(v).XY());
    return out;
}

double MeshWorldArea(const GameObject* g) {
    double area = 0;
    for (const MeshRenderer* mr : g->GetComponents<MeshRenderer>()) {
        const std::vector<Vec2> w = MeshWorldPoints(*mr);
        for (std::size_t t = 0; t + 2 < mr->triangles.size(); t += 3)
            area +=
                0.5 * std::fabs(Cross(w[std::size_t(mr->triangles[t])], w[std::size_t(mr->triangles[t + 1])],
                                      w[std::size_t(mr->triangles[t + 2])]));
    }
    return area;
}

class SpriteCutterTest : public test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        std::vector<unsigned char> rgba(8 * 8 * 4, 255);
        picture_ = Sprite::FromPixels(8, 8, rgba);
        picture_->pixelsPerUnit = 4;  // 2 x 2 world units
    }

    /// A 2 x 2 picture with a box collider of its size, on layer 3, tagged "Cutting", under a parent.
    GameObject* Plank(const char* name = "Plank") {
        if (!parent_) parent_ = Object("Level", {0, 0});
        GameObject* g = Object(name, {0, 0}, parent_);
        g->SetTag("Cutting");
        g->SetLayer(3);
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = picture_.get();
        sr->color = Color(1, 0.5f, 0.25f);
        sr->sortingLayerName = "Foreground";
        sr->sortingOrder = 7;
        Box(g, {2, 2});
        return g;
    }

    /// Every shape Box2D holds for the colliders on `g`, after the physics world has stepped.
    std::vector<DebugShape> ShapesOf(const GameObject* g) {
        std::vector<DebugShape> out;
        for (const DebugShape& s : physics().DebugShapes())
            if (s.collider && s.collider->gameObject() == g) out.push_back(s);
        return out;
    }

    /// Box2D's own rules for a polygon it keeps as given: 3 to 8 points, welded points apart, strictly
    /// convex and counter-clockwise.
    static void ExpectBox2DPolygon(const DebugShape& s) {
        const std::vector<Vec2>& p = s.points;
        ASSERT_GE(p.size(), 3u);
        ASSERT_LE(p.size(), std::size_t(kMaxPolygonVertices));
        for (std::size_t i = 0; i < p.size(); ++i) {
            for (std::size_t j = i + 1; j < p.size(); ++j)
                EXPECT_GE((p[i] - p[j]).Length(), 0.99f * kWeldDistance) << "points Box2D would weld";
            EXPECT_GT(Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]), 0) << "not strictly convex";
        }
    }

    double ColliderArea(const GameObject* g) {
        double area = 0;
        for (const DebugShape& s : ShapesOf(g)) {
            if (s.closed) ExpectBox2DPolygon(s);
            area += PolygonArea(s.points);
        }
        return area;
    }

    std::unique_ptr<Sprite> picture_;
    GameObject* parent_ = nullptr;
};

struct LineCase {
    const char* name;
    Vec2 a, b;
    bool splits;
    double areaBelow;  // of the 2 x 2 plank centred on the origin, when it splits
};

TEST_F(SpriteCutterTest, ALineSplitsASquareOnlyWhereBothSidesAreReal) {
    const std::vector<LineCase> cases = {
        {"ThroughTheMiddle", {-3, 0}, {3, 0}, true, 2},
        {"BackwardsThroughTheMiddle", {3, 0.5f}, {-3, 0.5f}, true, 3},
        {"Slanted", {-3, -1}, {3, 1}, true, 2},
        {"CornerToCorner", {-1, -1}, {1, 1}, true, 2},
        {"OffACorner", {0, 1}, {1, 0}, true, 3.5},
        {"VerticalRightSideFalls", {0.5f, -3}, {0.5f, 3}, true, 1},
        {"VerticalDrawnDownwards", {0.5f, 3}, {0.5f, -3}, true, 1},
        {"OneCentimetreOffTheTop", {-3, 0.99f}, {3, 0.99f}, true, 3.98},
        {"TouchesACorner", {0, 2}, {2, 0}, false, 0},
        {"AlongTheTopEdge", {-3, 1}, {3, 1}, false, 0},
        {"AlongTheLeftEdge", {-1, -3}, {-1, 3}, false, 0},
        {"Misses", {-3, 2}, {3, 2.5f}, false, 0},
        {"SliverThinnerThanTheSlop", {-3, -0.997f}, {3, -0.997f}, false, 0},
        {"ZeroLength", {0.2f, 0.1f}, {0.2f, 0.1f}, false, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        GameObject* plank = Plank(c.name);
        const std::size_t siblings = parent_->childCount();
        const std::optional<CutPieces> pieces = CutSprite(*plank, c.a, c.b);
        ASSERT_EQ(pieces.has_value(), c.splits);
        EXPECT_TRUE(log_.Errors().empty());
        if (!c.splits) {
            EXPECT_EQ(parent_->childCount(), siblings);
            EXPECT_NE(plank->GetComponent<SpriteRenderer>(), nullptr) << "left as it was";
            EXPECT_NE(plank->GetComponent<BoxCollider2D>(), nullptr);
            plank->SetActive(false);
            continue;
        }
        GameObject* below = pieces->secondSide;
        ASSERT_EQ(pieces->firstSide, plank);
        ASSERT_NE(below, nullptr);
        EXPECT_EQ(below->parent(), parent_);
        EXPECT_EQ(below->tag(), "Cutting");
        EXPECT_EQ(below->layer(), 3);
        EXPECT_EQ(below->GetComponent<Rigidbody2D>(), nullptr);
        EXPECT_EQ(plank->GetComponent<SpriteRenderer>(), nullptr);
        EXPECT_EQ(plank->GetComponent<BoxCollider2D>(), nullptr);
        for (GameObject* side : {plank, below}) {
            const auto* mr = side->GetComponent<MeshRenderer>();
            ASSERT_NE(mr, nullptr);
            EXPECT_EQ(mr->sprite.Get(), picture_.get());
            EXPECT_EQ(mr->color, Color(1, 0.5f, 0.25f));
            EXPECT_EQ(mr->sortingLayerName, "Foreground");
            EXPECT_EQ(mr->sortingOrder, 7);
            const bool vertical = c.a.x == c.b.x;
            for (Vec2 p : MeshWorldPoints(*mr)) {
                const double s = vertical ? c.a.x - p.x : Above(c.a, c.b, p);
                if (side == plank)
                    EXPECT_GE(s, -1e-5) << "a point of the upper piece lies below the line";
                else
                    EXPECT_LE(s, 1e-5) << "a point of the lower piece lies above the line";
            }
        }
        PhysicsStep();
        EXPECT_NEAR(MeshWorldArea(below), c.areaBelow, 1e-4);
        EXPECT_NEAR(MeshWorldArea(plank) + MeshWorldArea(below), 4, 1e-4);
        EXPECT_NEAR(ColliderArea(below), c.areaBelow, 1e-4);
        EXPECT_NEAR(ColliderArea(plank) + ColliderArea(below), 4, 1e-4);
        plank->SetActive(false);
        below->SetActive(false);
    }
}

TEST_F(SpriteCutterTest, ARotatedScaledOrMirroredObjectIsCutAlongTheWorldLine) {
    struct Pose {
        const char* name;
        float angle;
        Vec3 scale;  // world area of the plank: 4 * |scale.x * scale.y| * 2.25 with its parent's scale
    };
    const Pose poses[] = {{"Rotated", 30, {2, 0.5f, 1}}, {"Mirrored", -110, {-1.5f, 1, 1}}};
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        GameObject* plank = Plank(pose.name);
        plank->transform()->SetLocalPosition({1, 2, 0});
        plank->transform()->SetLocalEulerAngles({0, 0, pose.angle});
        plank->transform()->SetLocalScale(pose.scale);
        parent_->transform()->SetLocalScale({1.5f, 1.5f, 1});
        const double area = 4 * std::fabs(pose.scale.x * pose.scale.y) * 2.25;
        const Vec2 a{-5, 3}, b{5, 3.2f};
        const std::optional<CutPieces> pieces = CutSprite(*plank, a, b);
        ASSERT_TRUE(pieces);
        GameObject* below = pieces->secondSide;
        EXPECT_EQ(below->transform()->position(), plank->transform()->position());
        EXPECT_EQ(below->transform()->lossyScale(), plank->transform()->lossyScale());
        for (GameObject* side : {plank, below})
            for (Vec2 p : MeshWorldPoints(*side->GetComponent<MeshRenderer>()))
                EXPECT_TRUE(side == plank ? Above(a, b, p) >= -1e-4 : Above(a, b, p) <= 1e-4);
        PhysicsStep();
        EXPECT_NEAR(MeshWorldArea(plank) + MeshWorldArea(below), area, 1e-3);
        EXPECT_NEAR(ColliderArea(plank) + ColliderArea(below), area, 1e-3);
        EXPECT_NEAR(ColliderArea(below), MeshWorldArea(below), 1e-3);
        EXPECT_GT(ColliderArea(below), 1);
        EXPECT_GT(ColliderArea(plank), 1);
        EXPECT_TRUE(log_.Errors().empty());
        plank->SetActive(false);
        below->SetActive(false);
    }
}

TEST_F(SpriteCutterTest, LinesGrazingCornersAndEdgesGiveACleanCutOrNone) {
    // Lines through points within a few millimetres of a corner of a rotated hexagon, at every angle: each
    // either leaves the object as it was or gives two pieces whose areas add up, every shape one that
    // Box2D keeps as it is, and never an error.
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * float(random() % 100000) / 100000.0f; };
    const std::vector<Vec2> hexagon = CircleOutline({0, 0}, 1, 6);
    int cuts = 0;
    for (int i = 0; i < 120; ++i) {
        SCOPED_TRACE(i);
        GameObject* g = Plank("Nut");
        g->transform()->SetLocalEulerAngles({0, 0, uniform(0, 360)});
        g->GetComponent<BoxCollider2D>()->SetEnabled(false);
        g->AddComponent<PolygonCollider2D>()->SetPoints(hexagon);
        const Vec2 corner = g->transform()->TransformPoint(Vec3(hexagon[std::size_t(i) % 6])).XY();
        const Vec2 through = corner + Vec2{uniform(-0.004f, 0.004f), uniform(-0.004f, 0.004f)};
        const float angle = uniform(0, 3.14159265f);
        const Vec2 d{std::cos(angle), std::sin(angle)};
        const double before = [&] {
            PhysicsStep();
            return ColliderArea(g);
        }();
        auto pieces = CutSprite(*g, through - d * 3, through + d * 3);
        PhysicsStep();
        const double after = ColliderArea(g) + (pieces ? ColliderArea(pieces->secondSide) : 0);
        EXPECT_NEAR(after, before, 1e-4);
        EXPECT_NEAR(MeshWorldArea(g) + (pieces ? MeshWorldArea(pieces->secondSide) : 0), pieces ? 4 : 0,
                    1e-4);
        cuts += pieces.has_value();
        g->SetActive(false);
        if (pieces) pieces->secondSide->SetActive(false);
    }
    EXPECT_GT(cuts, 30);
    EXPECT_TRUE(log_.Errors().empty()) << log_.Errors().front();
}

TEST_F(SpriteCutterTest, ThePictureRunsOnAcrossTheSeamWithFlipsAndSize) {
    // A 3 x 1 drawn size, mirrored both ways: every vertex of both pieces keeps the texture coordinate the
    // sprite had at that place, so seam points agree on both sides and neither half shifts.
    GameObject* plank = Plank();
    auto* sr = plank->GetComponent<SpriteRenderer>();
    sr->size = {3, 1};
    sr->flipX = true;
    sr->flipY = true;
    auto uvAt = [](Vec3 p) { return Vec2{0.5f - p.x / 3, 0.5f - p.y / 1}; };
    auto first = CutSprite(*plank, {-2, -0.7f}, {2, 0.6f});
    ASSERT_TRUE(first);
    // The seam: each of its points is a vertex of both pieces with the same texture coordinates.
    const auto* top = first->firstSide->GetComponent<MeshRenderer>();
    const auto* bottom = first->secondSide->GetComponent<MeshRenderer>();
    int shared = 0;
    for (std::size_t i = 0; i < bottom->vertices.size(); ++i) {
        if (std::fabs(Above({-2, -0.7f}, {2, 0.6f}, bottom->vertices[i].XY())) > 1e-5) continue;
        bool found = false;
        for (std::size_t j = 0; j < top->vertices.size(); ++j)
            found |= top->vertices[j] == bottom->vertices[i] && top->uv[j] == bottom->uv[i];
        EXPECT_TRUE(found) << "a seam point of the lower piece is missing from the upper one";
        ++shared;
    }
    EXPECT_EQ(shared, 2);
    // Cut the upper piece once more, so the second cut runs through a mesh with a seam already in it.
    auto second = CutSprite(*plank, {0.3f, -2}, {-0.2f, 2});
    ASSERT_TRUE(second);
    int checked = 0;
    for (GameObject* side : {first->firstSide, first->secondSide, second->secondSide}) {
        const auto* mr = side->GetComponent<MeshRenderer>();
        ASSERT_NE(mr, nullptr);
        ASSERT_EQ(mr->uv.size(), mr->vertices.size());
        for (std::size_t i = 0; i < mr->vertices.size(); ++i) {
            const Vec2 want = uvAt(mr->vertices[i]);
            EXPECT_NEAR(mr->uv[i].x, want.x, 1e-5);
            EXPECT_NEAR(mr->uv[i].y, want.y, 1e-5);
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

TEST_F(SpriteCutterTest, SplitMeshSharesEachCrossingPointBetweenTheTrianglesOfAnEdge) {
    // A 4 x 4 grid of quads, cut on a slant: inside each piece every seam point is one vertex, however many
    // triangles meet there, so the seam cannot open.
    CutMesh grid;
    for (int y = 0; y <= 4; ++y)
        for (int x = 0; x <= 4; ++x) {
            grid.vertices.push_back({float(x), float(y), 0});
            grid.uv.push_back({x / 4.0f, y / 4.0f});
        }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const int i = y * 5 + x;
            grid.triangles.insert(grid.triangles.end(), {i, i + 5, i + 6, i, i + 6, i + 1});
        }
    const CutLine line = *LocalCutLine(Mat4::Identity(), {0, 1.3f}, {4, 2.9f});
    const MeshSplit split = SplitMesh(grid, line);
    for (const CutMesh* m : {&split.above, &split.below}) {
        for (std::size_t i = 0; i < m->vertices.size(); ++i)
            for (std::size_t j = i + 1; j < m->vertices.size(); ++j)
                EXPECT_FALSE(m->vertices[i] == m->vertices[j]) << "a point made twice";
        double area = 0;
        for (std::size_t t = 0; t < m->triangles.size(); t += 3)
            area += 0.5 * std::fabs(Cross(m->vertices[std::size_t(m->triangles[t])].XY(),
                                          m->vertices[std::size_t(m->triangles[t + 1])].XY(),
                                          m->vertices[std::size_t(m->triangles[t + 2])].XY()));
        EXPECT_GT(area, 1);
    }
    EXPECT_GT(split.aboveDepth, 1);
    EXPECT_GT(split.belowDepth, 1);
}

TEST_F(SpriteCutterTest, AConcaveColliderCrossedMoreThanTwiceIsRefusedAndNothingChanges) {
    GameObject* u = Plank("Cup");
    u->GetComponent<BoxCollider2D>()->SetEnabled(false);
    auto* poly = u->AddComponent<PolygonCollider2D>();
    const std::vector<Vec2> outline = {{-1, -1},  {1, -1},    {1, 1},     {0.5f, 1},
                                       {0.5f, 0}, {-0.5f, 0}, {-0.5f, 1}, {-1, 1}};
    poly->SetPoints(outline);
    const std::size_t components = u->components().size(), siblings = parent_->childCount();
    EXPECT_FALSE(CutSprite(*u, {-3, 0.5f}, {3, 0.5f}));
    EXPECT_EQ(
        log_.Count("'Level/Cup' is not cut: the line crosses the outline of its PolygonCollider2D 4 times"),
        1);
    EXPECT_EQ(u->components().size(), components);
    EXPECT_EQ(parent_->childCount(), siblings);
    EXPECT_EQ(poly->points(), outline);
    EXPECT_NE(u->GetComponent<SpriteRenderer>(), nullptr);

    // Across the cup's base the line crosses it twice: that cut is fine, and the upper piece keeps the notch.
    log_.Clear();
    auto pieces = CutSprite(*u, {-3, -0.5f}, {3, -0.5f});
    ASSERT_TRUE(pieces);
    EXPECT_TRUE(log_.Errors().empty());
    PhysicsStep();
    EXPECT_NEAR(ColliderArea(u), 3 - 1, 1e-4) << "1.5 of the cup's height above, less the 1 x 1 notch";
}

TEST_F(SpriteCutterTest, PiecesCutAgainAndAgainStayWholeAndValid) {
    GameObject* plank = Plank();
    std::vector<GameObject*> pieces{plank};
    // Three cuts across everything so far: 2, then 4, then at most 8 pieces.
    const Vec2 lines[3][2] = {{{-3, 0.1f}, {3, -0.2f}}, {{0.2f, -3}, {-0.1f, 3}}, {{-3, -2.5f}, {3, 2.9f}}};
    for (const auto& line : lines) {
        std::vector<GameObject*> next;
        for (GameObject* g : pieces) {
            next.push_back(g);
            if (auto cut = CutSprite(*g, line[0], line[1])) next.push_back(cut->secondSide);
        }
        pieces = next;
    }
    EXPECT_GE(pieces.size(), 7u);
    for (GameObject* g : pieces) g->AddComponent<Rigidbody2D>();
    PhysicsStep();
    double mesh = 0, shapes = 0;
    for (GameObject* g : pieces) {
        mesh += MeshWorldArea(g);
        shapes += ColliderArea(g);
        EXPECT_GT(g->GetComponent<Collider2D>()->ShapeCount(), 0) << g->Path();
    }
    EXPECT_NEAR(mesh, 4, 1e-3);
    EXPECT_NEAR(shapes, 4, 1e-3);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SpriteCutterTest, RoundCollidersAreCutAsPolygonsWhenCrossedAndMoveWholeWhenNot) {
    GameObject* g = Plank("Chandelier");
    g->GetComponent<BoxCollider2D>()->SetSize({0.2f, 2});  // the rope
    auto* lamp = g->AddComponent<CircleCollider2D>();
    lamp->SetOffset({0, -0.6f});
    lamp->SetRadius(0.4f);
    auto* hook = g->AddComponent<CapsuleCollider2D>();
    hook->SetOffset({0, 0.7f});
    hook->SetSize({0.3f, 0.5f});
    // Through the hook: the capsule is cut, the lamp falls whole with the lower part of the rope.
    auto pieces = CutSprite(*g, {-3, 0.7f}, {3, 0.72f});
    ASSERT_TRUE(pieces);
    GameObject* below = pieces->secondSide;
    EXPECT_EQ(below->GetComponents<CircleCollider2D>().size(), 1u);
    EXPECT_EQ(g->GetComponent<CircleCollider2D>(), nullptr);
    EXPECT_EQ(g->GetComponent<CapsuleCollider2D>(), nullptr);
    EXPECT_EQ(g->GetComponents<PolygonCollider2D>().size(), 2u) << "the rope's top and the hook's top";
    EXPECT_EQ(below->GetComponents<PolygonCollider2D>().size(), 2u);
    EXPECT_EQ(below->GetComponent<CircleCollider2D>()->offset(), Vec2(0, -0.6f));
    // Now through the lamp: it becomes two polygons of half a circle each.
    auto again = CutSprite(*below, {-3, -0.6f}, {3, -0.6f});
    ASSERT_TRUE(again);
    below->AddComponent<Rigidbody2D>();
    again->secondSide->AddComponent<Rigidbody2D>();
    PhysicsStep();
    // The lower piece: half the lamp (as its 32-sided stand-in) and the last 0.4 of the rope.
    const double halfLamp = 0.5 * PolygonArea(CircleOutline({0, 0}, 0.4f, 32));
    EXPECT_NEAR(ColliderArea(again->secondSide), halfLamp + 0.2 * 0.4, 1e-4);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SpriteCutterTest, AColliderTheLineOnlyGrazesGoesWholeToItsSide) {
    // The picture reaches 6 mm above the line, its collider only 3 mm: the picture is cut, the collider
    // would leave a sliver thinner than Box2D's slop, so it falls whole with the lower piece.
    GameObject* g = Plank("Shelf");
    auto* box = g->GetComponent<BoxCollider2D>();
    box->SetSize({2, 1.997f});
    box->SetOffset({0, -0.0015f});
    auto* edge = g->AddComponent<EdgeCollider2D>();  // a V whose arms rise through the line
    edge->SetPoints({{-0.8f, 1}, {0, -0.8f}, {0.8f, 1}});
    auto pieces = CutSprite(*g, {-3, 0.994f}, {3, 0.994f});
    ASSERT_TRUE(pieces);
    GameObject* below = pieces->secondSide;
    EXPECT_EQ(g->GetComponent<BoxCollider2D>(), nullptr);
    ASSERT_EQ(below->GetComponents<BoxCollider2D>().size(), 1u) << "moved whole, still a box";
    EXPECT_EQ(below->GetComponent<BoxCollider2D>()->size(), Vec2(2, 1.997f));
    EXPECT_NEAR(MeshWorldArea(g), 2 * 0.006, 1e-4);
    // The V's two arm tips stay above; its bottom falls.
    const auto tips = g->GetComponents<EdgeCollider2D>();
    ASSERT_EQ(tips.size(), 2u);
    for (const EdgeCollider2D* tip : tips) {
        ASSERT_EQ(tip->points().size(), 2u);
        EXPECT_NEAR(tip->points()[0].y + tip->points()[1].y, 1 + 0.994f, 1e-5);
    }
    const auto bottom = below->GetComponents<EdgeCollider2D>();
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_EQ(bottom[0]->points().size(), 3u);
    PhysicsStep();
    EXPECT_NEAR(ColliderArea(below), 2 * 1.997, 1e-4);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SpriteCutterTest, TheLowerPieceFallsAndTheUpperStaysOnItsBody) {
    GameObject* rope = Plank("Rope");
    rope->transform()->SetLocalPosition({0, 3, 0});
    auto* body = Body(rope, RigidbodyType2D::Static);
    auto pieces = CutSprite(*rope, {-3, 3.2f}, {3, 3.3f});
    ASSERT_TRUE(pieces);
    for (Collider2D* c : rope->GetComponents<Collider2D>()) EXPECT_EQ(c->attachedRigidbody(), body);
    GameObject* below = pieces->secondSide;
    auto* fall = Body(below);
    PhysicsStep(25);
    EXPECT_LT(below->transform()->position().y, 2);
    EXPECT_EQ(rope->transform()->position().y, 3);
    EXPECT_GT(fall->velocity().Length(), 1);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SpriteCutterTest, AJointGoesWithTheSideItsPivotIsOn) {
    // A rope hung from the world at its top, a bell hung from the rope's bottom end (the joint on the rope)
    // and a lamp hung from the rope's middle-low point (the joint on the lamp, holding the rope).
    GameObject* rope = Plank("Rope");
    rope->transform()->SetLocalPosition({0, 2, 0});
    Body(rope);
    auto* top = rope->AddComponent<HingeJoint2D>();
    top->SetAnchor({0, 1});
    GameObject* bell = Object("Bell", {0, 0.8f});
    Body(bell);
    Box(bell, {0.3f, 0.3f});
    auto* bellJoint = rope->AddComponent<HingeJoint2D>();
    bellJoint->SetAnchor({0, -1});
    bellJoint->SetConnectedBody(bell->GetComponent<Rigidbody2D>());
    GameObject* lamp = Object("Lamp", {1, 1.5f});
    Body(lamp);
    Box(lamp, {0.2f, 0.2f});
    auto* lampJoint = lamp->AddComponent<HingeJoint2D>();
    lampJoint->SetAnchor({-1, 0});
    lampJoint->SetConnectedBody(rope->GetComponent<Rigidbody2D>());
    ASSERT_TRUE(top->IsConnected() && bellJoint->IsConnected() && lampJoint->IsConnected());

    auto pieces = CutSprite(*rope, {-3, 2.1f}, {3, 2.1f});
    ASSERT_TRUE(pieces);
    GameObject* below = pieces->secondSide;
    EXPECT_EQ(rope->GetComponents<HingeJoint2D>().size(), 1u);
    EXPECT_TRUE(top->IsConnected()) << "its pivot is above the line";
    auto* moved = below->GetComponent<HingeJoint2D>();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->connectedBody(), bell->GetComponent<Rigidbody2D>());
    EXPECT_FALSE(moved->IsConnected()) << "waits for the new piece's body";
    EXPECT_FALSE(lampJoint->IsConnected());
    auto* falling = Body(below);
    EXPECT_TRUE(moved->IsConnected());
    EXPECT_TRUE(lampJoint->IsConnected());
    EXPECT_EQ(lampJoint->connectedBody(), falling);
    PhysicsStep(20);
    // The upper piece still hangs from its pivot; the bell and lamp fall with the lower piece.
    EXPECT_GT(rope->transform()->position().y, 1.9f);
    EXPECT_LT(below->transform()->position().y, 1.5f);
    EXPECT_NEAR((bell->transform()->TransformPoint({0, 0.2f, 0}).XY() -
                 below->transform()->TransformPoint({0, -1, 0}).XY())
                    .Length(),
                0, 0.02);
    EXPECT_NEAR((lamp->transform()->TransformPoint({-1, 0, 0}).XY() -
                 below->transform()->TransformPoint({0, -0.5f, 0}).XY())
                    .Length(),
                0, 0.02);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SpriteCutterTest, APolygonWithMoreSidesThanBox2DTakesIsCut) {
    GameObject* wheel = Plank("Wheel");
    wheel->GetComponent<BoxCollider2D>()->SetEnabled(false);
    wheel->AddComponent<PolygonCollider2D>()->SetPoints(CircleOutline({0, 0}, 1, 20));
    auto pieces = CutSprite(*wheel, {-3, 0.3f}, {3, 0.2f});
    ASSERT_TRUE(pieces);
    PhysicsStep();
    const double area = ColliderArea(pieces->firstSide) + ColliderArea(pieces->secondSide);
    EXPECT_NEAR(area, PolygonArea(CircleOutline({0, 0}, 1, 20)), 1e-4);
    EXPECT_GE(ShapesOf(pieces->firstSide).size(), 2u)
        << "the upper part is 11-sided: more than one Box2D polygon";
}

}  // namespace
}  // namespace lb
