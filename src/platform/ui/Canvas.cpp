// Canvas scaling.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace lb {
namespace {
// Turns the screen's size into a scale, and that scale into a canvas rectangle and a two-way
// mapping of points. The scale and size come from the outermost canvas's settings, so nested
// canvases share them. FitScreen writes the size into a root canvas's RectTransform, while the
// point mappings apply the same scale about the screen's centre. Canvases add themselves to this
// list when enabled and leave it when disabled, and RootsInDrawOrder filters and sorts it. The
// list doesn't own its pointers.
std::vector<Canvas*> canvases;
}

void Canvas::Reflect(FieldsOf<Canvas>& f) {
    f.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("pillarbox", &Canvas::pillarbox)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("worldCamera", &Canvas::worldCamera);
}

bool Canvas::IsWiderThan(Vec2 screen, Vec2 reference) {
    // Compares the two width-to-height ratios by cross-multiplying, which avoids a division; equal
    // shapes give false.
    return screen.x * reference.y > screen.y * reference.x;
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match, bool pillarbox) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // The height alone sets the scale here and match is ignored. A 1920x1080 screen with a
    // 1080x1920 reference gives 1080 / 1920 = 0.5625.
    if (pillarbox && IsWiderThan(screen, reference)) return screen.y / reference.y;
    // Blending logarithms makes doubling and halving cancel out: ratios of 2 and 0.5 at match 0.5
    // give logs 1 and -1, so a scale of 1, where a plain average would give 1.25.
    const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    return std::pow(2.0f, Lerp(lw, lh, std::clamp(match, 0.0f, 1.0f)));
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    return ScaleFor(Engine::Current().screenSize(), root->referenceResolution, root->matchWidthOrHeight,
                    root->pillarbox);
}

Vec2 Canvas::size() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    const Vec2 screen = Engine::Current().screenSize();
    const float s = scaleFactor();
    // Must use the same test as ScaleFor, or the width and the scale would disagree. At scale
    // 0.5625 a 1920x1080 screen gives 1080 by 1920 units, not 3413 by 1920.
    if (root->pillarbox && IsWiderThan(screen, root->referenceResolution))
        return {root->referenceResolution.x, screen.y / s};
    return {screen.x / s, screen.y / s};
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Vec2 Canvas::CanvasToScreen(Vec2 c) const {
    const Vec2 screen = Engine::Current().screenSize();
    const float s = scaleFactor();
    return {screen.x / 2 + c.x * s, screen.y / 2 + c.y * s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    const Vec2 screen = Engine::Current().screenSize();
    const float s = scaleFactor();
    return {(p.x - screen.x / 2) / s, (p.y - screen.y / 2) / s};
}

void Canvas::FitScreen() {
    RectTransform* rt = rectTransform();
    // A nested canvas keeps the rectangle its own anchors give it.
    if (!rt || !isRootCanvas()) return;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetLocalScale(Vec3::One());
    rt->SetLocalEulerAngles({});
    // With both anchors on one point, the size delta is the whole size.
    rt->SetSizeDelta(size());
    rt->SetAnchoredPosition({0, 0});
}

void Canvas::OnEnable() {
    canvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(canvases, this);
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases)
        if (c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace lb
