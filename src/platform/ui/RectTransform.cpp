// Layout rectangles.
#include "platform/ui/RectTransform.h"

#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

// Computes rectangles from anchors, pivot and size delta, and keeps the transform's local position
// in step with the anchored position. Sizes are worked out on demand up the chain of parents,
// while positions are stored and must be refreshed by ApplyLayout going down. Setters that change
// the shape refresh the whole subtree; those that only move the object don't touch its children.
void RectTransform::Reflect(FieldsOf<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin_);
    f.Field("anchorMax", &RectTransform::anchorMax_);
    f.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    f.Field("sizeDelta", &RectTransform::sizeDelta_);
    f.Field("pivot", &RectTransform::pivot_);
}

const RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<const RectTransform*>(parent());
}

Vec2 RectTransform::size() const {
    const RectTransform* p = parentRect();
    // Without a parent rectangle the anchors add nothing and the size is the size delta alone.
    const Vec2 ps = p ? p->size() : Vec2{};
    // The anchors take a share of the parent and the delta adds to it: anchors 0 to 1 in a parent
    // 1080 wide with a delta of -40 give 1040.
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    const Rect pr = p->rect();
    // The reference point lies between the anchors at the pivot's fraction, so anchors 0 to 1 with
    // a pivot of 0.5 give the parent's middle.
    const Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                 anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::PlaceSelf() {
    const Vec2 ref = AnchorReference();
    const Vec3 lp = localPosition();
    // Calls the base setter because the override would work anchoredPosition_ out again from the
    // position. The depth z is kept.
    Transform::SetLocalPosition({ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z});
}

void RectTransform::ApplyLayout() {
    PlaceSelf();
    if (!gameObject()) return;
    // Children's reference points depend on this rectangle, so they are placed after it. A child
    // without a RectTransform ends the walk on its branch.
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i)
        if (auto* r = dynamic_cast<RectTransform*>(gameObject()->child(i)->transform())) r->ApplyLayout();
}

void RectTransform::SetLocalPosition(Vec3 p) {
    Transform::SetLocalPosition(p);
    const Vec2 ref = AnchorReference();
    anchoredPosition_ = {p.x - ref.x, p.y - ref.y};
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchoredPosition_ = p;
    // The size and pivot are unchanged, so the children's local positions still hold.
    PlaceSelf();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    sizeDelta_ = size;
    ApplyLayout();
}

void RectTransform::SetSize(Vec2 size) {
    const Vec2 now = this->size();
    // Size grows one for one with the delta, so adding the difference is enough: a delta of 0 at
    // width 1080 becomes -80 for a width of 1000.
    SetSizeDelta({sizeDelta_.x + size.x - now.x, sizeDelta_.y + size.y - now.y});
}

void RectTransform::Stretch() {
    // Sets the fields directly so that the subtree is laid out once, not after each change.
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    ApplyLayout();
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    const Rect r = rect();
    const Mat4 m = LocalToWorldMatrix();
    out[0] = m.MultiplyPoint({r.x, r.y, 0});
    out[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
    out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    // Testing in local space handles rotated and scaled rectangles; points on the edges count as
    // inside.
    const Vec3 local = InverseTransformPoint(Vec3(world));
    return rect().Contains(local.XY());
}

}  // namespace lb
