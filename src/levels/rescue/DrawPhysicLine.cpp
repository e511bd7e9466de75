// The line factory.
#include "levels/rescue/DrawPhysicLine.h"

#include "levels/rescue/LinePhysic.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"

namespace lb {

// Gives each stroke its own LinePhysic, feeds it points and lets it judge itself on release.
void DrawPhysicLine::Reflect(FieldsOf<DrawPhysicLine>& f) {
    f.Field("lineTf", &DrawPhysicLine::lineTf).Field("linePhysicPf", &DrawPhysicLine::linePhysicPf);
}

void DrawPhysicLine::OnSelect(Vec2 pos) {
    if (!currentLine && linePhysicPf) {
        GameObject* made = Instantiate(*linePhysicPf, lineTf ? lineTf->gameObject() : gameObject());
        currentLine = made->GetComponent<LinePhysic>();
        // OnInit zeroes the point count, so it must run before the first AddPoint; otherwise a
        // two-point stroke would count as one and be discarded.
        if (currentLine) currentLine->OnInit();
    }
    if (currentLine) currentLine->AddPoint(pos);
    isDraw = false;
}

void DrawPhysicLine::OnDrag(Vec2 pos) {
    if (currentLine) currentLine->AddPoint(pos);
}

void DrawPhysicLine::OnRelease() {
    LinePhysic* line = currentLine.Get();
    if (!line) return;
    line->OnRelease();
    isDraw = line->IsDraw;
    // Letting go of the line makes the next OnSelect create a new one.
    currentLine = nullptr;
}

}  // namespace lb
