// Pointer events of the UI event system and the handler interfaces a component implements to receive them.
//
// A component receives an event by deriving from the matching interface. Down, up, click, begin drag and
// drop go to the nearest object, from the one under the pointer up through its parents, that has a
// handler; enter and exit go to every object the pointer enters or leaves.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Object.h"

namespace lb {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    /// Screen pixels from the bottom left.
    Vec2 position;
    /// Movement since the previous report, in screen pixels.
    Vec2 delta;
    Vec2 pressPosition;
    /// The topmost raycast target under the pointer now (may be empty).
    Ref<GameObject> pointerCurrentRaycast;
    /// The object that took the press.
    Ref<GameObject> pointerPress;
    /// The object being dragged (may be empty).
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

}  // namespace lb
