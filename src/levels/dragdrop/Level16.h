// Level 16 of the main campaign: make the cat pink. Painting her never helps; holding her cheek while she
// is still unpainted makes her blush.
#pragma once

#include "foundation/Observer.h"
#include "levels/dragdrop/DropHandleBase.h"
#include "levels/dragdrop/PaintBrush.h"
#include "levels/dragdrop/PressAndHoldBase.h"

namespace lb {

class Image;
class Sprite;

/// A paint bucket (its `type` is the paint) or the cat (`Cat`). The cat listens for the hold target's
/// "CHECK_COMPLTETD_LEVEL_16" from just before its first frame until it becomes inactive.
class Level16Handle : public DropHandleBase {
    LB_OBJECT(Level16Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level16Handle>& f);
    Level16Handle() : DropHandleBase("WIN LEVEL", true) {}

    /// The cat's picture, painted by the brush; it gets `imgWin` on the win.
    Ref<Image> imgNormal;
    /// Shown before the win, and on the win.
    Ref<GameObject> itemsNormalGO;
    Ref<Sprite> imgWin;
    Ref<GameObject> itemsWinGO;
    /// The paint on the cat; None: unpainted.
    AnswerType colorOfType = AnswerType::None;

    void Start() override;
    void OnDisable() override;
    /// colorOfType := typeSet, and the cat's picture takes the colour.
    void ChangeColor(Color32 color, AnswerType typeSet);
    /// The hold ran out: an unpainted cat blushes and the level is won; a painted one only answers wrong.
    void OnHandleCheck();

protected:
    /// The blush: the win picture, the win objects, and pink.
    void ShowWin() override;

private:
    Coroutine I_Register();
    void OnHoldEvent(EventParam);

    EventCallback checkHandle_;
    bool registered_ = false;
};

/// Every paint is wrong on the cat, and she stays painted for the rest of the play.
class Level16ItemDragAndDrop : public PaintBrush {
    LB_OBJECT(Level16ItemDragAndDrop, PaintBrush)
    Level16ItemDragAndDrop() : PaintBrush(AnswerType::Cat, {0, 0, 0, 255}) {}

protected:
    DropHandleBase* HandleIn(const Component* collider) const override;
    void PaintAnimal(DropHandleBase& animal) override;
};

/// Held for `timeOffset` seconds, it posts "CHECK_COMPLTETD_LEVEL_16".
class Level16PressAndHoldHandle : public PressAndHoldBase {
    LB_OBJECT(Level16PressAndHoldHandle, PressAndHoldBase)
    void I_StartHoldTimer() override;
};

}  // namespace lb
