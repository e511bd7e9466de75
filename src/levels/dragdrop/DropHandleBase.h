// DropHandleBase: a drop target in the level's canvas. Items are judged when they come to rest inside its
// trigger area (the level's handle class reacts to the physics reports), not by the drop event.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace lb {

class DragAndDropBase;
class RectTransform;

class DropHandleBase : public Component, public IDropHandler {
public:
    LB_OBJECT(DropHandleBase, Component)
    static void Reflect(FieldsOf<DropHandleBase>& f);

    /// The handle has taken its item or its condition is met.
    bool isDone = false;

    /// Passes a drop that carries a dragged element to OnCheckCompletedHandle; logs one without.
    void OnDrop(PointerEventData& e) override;
    /// The level-completed step: CLICK_RIGHT once.
    virtual void OnCompletedLevelHandle();
    virtual void OnLoseLevelHandle() {}

    /// The anchored position of its own layout rectangle.
    Vec2 Position() const;

    /// No handle of `handles` is still waiting for its item (true for none): a level manager's win test.
    template <class H>
    static bool AllDone(const std::vector<Ref<H>>& handles) {
        for (const auto& handle : handles)
            if (handle && !handle->isDone) return false;
        return true;
    }

protected:
    virtual void OnCheckCompletedHandle(PointerEventData& e) { (void)e; }

    /// The component T on the object of a collider reported by the physics; null when there is none.
    template <class T>
    static T* ItemOn(const Component* collider) {
        return collider ? collider->GetComponent<T>() : nullptr;
    }
    /// Takes `item`: the handle is done, the item locked and put at `position`.
    void Accept(DragAndDropBase& item, Vec2 position);
    /// Turns the item by `degrees` about the axis out of the screen (negative: clockwise), from where it is.
    static void Turn(DragAndDropBase& item, float degrees);
};

}  // namespace lb
