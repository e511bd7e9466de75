// Level 37: the sponge that cleans only while it is dragged, and the manager that wins when the window is
// clean.
#pragma once

#include "platform/math/Vector.h"
#include "platform/paint/ScreenPainter.h"
#include "platform/ui/PointerEvents.h"

namespace lb {

class RectTransform;

class Level37Manager : public Component {
public:
    LB_OBJECT(Level37Manager, Component)
    static void Reflect(FieldsOf<Level37Manager>& f);

    /// Shown on completion.
    Ref<GameObject> sideViewCravingGO;
    /// Hidden on completion.
    Ref<GameObject> sideViewNormalGO;
    bool isDone = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnCompletedLevelHandle(float percent);
};

/// A painter on the dragged tool: a finger that goes down is handed to the painter 0.3 s later, and only if
/// the tool is being dragged by then; the tool follows the pointer while dragged and jumps home when let go.
class Level37HitScreen : public ScreenPainter,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    LB_OBJECT(Level37HitScreen, ScreenPainter)
    static void Reflect(FieldsOf<Level37HitScreen>& f);

    Level37HitScreen() { takesFingers = false; }

    bool isDragging = false;
    /// The tool's rectangle, taken when the component becomes active.
    Ref<RectTransform> toolRect;
    Vec3 cacheStartPos;
    /// Added to the tool's position at every drag step.
    Vec2 offer;

    void OnEnable() override;
    void HandleFingerCustom(const PaintFinger& finger) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    Coroutine IHandleFinger(PaintFinger finger);
};

}  // namespace lb
