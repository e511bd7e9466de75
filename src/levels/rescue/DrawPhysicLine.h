// DrawPhysicLine: a level's line factory: one line object per stroke, and the line being drawn.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class LinePhysic;
class Transform;

class DrawPhysicLine : public Component {
public:
    LB_OBJECT(DrawPhysicLine, Component)
    static void Reflect(FieldsOf<DrawPhysicLine>& f);

    /// Where new line objects go.
    Ref<Transform> lineTf;
    /// The template of a line object; it carries a LinePhysic.
    Ref<GameObject> linePhysicPf;
    /// The line being drawn; empty between strokes.
    Ref<LinePhysic> currentLine;
    /// Whether the last finished stroke was accepted; false from the start of a stroke until then.
    bool isDraw = false;

    /// Starts a stroke at `pos` (a new line object when none is being drawn).
    void OnSelect(Vec2 pos);
    void OnDrag(Vec2 pos);
    /// Finishes the stroke being drawn, if any, and tells in isDraw whether it became a line. Finished lines
    /// stay under lineTf, accepted or not.
    void OnRelease();
};

}  // namespace lb
