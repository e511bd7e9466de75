// UI layout pass, raycasts and pointer event routing.
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <set>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FillScreen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"

namespace lb {
namespace {

/// Components of `g` that take the event I.
template <class I>
std::vector<I*> Handlers(GameObject* g) {
    // Send walks this separate list, not the component list, so a handler that adds a component to
    // the object does not disturb the loop that is calling it.
    std::vector<I*> out;
    for (const auto& c : g->components())
        if (auto* h = dynamic_cast<I*>(c.get()); h && c->IsActiveAndEnabled()) out.push_back(h);
    return out;
}

/// The nearest object, from `start` up through its parents, with a handler of I.
template <class I>
GameObject* HandlerObject(GameObject* start) {
    // The search includes `start` itself and passes over objects whose handlers are all inactive
    // or disabled. A null `start`, as from a raycast that hit nothing, skips the loop and gives
    // null.
    for (GameObject* g = start; g; g = g->parent())
        if (!Handlers<I>(g).empty()) return g;
    return nullptr;
}

// Delivers to `g` alone, without climbing to its parents. A null or destroyed target is ignored,
// so callers can pass the result of a Ref without testing it first.
template <class I, class F>
void Send(GameObject* g, F&& call) {
    if (!g || g->IsDestroyed()) return;
    for (I* h : Handlers<I>(g)) call(*h);
}

template <class I, class F>
GameObject* SendUp(GameObject* start, F&& call) {
    GameObject* g = HandlerObject<I>(start);
    Send<I>(g, call);
    return g;
}

// What an object inherits from those above it. Collect takes it by value, so a group or mask
// changes it for its own subtree and not for its siblings.
struct Walk {
    const Canvas* canvas;
    float alpha;
    bool blocks;
    bool clipped;
    Vec2 lo, hi;
};

// Adds an object's own drawables before those of its children, and the children in sibling order.
// The list therefore runs back to front, which RaycastAll relies on when it reads it from the end.
void Collect(GameObject* g, Walk w, std::vector<UiSystem::DrawItem>& out) {
    if (!g->activeInHierarchy()) return;
    // These are references into `w`, not copies: what is written through them reaches the children
    // in the recursive call. They also stay usable in the mask block, where a local array hides
    // the name `w`.
    float& alpha = w.alpha;
    bool& clipped = w.clipped;
    Vec2& lo = w.lo;
    Vec2& hi = w.hi;
    // Groups, and then the mask, are resolved before the loop that adds drawables, so the order of
    // components on the object does not matter. With an inherited alpha of 0.5, a group of 0.5
    // gives 0.25, or 0.5 if it ignores its parents.
    for (const auto& c : g->components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->enabled()) {
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
            w.blocks = (group->ignoreParentGroups ? true : w.blocks) && group->blocksRaycasts;
        }
    }
    if (g->GetComponent<RectMask>()) {
        if (auto* rt = dynamic_cast<RectTransform*>(g->transform())) {
            Vec3 w[4];
            rt->GetWorldCorners(w);
            // The clip area is the upright box around the four corners, so a rotated mask clips to
            // its bounding box and not to its slanted edges.
            Vec2 a = w[0].XY(), b = w[0].XY();
            for (const Vec3& p : w) {
                a = {std::min(a.x, p.x), std::min(a.y, p.y)};
                b = {std::max(b.x, p.x), std::max(b.y, p.y)};
            }
            // Nested masks clip to their overlap: 0..100 outside and 50..150 inside leave 50..100.
            // Masks that do not overlap leave a minimum above the maximum, and no point passes the
            // clip test in RaycastAll.
            if (clipped) {
                a = {std::max(a.x, lo.x), std::max(a.y, lo.y)};
                b = {std::min(b.x, hi.x), std::min(b.y, hi.y)};
            }
            clipped = true;
            lo = a;
            hi = b;
        }
    }
    for (const auto& c : g->components()) {
        // A disabled component is left out on its own; the object's children are still visited
        // below.
        if (!c->enabled()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()))
            out.push_back({graphic, nullptr, w.canvas, alpha, w.blocks, clipped, lo, hi});
        else if (auto* renderer = dynamic_cast<Renderer*>(c.get()))
            out.push_back({nullptr, renderer, w.canvas, alpha, w.blocks, clipped, lo, hi});
    }
    for (std::size_t i = 0; i < g->childCount(); ++i) Collect(g->child(i), w, out);
}
}  // namespace

// The order matters: each root canvas takes its screen size before its rectangles are laid out
// from it, and the backdrops are fitted last, after all canvases.
void UiSystem::UpdateLayout() {
    for (GridLayout* g : GridLayout::all()) g->Arrange();
    for (Canvas* c : Canvas::RootsInDrawOrder()) {
        c->FitScreen();
        if (auto* rt = c->rectTransform()) rt->ApplyLayout();
    }
    for (FillScreen* fill : FillScreen::InLayoutOrder()) fill->Fit();
}

std::vector<UiSystem::DrawItem> UiSystem::DrawList() const {
    std::vector<DrawItem> out;
    // Each root starts opaque, ray-blocking and unclipped; the two empty corners mean nothing
    // until a mask sets `clipped`.
    for (Canvas* c : Canvas::RootsInDrawOrder()) Collect(c->gameObject(), {c, 1, true, false, {}, {}}, out);
    return out;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vec2 screen) const {
    std::vector<Graphic*> hits;
    const auto items = DrawList();
    const Canvas* lastCanvas = nullptr;
    Vec2 p;
    // Reading from the end gives the topmost item first, so the front of `hits` is what Raycast
    // returns.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        // Renderers have no graphic here and are never hit. Alpha is not tested, so a fully
        // transparent graphic can still take the pointer.
        if (!g || !g->raycastTarget || !it->blocksRaycasts) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        // DrawList adds one canvas after another, so the point is converted once per run of items
        // and not once per item.
        if (it->canvas != lastCanvas) {
            lastCanvas = it->canvas;
            p = lastCanvas->ScreenToCanvas(screen);
        }
        if (it->clipped &&
            (p.x < it->clipMin.x || p.y < it->clipMin.y || p.x > it->clipMax.x || p.y > it->clipMax.y))
            continue;
        if (!rt->ContainsWorldPoint(p)) continue;
        hits.push_back(g);
    }
    return hits;
}

GameObject* UiSystem::Raycast(Vec2 screen) const {
    const auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

// Touches are tried first, at their own positions. The mouse is then tested at the current pointer
// position, so it counts even with no button held.
bool UiSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Touch& t : Engine::Current().input().touches())
        if ((pointerId == -2 || t.fingerId == pointerId) && Raycast(t.position)) return true;
    if (pointerId == -2 || pointerId == kMouseFingerId)
        return Raycast(Engine::Current().input().pointer()) != nullptr;
    return false;
}

// Going from C in B in A to D in A sends exit to C and B, then enter to D; A, being shared, gets
// neither. A null target exits the whole old chain.
void UiSystem::Hover(PointerState& p, GameObject* target) {
    GameObject* old = p.hovered.Get();
    if (old == target) return;
    // Exit what it left and enter what it reached, up to the first object both share.
    std::set<GameObject*> newChain;
    for (GameObject* g = target; g; g = g->parent()) newChain.insert(g);
    GameObject* common = nullptr;
    for (GameObject* g = old; g; g = g->parent()) {
        if (newChain.count(g)) {
            common = g;
            break;
        }
        Send<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    }
    p.hovered = target;
    for (GameObject* g = target; g && g != common; g = g->parent())
        Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

// The gesture fields are reset before any handler runs, so handlers do not see values from an
// earlier press. The pressed and the dragged object are looked up separately and may differ, as
// with a button inside a scroll view.
void UiSystem::Press(PointerState& p) {
    PointerEventData& d = p.data;
    GameObject* hit = d.pointerCurrentRaycast.Get();
    d.pressPosition = d.position;
    d.delta = {};
    d.dragging = false;
    d.eligibleForClick = true;
    Hover(p, hit);
    GameObject* press = SendUp<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An element that handles clicks but not presses must still be remembered, or Release would
    // have nothing to click.
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    d.pointerPress = press;
    d.pointerDrag = HandlerObject<IDragHandler>(hit);
}

void UiSystem::Move(PointerState& p) {
    PointerEventData& d = p.data;
    Hover(p, d.pointerCurrentRaycast.Get());
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // A move of (6, 8) from the press point has length 10 and starts the drag. Click eligibility
    // is not given back if the pointer returns.
    if (!d.dragging && (d.position - d.pressPosition).Length() >= kDragThreshold) {
        d.dragging = true;
        d.eligibleForClick = false;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A drag taken by something other than the pressed element releases the press (a scroll view
        // dragged from one of its buttons).
        if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.pointerPress = nullptr;
        }
    }
    // This also runs in the call that began the drag, so the delta that crossed the threshold is
    // not lost. The target is read again from `d`, which the handlers above could change.
    if (d.dragging && (d.delta.x != 0 || d.delta.y != 0))
        Send<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

// Up comes before click, and drop before end drag, so a drop handler still sees the drag in
// progress.
void UiSystem::Release(PointerState& p) {
    PointerEventData& d = p.data;
    GameObject* hit = d.pointerCurrentRaycast.Get();
    if (GameObject* press = d.pointerPress.Get()) {
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // The handler's object is compared, not the graphic hit, so pressing a button's label and
        // releasing on its background still clicks.
        if (d.eligibleForClick && HandlerObject<IPointerClickHandler>(hit) == press)
            Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) {
        SendUp<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
        Send<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    Hover(p, nullptr);
}

// Layout runs first so that the racyasts below test this frame's rectangles.
void UiSystem::OnInput() {
    UpdateLayout();
    const auto& touches = Engine::Current().input().touches();
    std::set<int> seen;
    for (const Touch& t : touches) {
        seen.insert(t.fingerId);
        PointerState& p = pointers_[t.fingerId];
        PointerEventData& d = p.data;
        d.pointerId = t.fingerId;
        // The delta needs the previous position, so it is taken before the position is
        // overwritten. A new touch has no previous position, hence the zero for Began.
        d.delta = t.position - d.position;
        if (t.phase == TouchPhase::Began) d.delta = {};
        d.position = t.position;
        // A stationary touch keeps its last raycast result, which saves a walk over all canvases.
        if (t.phase != TouchPhase::Stationary) d.pointerCurrentRaycast = Raycast(t.position);
        switch (t.phase) {
            case TouchPhase::Began:
                Press(p);
                break;
            case TouchPhase::Moved:
                Move(p);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The last movement is handled before the release, so it still reaches the drag
                // handlers, and can still turn a click into a drag.
                Move(p);
                Release(p);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    // Dropping the state of lifted and vanished fingers makes a reused finger id start from a
    // fresh PointerState. `erase` returns the next entry, which keeps the loop valid.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool gone = !seen.count(it->first);
        const bool lifted = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == it->first &&
                   (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
        });
        it = gone || lifted ? pointers_.erase(it) : std::next(it);
    }
}

}  // namespace lb
