// Level 21 of the main campaign: fill every slot; a slot without a kind refuses the kind placed last.
#pragma once

#include <vector>

#include "levels/dragdrop/AnswerType.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

class GameObject;

class Level21ItemDragAndDrop : public DragAndDropBase {
public:
    LB_OBJECT(Level21ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level21ItemDragAndDrop>& f);

    Ref<GameObject> wrongGO;
    AnswerType type = AnswerType::None;

    /// Wrong, then home (after 0.15 s).
    void OnEndDrag(PointerEventData& e) override;
    Coroutine I_BackPos();
};

class Level21Handle : public DropHandleBase {
public:
    LB_OBJECT(Level21Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level21Handle>& f);

    /// The kind this slot takes; None takes any kind but the one placed last on an untyped slot.
    AnswerType type = AnswerType::None;

    void OnTriggerStay2D(Collider2D* other) override;
    void OnCompletedLevelHandle() override;

private:
    void Take(DragAndDropBase& item);
};

class Level21Manager : public Component {
public:
    LB_OBJECT(Level21Manager, Component)
    static void Reflect(FieldsOf<Level21Manager>& f);

    static inline Ref<Level21Manager> instance;
    std::vector<Ref<Level21Handle>> listAllItems;
    /// The kind of the item placed last on an untyped slot.
    AnswerType firstItemType = AnswerType::None;

    void Awake() override;
    /// No slot is still empty (true for no slots).
    bool IsWin() const;
};

}  // namespace lb
