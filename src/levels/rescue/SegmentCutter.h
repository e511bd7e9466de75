// SegmentCutter: cuts every cuttable sprite a swipe crosses and lets the cut-off pieces fall.
#pragma once

#include "platform/math/Vector.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace lb {

struct RaycastHit2D;

class SegmentCutter : public Component {
public:
    LB_OBJECT(SegmentCutter, Component)
    static void Reflect(FieldsOf<SegmentCutter>& f);

    /// Every cut-off piece moves under it.
    Ref<GameObject> tfParent;
    /// The physics layers whose shapes can be cut, one bit per layer; all of them by default.
    int layerMask = -1;

    /// Cuts each object with a sprite or mesh whose shape the segment crosses, in the order the segment
    /// meets them, along the infinite line through `start` and `end`. The part below the line becomes a
    /// new object under tfParent with a dynamic body moving as the cut object's did; the part above stays,
    /// its body static.
    void CutAlong(Vec2 start, Vec2 end);

private:
    static bool IsCuttable(const RaycastHit2D& hit);
};

}  // namespace lb
