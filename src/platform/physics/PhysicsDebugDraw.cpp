// Debug outlines from the simulated shapes.
#include "platform/physics/PhysicsDebugDraw.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace lb {

// Turns the fixtures Box2D holds at this moment into outlines, so what is drawn is the simulated
// shape and not the component's settings. DebugShapes walks the fixtures of each collider, gives
// each a kind, and carries its points through the body's transform into the collider's units.
// DebugColorOf then offers a colour for that kind. A collider with several fixtures yields several
// shapes, and one without fixtures yields none.
DebugShapeColor DebugColorOf(DebugShapeKind kind) {
    switch (kind) {
        case DebugShapeKind::Trigger:
            return {0.2f, 0.8f, 1.0f, 0.9f};
        case DebugShapeKind::Static:
            return {0.5f, 0.9f, 0.5f, 0.9f};
        case DebugShapeKind::Kinematic:
            return {0.5f, 0.5f, 0.9f, 0.9f};
        case DebugShapeKind::Dynamic:
            return {0.9f, 0.7f, 0.7f, 0.9f};
        case DebugShapeKind::Sleeping:
            return {0.6f, 0.6f, 0.6f, 0.9f};
    }
    return {1, 1, 1, 1};
}

std::vector<DebugShape> PhysicsWorld::DebugShapes() const {
    constexpr int kCircleSegments = 24;
    std::vector<DebugShape> out;
    for (const Collider2D* c : colliders_) {
        // Box2D's coordinates are metres, so canvas colliders need scaling back to canvas units.
        const float unitsPerMetre = c->canvas_ ? kCanvasUnitsPerMetre : 1.0f;
        for (const b2Fixture* f : c->fixtures_) {
            const b2Body* body = f->GetBody();
            const b2Transform& xf = body->GetTransform();
            DebugShape shape;
            shape.canvasSpace = c->canvas_;
            shape.collider = c;
            // The order decides: a sensor shows as Trigger whatever its body, and a static body
            // shows as Static whatever its awake state. Only then does sleep hide the difference
            // between kinematic and dynamic.
            if (f->IsSensor())
                shape.kind = DebugShapeKind::Trigger;
            else if (body->GetType() == b2_staticBody)
                shape.kind = DebugShapeKind::Static;
            else if (!body->IsAwake())
                shape.kind = DebugShapeKind::Sleeping;
            else
                shape.kind =
                    body->GetType() == b2_kinematicBody ? DebugShapeKind::Kinematic : DebugShapeKind::Dynamic;
            auto add = [&](b2Vec2 local) {
                const b2Vec2 w = b2Mul(xf, local);
                shape.points.push_back({w.x * unitsPerMetre, w.y * unitsPerMetre});
            };
            switch (f->GetType()) {
                case b2Shape::e_polygon: {
                    const auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
                    for (int i = 0; i < s->m_count; ++i) add(s->m_vertices[i]);
                    break;
                }
                case b2Shape::e_circle: {
                    const auto* s = static_cast<const b2CircleShape*>(f->GetShape());
                    // 24 points, 15 degrees apart, from 0 to 345; `closed` stays true and joins
                    // the last to the first.
                    for (int i = 0; i < kCircleSegments; ++i) {
                        const float a = 2.0f * b2_pi * float(i) / kCircleSegments;
                        add(s->m_p + s->m_radius * b2Vec2(std::cos(a), std::sin(a)));
                    }
                    break;
                }
                case b2Shape::e_edge: {
                    const auto* s = static_cast<const b2EdgeShape*>(f->GetShape());
                    add(s->m_vertex1);
                    add(s->m_vertex2);
                    // An edge fixture is a single segment, so a polyline appears as one open shape
                    // per segment.
                    shape.closed = false;
                    break;
                }
                default:
                    // Moves on to the next fixture, past the push_back, so other shape types leave
                    // no empty outline.
                    continue;
            }
            out.push_back(std::move(shape));
        }
    }
    return out;
}

}  // namespace lb
