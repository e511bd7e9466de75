// RectTransform: the layout rectangle of a UI object, placed by anchors, pivot, anchored position and size
// inside its parent's rectangle. Positions are canvas units, y up.
#pragma once

#include "platform/scene/Transform.h"

namespace lb {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

/// The anchored position is the truth; the transform's local position follows it (and moving the transform
/// moves the anchored position), so tweens of either kind agree. The rectangle of the parent is read when
/// needed, so a parent that changes size moves its children at the next layout pass.
class RectTransform : public Transform {
public:
    LB_OBJECT(RectTransform, Transform)
    static void Reflect(FieldsOf<RectTransform>& f);

    bool IsRect() const override { return true; }
    void SetLocalPosition(Vec3 p) override;
    void OnParentChanged() override { ApplyLayout(); }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 size);
    /// Sets the size whatever the anchors (the size delta takes up the difference).
    void SetSize(Vec2 size);
    /// Stretches over the whole parent.
    void Stretch();

    /// The rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const;
    /// The four corners in world (canvas) space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vec3 out[4]) const;
    /// True when `world` (canvas units) falls inside the rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    /// Puts the local position where the anchors say, for this object and every rectangle below it.
    void ApplyLayout();

private:
    const RectTransform* parentRect() const;
    Vec2 AnchorReference() const;
    void PlaceSelf();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace lb
