// DropHandleBase: a drop target in the level's canvas. Items are judged when they come to rest inside its
// trigger area (the physics reports), not by the drop event.
#pragma once

#include <vector>

#include "levels/dragdrop/AnswerType.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace lb {

class DragAndDropBase;
class RectTransform;

/// The family's handle. Each report that a collider stays in the trigger area runs the acceptance: the
/// level's item on the collider (ItemIn), ignored while it is dragged or once the handle is done, judged by
/// Takes; a wrong item gets OnWrongItem, a right one OnAccept, and when IsLevelDone holds the handle runs
/// OnCompletedLevelHandle. A level's handle class overrides the steps that are its own; a handle with rules
/// of its own (level 14, level 17) overrides the report itself; one with nothing of its own is a
/// DropHandle.
class DropHandleBase : public Component, public IDropHandler {
public:
    LB_OBJECT(DropHandleBase, Component)
    static void Reflect(FieldsOf<DropHandleBase>& f);

    DropHandleBase() = default;

    /// The handle has taken its item or its condition is met.
    bool isDone = false;
    /// The kind of item the handle takes; None takes any.
    AnswerType type = AnswerType::None;
    /// Degrees the accepted item turns about the axis out of the screen, from where it is (negative:
    /// clockwise).
    float turn = 0;

    /// Passes a drop that carries a dragged element to OnCheckCompletedHandle; logs one without.
    void OnDrop(PointerEventData& e) override;
    /// The acceptance above.
    void OnTriggerStay2D(Collider2D* other) override;
    /// The level-completed step: logs the win line, plays CLICK_RIGHT once when the level has no right
    /// sound of its own (the base step), shows what ShowWin shows, then runs the level's win sequence.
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
    DropHandleBase(const char* winLine, bool playsRightSound, AnswerType takes = AnswerType::None)
        : type(takes), winLine_(winLine), playsRightSound_(playsRightSound) {}

    virtual void OnCheckCompletedHandle(PointerEventData& e) { (void)e; }

    /// The level's own item on the collider's object (ItemOn of the level's item class); none: ignored.
    virtual DragAndDropBase* ItemIn(const Component* collider) const {
        (void)collider;
        return nullptr;
    }
    /// A handle of a kind takes items of that kind; an untyped one takes any.
    virtual bool Takes(const DragAndDropBase& item) const;
    /// A wrong item is left to its own feedback.
    virtual void OnWrongItem(DragAndDropBase& item) { (void)item; }
    /// Accept(item, PlaceFor(item)), then the turn.
    virtual void OnAccept(DragAndDropBase& item);
    /// Where an accepted item goes: onto the handle.
    virtual Vec2 PlaceFor(const DragAndDropBase& item) const {
        (void)item;
        return Position();
    }
    /// The level's win condition once the handle has taken its item: a one-handle level is won.
    virtual bool IsLevelDone() const { return true; }
    /// What the win shows and hides, between the base step and the win sequence.
    virtual void ShowWin() {}

    /// The component T on the object of a collider reported by the physics; null when there is none.
    template <class T>
    static T* ItemOn(const Component* collider) {
        return collider ? collider->GetComponent<T>() : nullptr;
    }
    /// Takes `item`: the handle is done, the item locked and put at `position`.
    void Accept(DragAndDropBase& item, Vec2 position);

private:
    const char* winLine_ = "WIN LEVEL";
    bool playsRightSound_ = true;
};

/// The base of a level's handle class: it judges the level's own item class, `Item`.
template <class Item>
class DropHandleFor : public DropHandleBase {
protected:
    using DropHandleBase::DropHandleBase;
    DragAndDropBase* ItemIn(const Component* collider) const override { return ItemOn<Item>(collider); }
};

/// A level's handle class that is the family's handle and nothing more, named for content: it takes any
/// resting `Item` onto itself turned by `Turn` degrees, and its completion logs `WinLine`, plays the base
/// step and runs the win sequence.
///     using Level9Handle = DropHandle<"Level9Handle", Level9ItemDragAndDrop, -180>;
template <NameText Name, class Item, int Turn = 0, NameText WinLine = "WIN LEVEL">
class DropHandle : public DropHandleFor<Item> {
    LB_TEMPLATE_OBJECT(DropHandle, DropHandleBase, Name.text)
    DropHandle() : DropHandleFor<Item>(WinLine.text, true) { this->turn = float(Turn); }
};

}  // namespace lb
