// Sprite cutting: every part of the object is planned first, so a refused cut changes nothing.
#include "platform/cut/SpriteCutter.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/cut/CutGeometry.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace lb {
namespace {

/// Box2D's linear slop, in metres: no piece of a collider may be thinner.
constexpr double kLinearSlop = 2.0 * kWeldDistance;
/// Sides of the outline that stands in for a crossed circle or capsule.
constexpr int kRoundSegments = 32;

// Where one part ends up: Above leaves it on the cut object, Below moves it whole to the new
// object, Split puts a piece on each.
enum class Fate { Above, Below, Split };

Fate Decide(double aboveDepth, double belowDepth, double slop) {
    if (belowDepth < slop) return Fate::Above;
    if (aboveDepth < slop) return Fate::Below;
    return Fate::Split;
}

// The plan for one renderer. The two meshes are used only when the fate is Split; otherwise the
// source stays or is copied whole.
struct RendererCut {
    Renderer* source;
    Fate fate;
    CutMesh above, below;
};

// The plan for one collider, in local units with the collider's offset already added. As with
// renderers, the shapes matter only for Split.
struct ColliderCut {
    Collider2D* source;
    Fate fate;
    std::vector<std::vector<Vec2>> above, below;  // one outline each, or the runs of an edge collider
};

/// The quad a sprite renderer draws, in its object's local space, with the texture coordinates that put
/// the picture on it as drawn (flips included; v runs up).
CutMesh SpriteQuad(const SpriteRenderer& sr) {
    const Vec2 size = sr.LocalSize();
    const float l = -size.x / 2, r = size.x / 2, b = -size.y / 2, t = size.y / 2;
    // A flip swaps texture coordinates, not corners: with flipX the left edge gets u = 1 and the
    // right edge u = 0, so the cut line still meets the quad where it is drawn.
    const float u0 = sr.flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = sr.flipY ? 1.0f : 0.0f, v1 = 1 - v0;
    // Corners run clockwise from the lower left, with the texture coordinates in the same order;
    // the two triangles share the diagonal from lower left to upper right.
    return {{{l, b, 0}, {l, t, 0}, {r, t, 0}, {r, b, 0}},
            {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}},
            {0, 1, 2, 0, 2, 3}};
}

// The unchecked cast relies on CutSprite planning only sprite and mesh renderers. The mesh is a
// copy, so planning leaves the renderer as it was.
CutMesh MeshOf(const Renderer& r) {
    if (const auto* sr = dynamic_cast<const SpriteRenderer*>(&r)) return SpriteQuad(*sr);
    const auto& mr = static_cast<const MeshRenderer&>(r);
    return {mr.vertices, mr.uv, mr.triangles};
}

/// The closed outline of a box or polygon collider, or the outline standing in for a round one, in its
/// object's local units (offset included). Empty for an edge collider.
std::vector<Vec2> OutlineOf(const Collider2D& c) {
    const Vec2 o = c.offset();
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        const Vec2 h = box->size() * 0.5f;
        return {
            {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    }
    if (const auto* poly = dynamic_cast<const PolygonCollider2D*>(&c)) {
        // A copy, so adding the offset does not move the collider's own points.
        std::vector<Vec2> out = poly->points();
        for (Vec2& p : out) p = p + o;
        return out;
    }
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&c))
        return CircleOutline(o, circle->radius(), kRoundSegments);
    if (const auto* capsule = dynamic_cast<const CapsuleCollider2D*>(&c))
        return CapsuleOutline(o, capsule->size(), capsule->direction(), kRoundSegments);
    return {};
}

/// Whether the physics world would build this outline (local units) without refusing it.
bool Buildable(const std::vector<Vec2>& outline, const Mat4& m, float metresPerUnit) {
    // The decomposition gets metres, so the object's scale counts. One rejected part is enough to
    // make the whole outline unbuildable.
    std::vector<Vec2> metres;
    metres.reserve(outline.size());
    for (Vec2 p : outline) {
        const Vec3 q = m.MultiplyVector({p.x, p.y, 0});
        metres.push_back({q.x * metresPerUnit, q.y * metresPerUnit});
    }
    return DecomposeOutline(metres).rejected.empty();
}

// Creates the new component through the original's own type information, so a call through a base
// such as Renderer or Collider2D still yields the original's kind. The enabled flag is set
// separately from the copied fields.
template <class T>
std::unique_ptr<T> CopyOf(const T& original) {
    std::unique_ptr<T> copy(static_cast<T*>(original.Type()->create().release()));
    original.Type()->CopyFields(copy.get(), &original);
    copy->SetEnabled(original.enabled());
    return copy;
}

// Makes the renderer for one side. A mesh renderer is copied with its fields and then given the
// new mesh. A sprite's size and flips are not copied, because SpriteQuad has already worked them
// into the vertices and texture coordinates.
std::unique_ptr<MeshRenderer> MeshPiece(const Renderer& original, CutMesh mesh) {
    std::unique_ptr<MeshRenderer> piece;
    if (const auto* mr = dynamic_cast<const MeshRenderer*>(&original)) {
        piece = CopyOf(*mr);
    } else {
        const auto& sr = static_cast<const SpriteRenderer&>(original);
        piece = std::make_unique<MeshRenderer>();
        piece->sprite = sr.sprite;
        piece->color = sr.color;
        piece->sortingLayerName = sr.sortingLayerName;
        piece->sortingOrder = sr.sortingOrder;
        piece->SetEnabled(sr.enabled());
    }
    piece->vertices = std::move(mesh.vertices);
    piece->uv = std::move(mesh.uv);
    piece->triangles = std::move(mesh.triangles);
    return piece;
}

/// The pieces of one collider on one side, as colliders not yet on an object.
std::vector<std::unique_ptr<Collider2D>> ColliderPieces(const Collider2D& original,
                                                        const std::vector<std::vector<Vec2>>& shapes) {
    std::vector<std::unique_ptr<Collider2D>> out;
    const Vec2 o = original.offset();
    for (const auto& shape : shapes) {
        std::vector<Vec2> points = shape;
        // The planned points include the offset, and the piece gets the same offset from the
        // original, so it is taken off here. With an offset of 1, a corner planned at x = 3 is
        // stored as 2 and lands at 3 again.
        for (Vec2& p : points) p = p - o;
        // Each run becomes its own edge collider, so a polyline that dips below the line once
        // leaves two pieces above and one below.
        if (const auto* edge = dynamic_cast<const EdgeCollider2D*>(&original)) {
            auto piece = CopyOf(*edge);
            piece->SetPoints(std::move(points));
            out.push_back(std::move(piece));
            continue;
        }
        std::unique_ptr<PolygonCollider2D> piece;
        if (const auto* poly = dynamic_cast<const PolygonCollider2D*>(&original)) {
            piece = CopyOf(*poly);
        } else {
            piece = std::make_unique<PolygonCollider2D>();
            // A box, circle or capsule turns into a polygon here, so only the fields common to all
            // colliders are copied. The offset has to be among them for the subtraction above to
            // cancel out.
            TypeInfo::Of<Collider2D>().CopyFields(piece.get(), &original);
            piece->SetEnabled(original.enabled());
        }
        piece->SetPoints(std::move(points));
        out.push_back(std::move(piece));
    }
    return out;
}

}  // namespace

// Works in two halves. The first splits every renderer and collider in local space and settles
// their fates; each empty return lies there. The second builds the new object off the scene, hands
// out the pieces, sorts the joints, destroys the replaced components and only then attaches the
// new object.
std::optional<CutPieces> CutSprite(GameObject& object, Vec2 lineStart, Vec2 lineEnd) {
    Scene* scene = object.scene();
    if (!scene) {
        Log::Error("'", object.Path(), "' is not cut: it is not in the scene");
        return std::nullopt;
    }
    const Mat4 toWorld = object.transform()->LocalToWorldMatrix();
    const std::optional<CutLine> line = LocalCutLine(toWorld, lineStart, lineEnd);
    if (!line) return std::nullopt;
    const float metresPerUnit = object.transform()->IsRect() ? 1.0f / kCanvasUnitsPerMetre : 1.0f;
    // The split depths are in world units, so the slop is converted to match: at 0.01 metres per
    // unit, 0.005 metres become 0.5 units.
    const double slop = kLinearSlop / metresPerUnit;
    // A little over the weld distance, so that no seam point is welded to a corner on one side only.
    const SeamSnap snap{Vec2{toWorld.m[0][0], toWorld.m[0][1]} * metresPerUnit,
                        Vec2{toWorld.m[1][0], toWorld.m[1][1]} * metresPerUnit, 1.2 * kWeldDistance};

    std::vector<RendererCut> renderers;
    std::vector<ColliderCut> colliders;
    bool anyAbove = false, anyBelow = false;
    // Split differs from both other fates, so it sets both flags.
    auto note = [&](Fate f) {
        anyAbove |= f != Fate::Below;
        anyBelow |= f != Fate::Above;
    };
    for (const auto& c : object.components()) {
        auto* r = dynamic_cast<Renderer*>(c.get());
        // Other kinds of renderer are not planned and stay on the cut object.
        if (!r || !(dynamic_cast<SpriteRenderer*>(r) || dynamic_cast<MeshRenderer*>(r))) continue;
        MeshSplit split = SplitMesh(MeshOf(*r), *line);
        const Fate fate = Decide(split.aboveDepth, split.belowDepth, slop);
        note(fate);
        renderers.push_back({r, fate, std::move(split.above), std::move(split.below)});
    }
    for (const auto& c : object.components()) {
        auto* collider = dynamic_cast<Collider2D*>(c.get());
        if (!collider) continue;
        ColliderCut cut{collider, Fate::Above, {}, {}};
        if (const auto* edge = dynamic_cast<const EdgeCollider2D*>(collider)) {
            std::vector<Vec2> points = edge->points();
            for (Vec2& p : points) p = p + edge->offset();
            // No limit on crossings is needed here, unlike for outlines, since each run can stand
            // as a collider of its own.
            PolylineSplit split = SplitPolyline(points, *line);
            cut.fate = Decide(split.aboveDepth, split.belowDepth, slop);
            cut.above = std::move(split.above);
            cut.below = std::move(split.below);
        } else {
            const std::vector<Vec2> outline = OutlineOf(*collider);
            OutlineSplit split = SplitOutline(outline, *line, snap);
            cut.fate = Decide(split.aboveDepth, split.belowDepth, slop);
            // Tested only for a real split: a concave outline that lies on one side moves or stays
            // whole. A U cut across both arms has 4 crossings and ends the cut.
            if (cut.fate == Fate::Split && split.crossings > 2) {
                Log::Error("'", object.Path(), "' is not cut: the line crosses the outline of its ",
                           collider->Type()->name, " ", split.crossings,
                           " times (a concave outline; only convex ones can be cut)");
                return std::nullopt;
            }
            // If either half cannot be built, the collider goes whole to the side it reaches
            // farther into. Depths of 0.4 above and 0.1 below give Above, and so does a tie.
            if (cut.fate == Fate::Split && !(Buildable(split.above, toWorld, metresPerUnit) &&
                                             Buildable(split.below, toWorld, metresPerUnit)))
                cut.fate = split.aboveDepth >= split.belowDepth ? Fate::Above : Fate::Below;
            cut.above.push_back(std::move(split.above));
            cut.below.push_back(std::move(split.below));
        }
        // Noted only after the fallback above, so the flags count where the collider really goes.
        note(cut.fate);
        colliders.push_back(std::move(cut));
    }
    // Both sides need at least one part. No part has to be split: a sprite wholly above and a
    // collider wholly below still make two objects.
    if (!anyAbove || !anyBelow) return std::nullopt;

    auto piece = std::make_unique<GameObject>(object.name());
    piece->SetTag(object.tag());
    piece->SetLayer(object.layer());
    piece->SetActive(object.activeSelf());
    // The local pose is copied as it is; it gives the same world pose because the new object goes
    // under the same parent.
    piece->ReplaceTransform(CopyOf(*object.transform()));

    // Replaced components are only collected here, because the copies and pieces below are still
    // made from them.
    std::vector<Component*> doomed;
    for (RendererCut& cut : renderers) {
        if (cut.fate == Fate::Above) continue;
        if (cut.fate == Fate::Below) {
            piece->AddComponent(std::unique_ptr<Component>(CopyOf(*cut.source)));
            doomed.push_back(cut.source);
            continue;
        }
        piece->AddComponent(MeshPiece(*cut.source, std::move(cut.below)));
        // A mesh renderer stays in place and takes the upper mesh, so pointers to it remain valid.
        // A sprite renderer cannot hold a mesh and is replaced on both sides.
        if (auto* mr = dynamic_cast<MeshRenderer*>(cut.source)) {
            mr->vertices = std::move(cut.above.vertices);
            mr->uv = std::move(cut.above.uv);
            mr->triangles = std::move(cut.above.triangles);
        } else {
            object.AddComponent(MeshPiece(*cut.source, std::move(cut.above)));
            doomed.push_back(cut.source);
        }
    }
    for (ColliderCut& cut : colliders) {
        if (cut.fate == Fate::Above) continue;
        // Reached for Below and Split alike: even a split polygon collider is replaced on its own
        // object by a new piece.
        doomed.push_back(cut.source);
        if (cut.fate == Fate::Below) {
            piece->AddComponent(std::unique_ptr<Component>(CopyOf(*cut.source)));
            continue;
        }
        for (auto& c : ColliderPieces(*cut.source, cut.below)) piece->AddComponent(std::move(c));
        for (auto& c : ColliderPieces(*cut.source, cut.above)) object.AddComponent(std::move(c));
    }
    // A joint goes with the side its pivot is on. One that moves waits for the body the caller gives the new
    // object, holding on at the pivot it had.
    for (HingeJoint2D* joint : object.GetComponents<HingeJoint2D>()) {
        // The anchor is in the object's local space, like the line. A pivot exactly on the line
        // stays with the first side.
        if (line->Side(joint->anchor()) >= 0) continue;
        auto copy = CopyOf(*joint);
        if (joint->IsConnected()) copy->SetAutoConfigureConnectedAnchor(false);
        piece->AddComponent(std::move(copy));
        doomed.push_back(joint);
    }
    // Joints elsewhere are gathered while they still hold the object's body, and reconnected once
    // the new object exists.
    std::vector<HingeJoint2D*> heldBelow;
    if (PhysicsWorld* world = PhysicsWorld::Current())
        for (HingeJoint2D* joint : world->JointsConnectedTo(object.GetComponent<Rigidbody2D>()))
            if (joint->IsConnected() && line->Side(joint->connectedAnchor()) < 0) heldBelow.push_back(joint);
    // The last read of the sources is behind us. Destroying them before the new object is attached
    // keeps a moved part from being in the scene twice.
    for (Component* c : doomed) scene->DestroyImmediate(c);

    GameObject* parent = object.parent();
    GameObject* second = parent ? parent->AddChild(std::move(piece)) : scene->AddRoot(std::move(piece));
    for (HingeJoint2D* joint : heldBelow) {
        // Switched off before reconnecting, so the joint keeps its connected anchor. Both objects
        // share one pose, so the same local point is the same place in the world.
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->ConnectToBodyOf(second);
    }
    return CutPieces{&object, second};
}

}  // namespace lb
