// Backdrops over the whole screen.
#include "platform/ui/FillScreen.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace lb {
namespace {

// Makes rectangles cover the screen by converting the screen's corners into the parent's space and
// storing their distance from the parent's edges as layout offsets. Fit reads the parent's current
// rectangle, so an outer FillScreen has to be fitted before one nested in it; InLayoutOrder gives
// that order by sorting on depth. Enabled components are held in this list, which doesn't own
// them.
std::vector<FillScreen*> fills;

int Depth(const GameObject* g) {
    int depth = 0;
    for (const GameObject* p = g->parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

void FillScreen::Reflect(FieldsOf<FillScreen>&) {}

void FillScreen::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    auto* parent = rt ? dynamic_cast<RectTransform*>(rt->parent()) : nullptr;
    Canvas* canvas = nullptr;
    for (GameObject* g = gameObject(); g && !canvas; g = g->parent()) canvas = g->GetComponent<Canvas>();
    // Without a parent rectangle or a canvas there is nothing to measure against, so the layout
    // stays as it was.
    if (!parent || !canvas) return;
    // The screen in the root canvas's units (origin at its centre), then in the parent's own space.
    const Canvas* root = canvas->rootCanvas();
    const Vec2 screen = Engine::Current().screenSize() / root->scaleFactor();
    const Transform* space = root->transform();
    const Vec2 lo = parent->InverseTransformPoint(space->TransformPoint(Vec3(screen * -0.5f))).XY();
    const Vec2 hi = parent->InverseTransformPoint(space->TransformPoint(Vec3(screen * 0.5f))).XY();
    const Rect inside = parent->rect();
    // For a parent 1080 units wide and centred on a screen 3413 units wide, the x offsets are
    // about -1167 and 1167. The size delta is then 2333, which added to the parent's 1080 covers
    // the screen.
    const Vec2 offsetMin = lo - inside.min(), offsetMax = hi - inside.max();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(offsetMax - offsetMin);
    // The midpoint of the offsets is right only because the pivot and the anchors' middle are both
    // centred.
    rt->SetAnchoredPosition((offsetMin + offsetMax) * 0.5f);
    rt->ApplyLayout();
}

void FillScreen::OnEnable() {
    fills.push_back(this);
}

void FillScreen::OnDisable() {
    std::erase(fills, this);
}

std::vector<FillScreen*> FillScreen::InLayoutOrder() {
    std::vector<FillScreen*> ordered = fills;
    std::stable_sort(ordered.begin(), ordered.end(), [](const FillScreen* a, const FillScreen* b) {
        return Depth(a->gameObject()) < Depth(b->gameObject());
    });
    return ordered;
}

}  // namespace lb
