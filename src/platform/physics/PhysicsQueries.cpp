// Point, segment and circle queries, in a stable documented order.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsWorldInternal.h"

namespace lb {

using namespace physics_internal;

// ---------------------------------------------------------------------------------------------------------
// Queries.

namespace {
// Point, circle and segment queries convert their input to metres, let Box2D propose fixtures,
// then keep the colliders that pass the filter, one entry per collider however many fixtures it
// has. Since Box2D reports candidates in the order of its own tree, the results are sorted before
// they are returned. Overlaps go by depth and then serial, while segment hits go by distance along
// the segment first. The segment query runs the point query at its start, because a ray cast does
// not report shapes it begins inside.
struct Ranked {
    Collider2D* collider;
    float z;
    std::uint64_t serial;
};
// Serials differ between colliders, so no two entries tie and the unstable std::sort gives one
// fixed order. With (z, serial) pairs (0, 3), (1, 9) and (0, 7), the result is (0, 7), (0, 3), (1,
// 9).
bool NearerFirst(const Ranked& a, const Ranked& b) {
    if (a.z != b.z) return a.z < b.z;
    return a.serial > b.serial;
}
}  // namespace

bool PhysicsWorld::Accepts(const Collider2D* c, const QueryFilter& filter) {
    // The shift brings the layer's bit down to bit 0: mask 0x20 accepts layer 5, as 0x20 >> 5 is
    // 1. The layer must lie within 0 to 31.
    return c->canvas_ == (filter.space == PhysicsSpace::Canvas) &&
           ((filter.layerMask >> c->gameObject()->layer()) & 1u) &&
           (!c->isTrigger_ || filter.includeTriggers);
}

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
        if (!Accepts(c, filter)) continue;
        // The box query only finds candidates; this is the exact test. Box2D's edge shapes contain
        // no point, so edge colliders do not appear here.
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
    // A negative radius becomes 0, which leaves a point-sized circle.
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
        if (!Accepts(c, filter)) continue;
        // Only colliders that passed the overlap test are in the list, so a fixture that misses
        // does not hide a later one that hits.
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
    auto accept = [&](Collider2D* c) { return Accepts(c, filter); };
    // Keeps the nearest hit per collider. Positions and distance are divided by k to return to the
    // query's units: halfway along a 3 m segment in canvas space is 1.5 m, or 150 units.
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
    // These go in at fraction 0, which no later ray hit can undercut. For a zero-length segment
    // they are the only hits, with a zero normal.
    for (Collider2D* c : OverlapPointAll(start, filter)) record(c, p1, back, 0);

    // Box2D asserts on a ray without length.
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
