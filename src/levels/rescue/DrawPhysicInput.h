// DrawPhysicInput and DrawPhysicInputAntiDrag: the rescue levels' input: a finger that draws one line.
#pragma once

#include "input/InputHandler.h"

namespace lb {

class DrawPhysicLine;

/// Select starts a stroke (not over a widget), drag adds the finger's point, release finishes it and starts
/// the level's play when it became a line.
class DrawPhysicInput : public InputHandler {
public:
    LB_OBJECT(DrawPhysicInput, InputHandler)
    static void Reflect(FieldsOf<DrawPhysicInput>& f);

    Ref<DrawPhysicLine> draw;

    void OnSelect() override;
    void OnDrag() override;
    void OnRelease() override;
};

/// Draws nowhere over an area tagged "AntiDrag" or "Ground": a press there starts nothing, and a stroke
/// dragged into one ends at its last point before it.
class DrawPhysicInputAntiDrag : public DrawPhysicInput {
public:
    LB_OBJECT(DrawPhysicInputAntiDrag, DrawPhysicInput)

    static constexpr const char* antiDragTag = "AntiDrag";
    static constexpr const char* groundTag = "Ground";

    void OnSelect() override;
    void OnDrag() override;

private:
    /// Whether a shape under `pos` carries either tag.
    static bool IsRefused(Vec2 pos);
};

}  // namespace lb
