// LinePhysic: one drawn line: its points, its stroke, and the outline collider and body it becomes.
#pragma once

#include <vector>

#include "levels/rescue/DynamicObject.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class LineRenderer;
class PolygonCollider2D;
class Rigidbody2D;

/// The template sits at the world origin without rotation or scale: its points are world coordinates used
/// as the stroke's and the collider's own.
class LinePhysic : public Component, public DynamicObject {
public:
    LB_OBJECT(LinePhysic, Component)
    static void Reflect(FieldsOf<LinePhysic>& f);

    static constexpr int kReservedPoints = 100;

    LinePhysic() { pointList.reserve(kReservedPoints); }

    /// The stroke (drawn in the object's own space), the outline collider and the body.
    Ref<LineRenderer> line;
    Ref<PolygonCollider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    std::vector<Vec2> pointList;
    /// The step, in points, between the samples the outline uses; at least 1.
    int smooth = 10;
    /// Points added since the stroke began.
    int pointCout = 0;
    /// A stroke with this many points or more is discarded.
    int maxPoint = 300;
    /// Set once the stroke has been accepted as a line.
    bool IsDraw = false;

    /// Shows the line object and holds it still, without an outline, while it is drawn.
    void OnInit();
    void AddPoint(Vec2 point);
    /// The finger lifted: a stroke of 2 to maxPoint - 1 points whose outline has an area becomes a body
    /// that falls; any other is discarded (emptied, invisible).
    void OnRelease();
    /// The unit vector at `degrees` from the x axis.
    static Vec2 Vector2FromAngle(float degrees);
    /// A drawn line has nothing to start.
    void Active() override {}

private:
    /// Gives the collider a closed outline one stroke width wide along every smooth-th point of the stroke
    /// and its last two; true when the physics took it (it has an area).
    bool ApplyCollider();
    void Discard();
};

}  // namespace lb
