// Level 12 of the main campaign: paint the dog; only black paint wins.
#pragma once

#include "levels/dragdrop/DropHandleBase.h"
#include "levels/dragdrop/PaintBrush.h"

namespace lb {

class Image;

/// A paint bucket (its `type` is the paint) or the dog (`Dog`), whose picture gets painted.
class Level12Handle : public DropHandleBase {
    LB_OBJECT(Level12Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level12Handle>& f);
    Level12Handle() : DropHandleBase("Win game!", true) {}

    /// The dog's picture that gets painted.
    Ref<Image> imgItem;

    void ChangeColor(Color32 color);
};

/// Painting the dog black wins; any other paint (none included, which is white) is wrong.
class Level12ItemDragAndDrop : public PaintBrush {
    LB_OBJECT(Level12ItemDragAndDrop, PaintBrush)
    Level12ItemDragAndDrop() : PaintBrush(AnswerType::Dog, {30, 30, 30, 255}) {}

protected:
    DropHandleBase* HandleIn(const Component* collider) const override;
    void PaintAnimal(DropHandleBase& animal) override;
};

}  // namespace lb
