// Scrolling.
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace lb {

// Moves the content's anchored position by drags and by leftover velocity, both through MoveBy,
// which keeps it within Range. Dragging updates the velocity as it moves the content; once the
// drag ends, Update carries on with that velocity and lets it decay. Positions and velocities are
// in canvas units, so pointer movement is divided by the canvas scale first.
void ScrollView::Reflect(FieldsOf<ScrollView>& f) {
    f.Field("content", &ScrollView::content)
        .Field("vertical", &ScrollView::vertical)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate);
}

float ScrollView::Scale() const {
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) return c->scaleFactor();
    return 1;
}

/// How far the content can move: x to the left (negative), y upwards (positive).
Vec2 ScrollView::Range() const {
    auto* view = dynamic_cast<RectTransform*>(transform());
    if (!view || !content) return {};
    const Vec2 v = view->size(), c = content->size();
    // Content smaller than the view gives 0, which pins it in place.
    return {std::max(0.0f, c.x - v.x), std::max(0.0f, c.y - v.y)};
}

void ScrollView::MoveBy(Vec2 d) {
    if (!content) return;
    const Vec2 range = Range();
    Vec2 p = content->anchoredPosition();
    if (horizontal) p.x = std::clamp(p.x + d.x, -range.x, 0.0f);
    // Content 1500 high in a view of 1000 moves between 0 and 500; x runs the other way, from
    // -range to 0.
    if (vertical) p.y = std::clamp(p.y + d.y, 0.0f, range.y);
    content->SetAnchoredPosition(p);
}

float ScrollView::verticalNormalizedPosition() const {
    const float r = Range().y;
    // 1 is the start and 0 the end; content that fits counts as being at the start, which also
    // avoids dividing by zero.
    return r <= 0 || !content ? 1 : 1 - content->anchoredPosition().y / r;
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    if (!content) return;
    Vec2 p = content->anchoredPosition();
    p.y = (1 - std::clamp(value, 0.0f, 1.0f)) * Range().y;
    content->SetAnchoredPosition(p);
    // Stops any glide, which would otherwise move the content off the position just set.
    velocity_ = {};
}

void ScrollView::Update() {
    if (dragging_ || !inertia) return;
    // Decay alone would only creep towards zero, so speeds below one unit per second on both axes
    // end the glide.
    if (std::fabs(velocity_.x) < 1 && std::fabs(velocity_.y) < 1) {
        velocity_ = {};
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    MoveBy(velocity_ * dt);
    // The rate is the share of speed left after one second, whatever the frame rate: at 0.25, half
    // a second leaves half.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
}

void ScrollView::OnPointerDown(PointerEventData&) {
    velocity_ = {};
}

void ScrollView::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollView::OnDrag(PointerEventData& e) {
    const Vec2 d = e.delta / Scale();
    MoveBy(d);
    const float dt = Time::UnscaledDeltaTime();
    // Averages each new speed with the old one to smooth out jumps: from rest, two reports at 400
    // give 200, then 300. A zero time step is skipped to avoid dividing by it.
    if (dt > 0) velocity_ = Lerp(velocity_, d / dt, 0.5f);
}

void ScrollView::OnEndDrag(PointerEventData&) {
    // The velocity is kept so that Update can continue the movement.
    dragging_ = false;
}

}  // namespace lb
