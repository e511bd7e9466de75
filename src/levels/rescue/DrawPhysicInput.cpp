// Drawing input.
#include "levels/rescue/DrawPhysicInput.h"

#include "core/LevelItem.h"
#include "levels/rescue/DrawPhysicLine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

// Passes the finger's world position on to the DrawPhysicLine, which decides whether the stroke
// becomes a line. No stroke state is kept here: a drag after a refused press is still passed on,
// and adds nothing because no line is being drawn.
void DrawPhysicInput::Reflect(FieldsOf<DrawPhysicInput>& f) {
    f.Field("draw", &DrawPhysicInput::draw);
}

void DrawPhysicInput::OnSelect() {
    if (Input::IsFirstFingerOverWidget()) return;
    const Vec2 pos = ReadTouchWorld();
    if (draw) draw->OnSelect(pos);
}

void DrawPhysicInput::OnDrag() {
    const Vec2 pos = ReadTouchWorld();
    if (draw) draw->OnDrag(pos);
}

void DrawPhysicInput::OnRelease() {
    if (!draw) return;
    draw->OnRelease();
    if (draw->isDraw && LevelItem) LevelItem->StartLevel();
}

bool DrawPhysicInputAntiDrag::IsRefused(Vec2 pos) {
    for (const Collider2D* hit : Physics2D::OverlapPointAll(pos)) {
        const GameObject* g = hit->gameObject();
        if (g->CompareTag(antiDragTag) || g->CompareTag(groundTag)) return true;
    }
    return false;
}

void DrawPhysicInputAntiDrag::OnSelect() {
    if (Input::IsFirstFingerOverWidget()) return;
    const Vec2 pos = ReadTouchWorld();
    if (IsRefused(pos)) return;
    if (draw) draw->OnSelect(pos);
}

void DrawPhysicInputAntiDrag::OnDrag() {
    const Vec2 pos = ReadTouchWorld();
    if (!draw) return;
    if (IsRefused(pos)) {
        // This ends the stroke early and stores its result in isDraw. Later drags add nothing
        // until a new press, and when the finger lifts, the inherited OnRelease finds that result
        // and starts the level if the line was accepted.
        draw->OnRelease();
        return;
    }
    draw->OnDrag(pos);
}

}  // namespace lb
