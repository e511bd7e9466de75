// Level 24 of the main campaign: sort every item into the target of its kind.
#pragma once

#include <vector>

#include "levels/dragdrop/AnswerType.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

class GameObject;

class Level24ItemDragAndDrop : public DragAndDropBase {
public:
    LB_OBJECT(Level24ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level24ItemDragAndDrop>& f);

    AnswerType type = AnswerType::None;
    Ref<GameObject> incorrectGO;

    /// Wrong, then home (after 0.2 s).
    void OnEndDrag(PointerEventData& e) override;
    Coroutine I_BackPos();
};

class Level24Handle : public DropHandleBase {
public:
    LB_OBJECT(Level24Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level24Handle>& f);

    /// The kind this target takes.
    AnswerType type = AnswerType::None;

    /// Takes a resting item of its kind as its child, centred; once done, announces the win when every
    /// target is done.
    void OnTriggerStay2D(Collider2D* other) override;
    void OnCompletedLevelHandle() override;
};

class Level24Manager : public Component {
public:
    LB_OBJECT(Level24Manager, Component)
    static void Reflect(FieldsOf<Level24Manager>& f);

    static inline Ref<Level24Manager> instance;
    std::vector<Ref<Level24Handle>> listAllItems;

    void Awake() override;
    /// No target is still empty (true for no targets).
    bool IsWin() const;
    /// True the first time only in a level play: the win is announced once.
    bool TakeWin();

private:
    bool winAnnounced_ = false;
};

}  // namespace lb
