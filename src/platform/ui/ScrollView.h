// ScrollView: drags its content inside its own rectangle (the viewport), with inertia, kept in bounds.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace lb {

class RectTransform;

/// The content should be anchored to the top of the viewport with its pivot at the top; the viewport
/// usually carries a RectMask so that rows outside it are clipped.
class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerDownHandler {
public:
    LB_OBJECT(ScrollView, Component)
    static void Reflect(FieldsOf<ScrollView>& f);

    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    /// Share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;

    /// 1 at the top, 0 at the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vec2 velocity() const { return velocity_; }

    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    Vec2 Range() const;
    void MoveBy(Vec2 canvasDelta);
    float Scale() const;

    Vec2 velocity_;
    bool dragging_ = false;
};

}  // namespace lb
