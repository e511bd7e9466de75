// DragAndDropBase: a picture in the level's canvas that follows the finger and remembers where it started;
// Level29DragAndDropBase: the same, staying wherever it is released.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace lb {

class CanvasGroup;
class RectTransform;

/// Content gives an item a layout rectangle and a ray-blocking group on its own object (validated), and the
/// collider that handles judge it by (each level's item class asks for it there).
class DragAndDropBase : public Component,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerDownHandler {
public:
    LB_OBJECT(DragAndDropBase, Component)
    static void Reflect(FieldsOf<DragAndDropBase>& f);

    /// The item's own layout rectangle and ray-blocking group, found on its object when it is created.
    Ref<RectTransform> ownRect;
    Ref<CanvasGroup> rayGroup;
    /// The anchored position at creation (z is 0); never changed afterwards.
    Vec3 cacheStartPos;
    /// While true the item follows drags; a handle that accepts the item locks it.
    bool isCanDrag = true;
    /// From the beginning of a drag to its end; handles ignore the item meanwhile.
    bool isDragging = false;

    void Awake() override;

    void OnBeginDrag(PointerEventData& e) override;
    /// Follows the finger: the movement in screen pixels over the main canvas's scale factor.
    void OnDrag(PointerEventData& e) override;
    /// Unlocked, the item jumps back to its start at once.
    void OnEndDrag(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;

    /// The anchored position of its layout rectangle.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    /// Back to (cacheStartPos x, y) at once.
    void BackToStart();

protected:
    /// The first two steps of every end drag: rays are blocked again, and the drag is over.
    void StopDragging();
};

class Level29DragAndDropBase : public DragAndDropBase {
public:
    LB_OBJECT(Level29DragAndDropBase, DragAndDropBase)
    static void Reflect(FieldsOf<Level29DragAndDropBase>& f);

    void OnEndDrag(PointerEventData& e) override;
};

}  // namespace lb
